#pragma once
// A Pascal short string as it crosses library boundaries: a length byte followed by
// 255 bytes of Windows-1250 text. Qt-free; the Qt side converts with Win1250.h.
#include <cstdint>
#include <cstring>
#include <string>

#pragma pack(push, 1)
struct TShortString {
    uint8_t Len;
    char Text[255];
};
#pragma pack(pop)
static_assert(sizeof(TShortString) == 256);

// Stores at most 255 bytes of `bytes`; the rest of the buffer is zeroed.
inline void SetShortString(TShortString& s, const std::string& bytes) {
    std::memset(&s, 0, sizeof s);
    const size_t n = bytes.size() < 255 ? bytes.size() : 255;
    s.Len = static_cast<uint8_t>(n);
    std::memcpy(s.Text, bytes.data(), n);
}

inline std::string GetShortString(const TShortString& s) {
    return std::string(s.Text, s.Len);
}
