/*
 * Translates between a list of named values and a raw byte image, driven by a table of TDataRec
 * rows. EncodeDataRecs and DecodeDataRecs walk the rows, EncodeDataRec and DecodeDataRec choose
 * the Put or Get routine by Kind, and an Extra callback is offered the kinds these do not know.
 * The Put routines return the position after their field. None of the routines is told the image's
 * size, so the caller must supply a buffer covering every field of the table. Bit fields, hours,
 * minutes and odd-length BCD keep neighbouring bits, so the image needs defined contents before
 * encoding.
 */
#include "ModCodecs.h"

#include "CommonTools.h"
#include "FoundationOptions.h"
#include "Misc.h"
#include "ModConsts.h"
#include "mSimples.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/Win1250.h"

#include <algorithm>
#include <cstdint>

namespace {

// Stands in for an empty dkPaddedTextDef value; encoding and decoding must use the same text, or
// an unset option would not read back as empty.
const QString kUnsetText = QStringLiteral("    ");

// The byte array only borrows the image's memory, so it must not outlive this call. A negative
// length reads as an empty text.
QString ImageText(const uint8_t* image, int pos, int len) {
    return FromWin1250(
        QByteArray::fromRawData(reinterpret_cast<const char*>(image + pos), std::max(len, 0)));
}

// Copies exactly len bytes without checking, so bytes must hold at least that many; callers pad
// first. Anything beyond len is dropped from the end.
void StoreBytes(uint8_t* image, int pos, const QByteArray& bytes, int len) {
    std::copy_n(reinterpret_cast<const uint8_t*>(bytes.constData()), len, image + pos);
}

// Trimmed of blanks and control characters, as the class library's Trim does.
QString Trimmed(const QString& text) {
    qsizetype a = 0, b = text.size();
    while (a < b && text[a].unicode() <= 32)
        ++a;
    while (b > a && text[b - 1].unicode() <= 32)
        --b;
    return text.mid(a, b - a);
}

// A decimal field of fixed width: 0 when it is no 32-bit number.
int32_t DecimalField(const QString& field) {
    const auto v = TryStrToInt64(Trimmed(field));
    return v && *v >= INT32_MIN && *v <= INT32_MAX ? static_cast<int32_t>(*v) : 0;
}

// A hexadecimal field of fixed width ("$" in front unless it holds one): 0 when it fails.
uint32_t HexField(const QString& field) {
    QString text = Trimmed(field);
    if (!text.contains(QLatin1Char('$'))) text.prepend(QLatin1Char('$'));
    const auto v = TryStrToInt64(text);
    return v && *v >= 0 && *v <= 0xFFFFFFFFLL ? static_cast<uint32_t>(*v) : 0;
}

// The subtraction is unsigned, so a character below "0" wraps to a huge number and the one test
// turns it into 0 along with those above "9".
int BCDDigit(QChar c) {
    const uint32_t d = static_cast<uint32_t>(c.unicode()) - '0';
    return d > 9 ? 0 : static_cast<int>(d);
}

// A character of a kind-10 value as its nibble: "A" to "F" as the hex digits GetHexBytes
// shows, so that a value read from a device is written back unchanged; any other character
// as its code minus "0", unchecked ("0" to "9", and the fills ":" to "?" for 10 to 15).
uint32_t BCDTextNibble(uint8_t c) {
    if (c >= 'A' && c <= 'F') return uint32_t(c - 'A' + 10);
    return uint32_t(c) - uint32_t('0');
}

QChar NibbleDigit(int nibble) {
    return QLatin1Char(nibble > 9 ? '0' : char('0' + nibble));
}

QString TwoDigits(int value) {
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

// The three colon-separated numbers of "a:bb:cc" (a of any length) taken by position; a
// missing name gives zeros.
struct TTriple {
    int64_t first = 0, middle = 0, last = 0;
};

// The positions count from the end of the text. "12:03:45" has length 8 and gives 45 from the
// right, 03 from position 3 and 12 from the first two characters. "5:30" has length 4, so the
// middle starts at -1, where mid yields just the "5", and first gets an empty text.
TTriple TripleValue(const QStringList& list, const QString& name) {
    if (IndexOfName(list, name) < 0) return {};
    const QString text = GetValueStr(list, name, QStringLiteral("0"));
    const qsizetype l = text.size();
    TTriple t;
    t.last = StrToInt64(text.right(std::min<qsizetype>(2, l)));
    t.middle = StrToInt64(l >= 4 ? text.mid(l - 5, 2) : QString());
    t.first = StrToInt64(l >= 7 ? text.left(l - 6) : QString());
    return t;
}

} // namespace

// Stores the low byte first: 0x1234 becomes 34 12. Bits above the sixteenth are dropped.
int PutWordLE(uint8_t* Image, int Pos, uint32_t Value) {
    Image[Pos] = static_cast<uint8_t>(Value);
    Image[Pos + 1] = static_cast<uint8_t>(Value >> 8);
    return Pos + 2;
}

uint16_t GetWordLE(const uint8_t* Image, int Pos) {
    return static_cast<uint16_t>(Image[Pos] | Image[Pos + 1] << 8);
}

// Replaces Count bits from Shift upward and keeps the rest of the byte. With Shift 4, Count 3 and
// Value 5 the mask is 7, the field 0x50, and a byte 0x8F becomes 0xDF. Only one byte is written,
// so bits shifted past it are lost. With a Count or Shift out of range nothing is written, yet the
// position still moves on.
int SetBitField(uint8_t* Image, int Pos, int Shift, uint32_t Value, int Count) {
    if (Count > 0 && Shift >= 0 && Shift < 32) {
        // Shifting a 32-bit number by 32 is undefined in C++, so the full mask is a case of its
        // own.
        const uint32_t mask = Count >= 32 ? 0xFFFFFFFFu : (1u << Count) - 1;
        const uint32_t field = (Value & mask) << Shift;
        Image[Pos] = static_cast<uint8_t>(field | (Image[Pos] & ~(mask << Shift)));
    }
    return Pos + 1;
}

uint32_t ExtractBits(const uint8_t* Image, int Pos, int Shift, int Count) {
    if (Shift < 0 || Shift >= 32) return 0; // a shift past every bit of the byte
    const uint32_t shifted = static_cast<uint32_t>(Image[Pos]) >> Shift;
    // Without a positive Count all bits from Shift upward are returned, whereas SetBitField writes
    // nothing for such a Count.
    if (Count <= 0) return shifted;
    const uint32_t mask = Count >= 32 ? 0xFFFFFFFFu : (1u << Count) - 1;
    return shifted & mask;
}

// Digits is a minimum width and longer numbers are not cut. A negative Value is taken as unsigned
// 64-bit, so -1 gives sixteen "F" digits whatever Digits says.
QString IntToHexPadded(int64_t Value, int Digits) {
    return QString::number(static_cast<quint64>(Value), 16)
        .toUpper()
        .rightJustified(std::max(Digits, 0), QLatin1Char('0'));
}

QString IPToText(uint32_t Value) {
    QStringList parts;
    for (int shift = 24; shift >= 0; shift -= 8)
        parts.append(QString::number(Value >> shift & 0xFF).rightJustified(3, QLatin1Char('0')));
    return parts.join(QLatin1Char('.'));
}

// Runs from the last byte to the first, so the first character ends up lowest: "AB" gives 0x4241.
// Text after the fourth character is ignored.
uint32_t StrToRawInt(const QString& Text) {
    const QByteArray bytes = ToWin1250(Text.left(4));
    uint32_t v = 0;
    for (qsizetype i = bytes.size() - 1; i >= 0; --i)
        v = v << 8 | static_cast<uint8_t>(bytes[i]);
    return v;
}

// Tells whether Value lies between 0 and the most that the row's field can hold. Kinds not listed
// here have no limit and accept any number.
bool FieldHoldsNumber(const TDataRec& Rec, int64_t Value) {
    int64_t most = 0;
    switch (Rec.Kind) {
    case dkBit:
        most = 1;
        break;
    case dkBitField:
        most = Rec.Param2 < 32 ? (int64_t{1} << Rec.Param2) - 1 : UINT32_MAX;
        break;
    case dkByte:
        most = UINT8_MAX;
        break;
    case dkWord:
        most = UINT16_MAX;
        break;
    case dkWordMinus1:
        // The field stores the value less one, so 65536 still fits, as 65535.
        most = UINT16_MAX + 1;
        break;
    case dkHours:
        // 65535 / 60 is 1092, but 1092 hours and 59 minutes make 65579, too much for a word. 1091
        // hours and 59 minutes make 65519, which fits.
        most = UINT16_MAX / 60 - 1; // with any minutes
        break;
    case dkMinutes:
        most = 59;
        break;
    case dkDecimalText:
    case dkBCD:
        most = 1;
        // Builds the largest number of Param2 digits: three rounds give 1000, less one 999. The
        // second condition stops the multiplication before it overflows 64 bits.
        for (int i = 0; i < Rec.Param2 && most < INT64_MAX / 10; ++i)
            most *= 10;
        --most;
        break;
    default:
        return true;
    }
    return Value >= 0 && Value <= most;
}

// Only the lowest bit of the value counts, so 2 stores 0.
int PutBit(uint8_t* Image, const QStringList& List, int Pos, const QString& Name, int Bit) {
    return SetBitField(Image, Pos, Bit, static_cast<uint32_t>(GetValueInt(List, Name, 0)), 1);
}

void GetBit(const uint8_t* Image, QStringList& List, int Pos, const QString& Name, int Bit) {
    AddValueInt(List, Name, ExtractBits(Image, Pos, Bit, 1));
}

int PutBitField(uint8_t* Image, const QStringList& List, int Pos, const QString& Name, int Count,
                int Shift) {
    return SetBitField(Image, Pos, Shift, static_cast<uint32_t>(GetValueInt(List, Name, 0)), Count);
}

void GetBitField(const uint8_t* Image, QStringList& List, int Pos, const QString& Name, int Count,
                 int Shift) {
    AddValueInt(List, Name, ExtractBits(Image, Pos, Shift, Count));
}

int PutByte(uint8_t* Image, const QStringList& List, int Pos, const QString& Name) {
    Image[Pos] = static_cast<uint8_t>(GetValueInt(List, Name, 0));
    return Pos + 1;
}

void GetByte(const uint8_t* Image, QStringList& List, int Pos, const QString& Name) {
    AddValueInt(List, Name, Image[Pos]);
}

int PutWord(uint8_t* Image, const QStringList& List, int Pos, const QString& Name) {
    return PutWordLE(Image, Pos, static_cast<uint32_t>(GetValueInt(List, Name, 0)));
}

void GetWord(const uint8_t* Image, QStringList& List, int Pos, const QString& Name) {
    AddValueInt(List, Name, GetWordLE(Image, Pos));
}

// A count of 1 is stored as 0; GetWordPlus1 adds the one back. Both must change together.
int PutWordMinus1(uint8_t* Image, const QStringList& List, int Pos, const QString& Name) {
    return PutWordLE(Image, Pos, static_cast<uint32_t>(GetValueInt(List, Name, 0) - 1));
}

void GetWordPlus1(const uint8_t* Image, QStringList& List, int Pos, const QString& Name) {
    AddValueInt(List, Name, GetWordLE(Image, Pos) + 1);
}

// Hours and minutes share one word holding total minutes, and each writer keeps the other's part,
// so their rows may come in either order. With 125 in the word (2 h 5 min), hours 3 give 5 + 180 =
// 185.
int PutHoursOfWord(uint8_t* Image, const QStringList& List, int Pos, const QString& Name) {
    const uint32_t old = GetWordLE(Image, Pos);
    return PutWordLE(Image, Pos, old % 60 + static_cast<uint32_t>(GetValueInt(List, Name, 0)) * 60);
}

// The division drops the old minutes: 185 / 60 * 60 is 180, and minutes 10 give 190. The value
// must stay below 60, or it runs into the hours.
int PutMinutesOfWord(uint8_t* Image, const QStringList& List, int Pos, const QString& Name) {
    const uint32_t old = GetWordLE(Image, Pos);
    return PutWordLE(Image, Pos, old / 60 * 60 + static_cast<uint32_t>(GetValueInt(List, Name, 0)));
}

void GetHoursOfWord(const uint8_t* Image, QStringList& List, int Pos, const QString& Name) {
    AddValueInt(List, Name, GetWordLE(Image, Pos) / 60);
}

void GetMinutesOfWord(const uint8_t* Image, QStringList& List, int Pos, const QString& Name) {
    AddValueInt(List, Name, GetWordLE(Image, Pos) % 60);
}

int PutPaddedText(uint8_t* Image, const QStringList& List, int Pos, const QString& Name, int Fill,
                  int Len) {
    return PutPaddedTextDef(Image, List, Pos, Name, QString(), Fill, Len);
}

int PutPaddedTextDef(uint8_t* Image, const QStringList& List, int Pos, const QString& Name,
                     const QString& DefaultText, int Fill, int Len) {
    QString text = GetValueStr(List, Name, QString());
    if (text.isEmpty()) text = DefaultText;
    if (Len <= 0) return Pos;
    // A full Len of fill bytes is appended, so even an empty text yields enough to copy, and
    // StoreBytes cuts the surplus. "AB" with fill 32 and Len 4 becomes "AB" and two blanks.
    const QByteArray bytes = ToWin1250(text) + QByteArray(Len, static_cast<char>(Fill));
    StoreBytes(Image, Pos, bytes, Len);
    return Pos + Len;
}

void GetText(const uint8_t* Image, QStringList& List, int Pos, const QString& Name, int Len) {
    AddValueStr(List, Name, ImageText(Image, Pos, Len));
}

// The whole field is compared, so it reads as empty only when Len equals the length of UnsetText
// and every character matches.
void GetTextOrEmpty(const uint8_t* Image, QStringList& List, int Pos, const QString& Name,
                    const QString& UnsetText, int Len) {
    const QString text = ImageText(Image, Pos, Len);
    AddValueStr(List, Name, text == UnsetText ? QString() : text);
}

// Packs two characters into a byte, the first in the high nibble, after rounding Len up to an even
// number. "123" with Len 3 and fill "?" is packed as four characters: "?" is 63, less 48 gives 15,
// and the bytes are 0x12 0x3F.
int PutBCDText(uint8_t* Image, const QStringList& List, int Pos, const QString& Name, int Fill,
               int Len) {
    const int even = Len <= 0 ? 0 : (Len + 1) / 2 * 2;
    const QByteArray text =
        ToWin1250(GetValueStr(List, Name, QString())) + QByteArray(even, static_cast<char>(Fill));
    for (int i = 0; i < even / 2; ++i) {
        const uint32_t high = BCDTextNibble(static_cast<uint8_t>(text[2 * i]));
        const uint32_t low = BCDTextNibble(static_cast<uint8_t>(text[2 * i + 1]));
        Image[Pos + i] = static_cast<uint8_t>((high << 4 | low) & 0xFF);
    }
    return Pos + even / 2;
}

// Reads whole bytes, so Len 5 takes three. A Len of zero or less still reads one byte.
void GetHexBytes(const uint8_t* Image, QStringList& List, int Pos, const QString& Name, int Len) {
    AddValueStr(List, Name, BytesToHex(Image + Pos, (std::max(Len, 1) + 1) / 2));
}

// Unlike PutBCDText this aligns the digits to the right with zeros in front, and turns any
// character that is no digit into 0. "45" with Len 3 becomes "045": the first byte is 0x04, the
// second has 5 in its high nibble.
int PutBCD(uint8_t* Image, const QStringList& List, int Pos, const QString& Name, int Len) {
    if (Len <= 0) return Pos;
    const QString text = ZeroPadLeft(GetValueStr(List, Name, QString()), Len);
    for (int i = 0; i < (Len + 1) / 2; ++i) {
        const int high = BCDDigit(text[2 * i]);
        // With an odd Len the last low nibble lies outside the field and keeps what the image
        // held.
        const int low = 2 * i + 1 < Len ? BCDDigit(text[2 * i + 1]) : Image[Pos + i] & 0x0F;
        Image[Pos + i] = static_cast<uint8_t>(high << 4 | low);
    }
    return Pos + (Len + 1) / 2;
}

// Always yields Len digits, leading zeros included. A nibble above 9 shows as "0", and with an odd
// Len the last low nibble is skipped.
void GetBCD(const uint8_t* Image, QStringList& List, int Pos, const QString& Name, int Len) {
    QString text;
    text.reserve(std::max(Len, 0));
    for (int i = 0; Len > 0 && i < (Len + 1) / 2; ++i) {
        text += NibbleDigit(Image[Pos + i] >> 4);
        if (2 * i + 1 < Len) text += NibbleDigit(Image[Pos + i] & 0x0F);
    }
    AddValueStr(List, Name, text);
}

int PutDecimalText(uint8_t* Image, const QStringList& List, int Pos, const QString& Name, int Len) {
    if (Len <= 0) return Pos;
    const int64_t value = GetValueInt(List, Name, 0);
    const QString number = QString::number(value);
    QString text;
    // With this option a number too long for the field keeps its leading digits: 12345 in four
    // places is stored as "1234".
    if (FoundationOptions.DecimalTextKeepsFirst && number.size() > Len)
        text = number.left(Len);
    else if (value < 0 && number.size() <= Len) // the sign stays in front of the zeros
        text = QLatin1Char('-') + ZeroPadLeft(number.mid(1), Len - 1);
    else
        text = ZeroPadLeft(number, Len);
    StoreBytes(Image, Pos, text.toLatin1(), Len);
    return Pos + Len;
}

// Blanks around the number are trimmed; a blank or unreadable field adds the value 0.
void GetDecimalText(const uint8_t* Image, QStringList& List, int Pos, const QString& Name,
                    int Len) {
    AddValueInt(List, Name, DecimalField(ImageText(Image, Pos, Len)));
}

int PutHexText(uint8_t* Image, const QStringList& List, int Pos, const QString& Name, int Len) {
    if (Len <= 0) return Pos;
    int64_t v = GetValueInt(List, Name, 0);
    // Cutting to 32 bits keeps a negative number within eight digits: -1 becomes "FFFFFFFF", which
    // GetHexText turns back into -1 under the same option.
    if (FoundationOptions.HexTextSigned) v = static_cast<uint32_t>(v);
    const QString text = IntToHexPadded(v, Len);
    StoreBytes(Image, Pos, text.toLatin1(), Len);
    return Pos + Len;
}

void GetHexText(const uint8_t* Image, QStringList& List, int Pos, const QString& Name, int Len) {
    const uint32_t v = HexField(ImageText(Image, Pos, Len));
    if (FoundationOptions.HexTextSigned)
        AddValueInt(List, Name, static_cast<int32_t>(v));
    else
        AddValueInt(List, Name, v);
}

int PutIPText(uint8_t* Image, const QStringList& List, int Pos, const QString& Name) {
    // The address as a signed or unsigned 32-bit number; any other is no address.
    const int64_t v = GetValueInt(List, Name, 0);
    if (v < INT32_MIN || v > UINT32_MAX)
        throw EConvertError(QStringLiteral("'%1' is not a valid IP address").arg(v).toStdString());
    const QString text = IPToText(static_cast<uint32_t>(v));
    StoreBytes(Image, Pos, text.toLatin1(), 15);
    return Pos + 15;
}

void GetIPText(const uint8_t* Image, QStringList& List, int Pos, const QString& Name) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = v * 256 + static_cast<uint32_t>(DecimalField(ImageText(Image, Pos + 4 * i, 3)));
    AddValueInt(List, Name, static_cast<int32_t>(v));
}

