#pragma once
// What the end-to-end tests of the device libraries read back: a saved list without what only
// the configuration keeps.
#include <QString>
#include <QStringList>

#include <algorithm>

namespace libraryfiles {

// A saved list without what the device does not hold: the input descriptions and the hidden
// mobile number.
inline QStringList DeviceHeld(QStringList List) {
    List.erase(std::remove_if(List.begin(), List.end(),
                              [](const QString& l) {
                                  return l.startsWith("edWeOpis") || l.startsWith("edTargetNum");
                              }),
               List.end());
    return List;
}

} // namespace libraryfiles
