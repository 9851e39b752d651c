#pragma once
// What the end-to-end tests of the device libraries read back: the lines of a saved file,
// a saved list without what only the configuration keeps.
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace libraryfiles {

// The lines of a file written with "\n" line ends; none when it cannot be read.
inline QStringList ReadLines(const QString& Path) {
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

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
