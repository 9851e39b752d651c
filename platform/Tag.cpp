#include "Tag.h"

#include <QVariant>

namespace {
constexpr const char* kTagProperty = "Tag";
}

int32_t GetTag(const QObject* o) {
    if (!o) return 0;
    const QVariant v = o->property(kTagProperty);
    return v.isValid() ? static_cast<int32_t>(v.toLongLong()) : 0;
}

void SetTag(QObject* o, int32_t tag) {
    if (o) o->setProperty(kTagProperty, QVariant::fromValue<qint32>(tag));
}
