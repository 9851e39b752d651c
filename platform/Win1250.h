#pragma once
// The suite's texts in files, the settings file, device memory and on the wire are
// Windows-1250. These two functions are the only conversion between it and QString.
#include <QByteArray>
#include <QString>

#include <string>

QString FromWin1250(const QByteArray& bytes);
QByteArray ToWin1250(const QString& text);

inline QString FromWin1250(const std::string& bytes) {
    return FromWin1250(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}
inline std::string ToWin1250Std(const QString& text) {
    const QByteArray b = ToWin1250(text);
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}
