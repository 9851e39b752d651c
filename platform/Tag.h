#pragma once
// The VCL Tag of a control: a 32-bit integer kept as a dynamic property.
#include <QObject>
#include <cstdint>

int32_t GetTag(const QObject* o);
void SetTag(QObject* o, int32_t tag);
