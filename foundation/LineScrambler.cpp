/*
 * Turns each byte of a line into two letters and back, with a mask and two offsets derived from
 * the key and the line index. The text functions add a Windows-1250 conversion, and the list
 * functions pass each line's position as its index. Both directions need the same key and index,
 * so lines must keep their positions in between.
 */
#include "foundation/LineScrambler.h"

#include "platform/Win1250.h"

namespace {

struct TScrambleMask {
    uint8_t Mask; // xor of every byte
    uint8_t Low;  // added to the low nibble's letter
    uint8_t High; // added to the high nibble's letter
};

TScrambleMask MaskFor(uint16_t key, uint16_t index) {
    return {uint8_t((key >> 8) ^ (index & 0xFF) ^ (index >> 8)), uint8_t(key & 0x0F),
            uint8_t((key >> 4) & 0x0F)};
}

} // namespace

QByteArray ScrambleBytes(const QByteArray& Line, uint16_t Key, uint16_t Index) {
    const TScrambleMask m = MaskFor(Key, Index);
    QByteArray out;
    out.reserve(Line.size() * 2);
    for (const char c : Line) {
        const uint8_t b = uint8_t(c) ^ m.Mask;
        // The low nibble goes first. Key 0x1234 and Index 1 give mask 0x13 and offsets 4 and 3:
        // byte 0x41 becomes 0x52, written as "GI".
        out += char(65 + (b & 0x0F) + m.Low);
        out += char(65 + (b >> 4) + m.High);
    }
    return out;
}

QByteArray UnscrambleBytes(const QByteArray& Line, uint16_t Key, uint16_t Index) {
    const TScrambleMask m = MaskFor(Key, Index);
    QByteArray out;
    out.reserve(Line.size() / 2);
    for (qsizetype i = 0; i + 1 < Line.size(); i += 2) {
        const uint8_t p = uint8_t(Line[i]);
        const uint8_t q = uint8_t(Line[i + 1]);
        // For "GI" under the same key and index, 71 - 65 - 4 is 2 and 73 - 65 - 3 is 5, which
        // rebuild 0x52; the mask then restores 0x41.
        out += char(m.Mask ^ (uint8_t((q - 65 - m.High) << 4)) ^ uint8_t(p - 65 - m.Low));
    }
    return out;
}

QString ScrambleLine(const QString& Line, uint16_t Key, uint16_t Index) {
    return FromWin1250(ScrambleBytes(ToWin1250(Line), Key, Index));
}

QString UnscrambleLine(const QString& Line, uint16_t Key, uint16_t Index) {
    return FromWin1250(UnscrambleBytes(ToWin1250(Line), Key, Index));
}

void ScrambleLines(QStringList& List, uint16_t Key) {
    for (qsizetype i = 0; i < List.size(); ++i)
        List[i] = ScrambleLine(List[i], Key, uint16_t(i));
}

void UnscrambleLines(QStringList& List, uint16_t Key) {
    for (qsizetype i = 0; i < List.size(); ++i)
        List[i] = UnscrambleLine(List[i], Key, uint16_t(i));
}
