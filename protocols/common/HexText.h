#pragma once
// Hex digits of the wire texts and the settings file.
#include <cstdint>
#include <string>

// 0-15 for "0"-"9", "A"-"F", "a"-"f"; -1 for any other character.
inline int HexDigitValue(char C) {
    if (C >= '0' && C <= '9') return C - '0';
    if (C >= 'A' && C <= 'F') return C - 'A' + 10;
    if (C >= 'a' && C <= 'f') return C - 'a' + 10;
    return -1;
}

// Text read as an unsigned hex number of at most 8 digits; false when it is none.
inline bool ParseHexText(const std::string& Text, uint32_t& Value) {
    if (Text.empty() || Text.size() > 8) return false;
    uint32_t v = 0;
    for (const char c : Text) {
        const int d = HexDigitValue(c);
        if (d < 0) return false;
        v = v * 16 + static_cast<uint32_t>(d);
    }
    Value = v;
    return true;
}