// Stores days, hours and minutes as total minutes in four hex digits, low byte first. "01:02:03"
// is (1 * 24 + 2) * 60 + 3 = 1563 = 0x061B, swapped to 0x1B06 and written as "1B06". The word
// holds up to 65535 minutes, 45:12:15; larger totals wrap round.
int PutDHMHex(uint8_t* Image, const QStringList& List, int Pos, const QString& Name) {
    const TTriple t = TripleValue(List, Name);
    const uint16_t m = static_cast<uint16_t>((t.first * 24 + t.middle) * 60 + t.last);
    const uint16_t swapped = static_cast<uint16_t>(m << 8 | m >> 8);
    StoreBytes(Image, Pos, IntToHexPadded(swapped, 4).toLatin1(), 4);
    return Pos + 4;
}

void GetDHMHex(const uint8_t* Image, QStringList& List, int Pos, const QString& Name) {
    const uint32_t v = HexField(ImageText(Image, Pos, 4)) & 0xFFFF;
    // Swaps the bytes back: 0x1B06 becomes 0x061B = 1563 minutes, which splits into 01:02:03.
    const int m = static_cast<int>((v & 0xFF) << 8 | v >> 8);
    AddValueStr(List, Name,
                TwoDigits(m / 1440) + ':' + TwoDigits(m % 1440 / 60) + ':' + TwoDigits(m % 60));
}

