#include "Components.h"

namespace {

bool IsComponent(const QWidget* w) {
    const QString name = w->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

void Collect(const QObject* parent, QList<QWidget*>& out) {
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow()) continue;
        if (IsComponent(w)) out.append(w);
        Collect(w, out);
    }
}

} // namespace

QList<QWidget*> FormComponents(const QWidget* Form) {
    QList<QWidget*> out;
    if (Form) Collect(Form, out);
    return out;
}

int ComponentIndex(const QWidget* Component) {
    if (!Component) return -1;
    return static_cast<int>(FormComponents(Component->window()).indexOf(Component));
}

QWidget* FindComponent(const QWidget* Form, const QString& Name) {
    for (QWidget* w : FormComponents(Form))
        if (w->objectName().compare(Name, Qt::CaseInsensitive) == 0) return w;
    return nullptr;
}
