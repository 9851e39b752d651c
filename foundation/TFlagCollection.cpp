/*
 * Stores flags eight to a byte, lowest bit first: flag 10 is bit 2 of byte 1. Single-flag access
 * goes through one checked lookup that raises on a bad index, while the hex text and the whole-set
 * operations work on the bytes directly. The check is by whole bytes, so spare bits past the count
 * can be set and are seen by the emptiness tests.
 */
#include "TFlagCollection.h"

#include "platform/Errors.h"

#include <algorithm>

// Rounds up to whole bytes: 8 flags take one byte, 9 take two. A count of 0 still gets one byte,
// and the lower bound keeps a negative count from giving a negative size.
TFlagCollection::TFlagCollection(int Count)
    : count_(Count), data_(static_cast<size_t>(std::max((Count - 1) / 8 + 1, 0)), 0) {}

uint8_t& TFlagCollection::ByteOf(int Bit) {
    // The sign needs its own test, since -1 / 8 is 0 and would pass as the first byte.
    if (Bit < 0 || Bit / 8 >= ByteCount()) throw ERangeError("Range error in TFlagCollection");
    return data_[static_cast<size_t>(Bit / 8)];
}

bool TFlagCollection::IsSet(int Bit) const {
    return const_cast<TFlagCollection*>(this)->ByteOf(Bit) >> (Bit % 8) & 1;
}

// The byte first: the right side of a compound assignment is evaluated before its left,
// and a negative Bit must raise before it is used as a shift.
void TFlagCollection::SetFlag(int Bit) {
    uint8_t& byte = ByteOf(Bit);
    byte |= static_cast<uint8_t>(1 << (Bit % 8));
}

void TFlagCollection::ClearFlag(int Bit) {
    uint8_t& byte = ByteOf(Bit);
    byte &= static_cast<uint8_t>(~(1 << (Bit % 8)));
}

// An odd length gets a leading zero, so "123" is read as 01 23. Extra digits are ignored and bytes
// past a short text keep their value. A bad pair raises after the pairs before it are already
// stored.
void TFlagCollection::SetHex(const QString& Text) {
    const QString text = Text.size() % 2 ? QLatin1Char('0') + Text : Text;
    const int n = std::min(static_cast<int>(text.size() / 2), ByteCount());
    for (int i = 0; i < n; ++i) {
        bool ok = false;
        const QString pair = text.mid(2 * i, 2);
        const int v = pair.toInt(&ok, 16);
        // The conversion itself accepts a sign, so "+5" would otherwise be read as 5.
        if (!ok || pair.startsWith(QLatin1Char('+')) || pair.startsWith(QLatin1Char('-')))
            throw EConvertError(
                QStringLiteral("'%1' is not a valid integer value").arg(pair).toStdString());
        data_[static_cast<size_t>(i)] = static_cast<uint8_t>(v);
    }
}

QString TFlagCollection::GetHex() const {
    QString hex;
    for (uint8_t b : data_)
        hex += QString::number(b, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    return hex;
}

bool TFlagCollection::IsEmpty() const {
    return std::all_of(data_.begin(), data_.end(), [](uint8_t b) { return b == 0; });
}

bool TFlagCollection::AnyOtherSet(int Bit) const {
    for (int i = 0; i < ByteCount(); ++i) {
        uint8_t b = data_[static_cast<size_t>(i)];
        // Masks a copy, so the stored flag stays. A negative Bit or one past the end masks
        // nothing, and the call then tells whether any flag is set.
        if (Bit >= 0 && Bit / 8 == i) b &= static_cast<uint8_t>(~(1 << (Bit % 8)));
        if (b) return true;
    }
    return false;
}

void TFlagCollection::ClearAll() {
    std::fill(data_.begin(), data_.end(), 0);
}

// Adds flags and clears none. Only flags below both counts are taken over, so spare bits of Other
// stay behind.
void TFlagCollection::Merge(const TFlagCollection& Other) {
    const int n = std::min(Other.Count(), Count());
    for (int bit = 0; bit < n; ++bit)
        if (Other.IsSet(bit)) SetFlag(bit);
}
