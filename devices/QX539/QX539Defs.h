#pragma once
// The QX539 definitions unit: what its builds share beyond DeviceDefinitions().
#include <QString>

// The version gate of the interface-6 build: characters 3 and 4 of the version text (fewer when
// it is shorter) not below "06". Message is set in every case; the window shows it on a refusal.
bool CheckFirmwareVersion(const QString& Version, QString& Message);
