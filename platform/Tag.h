#pragma once
// The VCL Tag of a control: a 32-bit integer kept in a table of this module (ObjectTable.h);
// each library keeps the tags of its own controls.
#include <QObject>
#include <cstdint>

int32_t GetTag(const QObject* o);
void SetTag(QObject* o, int32_t tag);