// Holds hours, minutes and seconds as total seconds in a binary word, so the largest time is
// 18:12:15 (65535 s); later times wrap round.
int PutHMSWord(uint8_t* Image, const QStringList& List, int Pos, const QString& Name) {
    const TTriple t = TripleValue(List, Name);
    return PutWordLE(Image, Pos, static_cast<uint16_t>(t.first * 3600 + t.middle * 60 + t.last));
}

void GetHMSWord(const uint8_t* Image, QStringList& List, int Pos, const QString& Name) {
    const int s = GetWordLE(Image, Pos);
    AddValueStr(List, Name,
                TwoDigits(s / 3600) + ':' + TwoDigits(s % 3600 / 60) + ':' + TwoDigits(s % 60));
}

// The parameters change meaning with the kind: for bit fields Param1 is the shift and Param2 the
// count, for padded texts Param1 is the fill and Param2 the length. The result -1 means an unknown
// kind with nothing written, and EncodeDataRecs relies on it to try Extra.
int EncodeDataRec(uint8_t* Image, const QStringList& List, const TDataRec& Rec) {
    const int a = Rec.Address, p1 = Rec.Param1, p2 = Rec.Param2;
    const QString& n = Rec.Name;
    switch (Rec.Kind) {
    case dkBit:
        return PutBit(Image, List, a, n, p1);
    case dkBitField:
    case dkChoiceBitField:
        return PutBitField(Image, List, a, n, p2, p1);
    case dkByte:
        return PutByte(Image, List, a, n);
    case dkWord:
        return PutWord(Image, List, a, n);
    case dkWordMinus1:
        return PutWordMinus1(Image, List, a, n);
    case dkPaddedText:
        return PutPaddedText(Image, List, a, n, p1, p2);
    case dkPaddedTextDef:
        return PutPaddedTextDef(Image, List, a, n, kUnsetText, p1, p2);
    case dkHours:
        return PutHoursOfWord(Image, List, a, n);
    case dkMinutes:
        return PutMinutesOfWord(Image, List, a, n);
    case dkBCDText:
        return PutBCDText(Image, List, a, n, p1, p2);
    case dkDecimalText:
        return PutDecimalText(Image, List, a, n, p2);
    case dkIPText:
        return PutIPText(Image, List, a, n);
    case dkHexText:
        return PutHexText(Image, List, a, n, p2);
    case dkDHMHex:
        return PutDHMHex(Image, List, a, n);
    case dkBCD:
        return PutBCD(Image, List, a, n, p2);
    case dkHMSWord:
        return PutHMSWord(Image, List, a, n);
    default:
        return -1;
    }
}

