#pragma once
// Panel packets as the tests write them: bytes as upper-case hex separated by blanks.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

inline std::string Hex(const std::string& Bytes) {
    std::string out;
    char buf[4];
    for (const char c : Bytes) {
        std::snprintf(buf, sizeof buf, out.empty() ? "%02X" : " %02X", static_cast<uint8_t>(c));
        out += buf;
    }
    return out;
}

// The command byte of each packet (length, code, command, ...) as hex.
inline std::vector<std::string> CommandsOf(const std::vector<std::string>& Packets) {
    std::vector<std::string> c;
    for (const std::string& q : Packets)
        c.push_back(Hex(q.substr(5, 1)));
    return c;
}

// "9C 63 39" as {"9C", "63", "39"}.
inline std::vector<std::string> Split(const char* Commands) {
    std::vector<std::string> c;
    for (const QString& s : QString::fromLatin1(Commands).split(u' '))
        c.push_back(s.toStdString());
    return c;
}
