#pragma once
// The Wavern network transmitter's tables: operations, groups, data sets, the control-to-block
// map and the two default lists.
#include <QStringList>

#include <cstdint>

namespace Wavern {

// DeviceOptions of the editor.
constexpr uint8_t DeviceOptions = 0x5E;

// Operations the editor runs itself.
constexpr int opSetMAC = 13;

// Fills ATFTools' tables, SpecialOps and the two default lists.
void BuildDeviceTables();

// The factory configuration (91 lines) with the access code and cipher key given.
QStringList FactoryLines(const QString& AccessCode, const QString& CipherKey);

} // namespace Wavern