// Mirrors EncodeDataRec case by case, so a kind added to one belongs in the other too, with the
// same parameters. False means that nothing was added to List.
bool DecodeDataRec(const uint8_t* Image, QStringList& List, const TDataRec& Rec) {
    const int a = Rec.Address, p1 = Rec.Param1, p2 = Rec.Param2;
    const QString& n = Rec.Name;
    switch (Rec.Kind) {
    case dkBit:
        GetBit(Image, List, a, n, p1);
        return true;
    case dkBitField:
    case dkChoiceBitField:
        GetBitField(Image, List, a, n, p2, p1);
        return true;
    case dkByte:
        GetByte(Image, List, a, n);
        return true;
    case dkWord:
        GetWord(Image, List, a, n);
        return true;
    case dkWordMinus1:
        GetWordPlus1(Image, List, a, n);
        return true;
    case dkPaddedText:
        GetText(Image, List, a, n, p2);
        return true;
    case dkPaddedTextDef:
        GetTextOrEmpty(Image, List, a, n, kUnsetText, p2);
        return true;
    case dkHours:
        GetHoursOfWord(Image, List, a, n);
        return true;
    case dkMinutes:
        GetMinutesOfWord(Image, List, a, n);
        return true;
    case dkBCDText:
        // Fill nibbles come out as "A" to "F" here, which BCDTextNibble accepts when the value is
        // written again.
        GetHexBytes(Image, List, a, n, p2);
        return true;
    case dkDecimalText:
        GetDecimalText(Image, List, a, n, p2);
        return true;
    case dkIPText:
        GetIPText(Image, List, a, n);
        return true;
    case dkHexText:
        GetHexText(Image, List, a, n, p2);
        return true;
    case dkDHMHex:
        GetDHMHex(Image, List, a, n);
        return true;
    case dkBCD:
        GetBCD(Image, List, a, n, p2);
        return true;
    case dkHMSWord:
        GetHMSWord(Image, List, a, n);
        return true;
    default:
        return false;
    }
}

int EncodeDataRecs(uint8_t* Image, const QStringList& List, const TDataRecs& Recs,
                   const TRowEncoder& Extra) {
    const TListNameIndex names(List);
    int end = 0;
    for (const TDataRec& rec : Recs) {
        int pos = EncodeDataRec(Image, List, rec);
        if (pos < 0 && Extra) pos = Extra(Image, List, rec);
        if (pos < 0)
            ShowError(sOptionNotImplemented);
        else
            end = std::max(end, pos);
    }
    return end;
}

void DecodeDataRecs(const uint8_t* Image, QStringList& List, const TDataRecs& Recs,
                    const TRowDecoder& Extra) {
    // Extra is asked only after the built-in kinds decline, so it cannot replace one of them. Each
    // row left unhandled shows its own message, and decoding goes on.
    for (const TDataRec& rec : Recs)
        if (!DecodeDataRec(Image, List, rec) && !(Extra && Extra(Image, List, rec)))
            ShowError(sOptionNotImplemented);
}
