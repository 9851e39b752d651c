/*
 * Stores one integer per object in a table created on first use; an object without an entry reads
 * as 0.
 */
#include "Tag.h"

#include "ObjectTable.h"

namespace {

TObjectTable<int32_t>& Tags() {
    static TObjectTable<int32_t> tags;
    return tags;
}

} // namespace

int32_t GetTag(const QObject* o) {
    const int32_t* tag = Tags().Find(o);
    return tag ? *tag : 0;
}

void SetTag(QObject* o, int32_t tag) {
    Tags().Set(o, tag);
}
