#pragma once
// A string list whose lines carry an integer object each (the number lists, the items of a
// chooser with the values they stand for).
#include <QList>
#include <QString>

#include <cstdint>

struct TObjectString {
    QString Text;
    int64_t Object = 0;
};
using TObjectStrings = QList<TObjectString>;
