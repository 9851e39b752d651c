#pragma once
// A fixed-size bit set: bit i in byte i div 8 at position i mod 8.
#include <QString>

#include <cstdint>
#include <vector>

class TFlagCollection {
public:
    // (Count - 1) div 8 + 1 bytes (truncating, so Count 0 still has one byte), all zero.
    explicit TFlagCollection(int Count);

    int Count() const { return count_; }
    int ByteCount() const { return static_cast<int>(data_.size()); }
    const std::vector<uint8_t>& Data() const { return data_; }

    // A bit whose byte lies beyond the array raises ERangeError
    // "Range error in TFlagCollection"; bits past Count inside the last byte are accepted.
    bool IsSet(int Bit) const;
    void SetFlag(int Bit);
    void ClearFlag(int Bit);

    // Bytes from hex text, first byte first; an odd length is read with a "0" in front; at
    // most the array's bytes are set. Non-hex digits raise EConvertError.
    void SetHex(const QString& Text);
    QString GetHex() const;

    bool IsEmpty() const;
    bool AnyOtherSet(int Bit) const;
    void ClearAll();
    // Sets every bit below min(Other.Count, Count) that is set in Other.
    void Merge(const TFlagCollection& Other);

private:
    uint8_t& ByteOf(int Bit);

    int count_;
    std::vector<uint8_t> data_;
};
