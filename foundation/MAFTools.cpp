/*
 * Holds the program-wide device tables and converts single values between a configuration list,
 * the binary memory image and its hex text. The lookups search those tables by row name or
 * operation slot. The text and hex-block codecs each handle one field at a given image position,
 * and the Put versions return the position behind the last byte written. In the hex text two
 * characters stand for one byte, so byte n begins at character 2 * n.
 */
#include "MAFTools.h"

#include "foundation/CommonTools.h"
#include "foundation/ModCodecs.h"
#include "platform/Convert.h"
#include "platform/Win1250.h"

#include <algorithm>
#include <array>

TDeviceRecord DeviceRecord{};
RDeviceCounts DeviceCounts{};
RMemoryMap MemoryMap{};
TDataRecs DataRecs;
QList<TCommOpRec> CommOpRecs;

TMAFDialect& MAFDialect() {
    // A local static is built on the first call, so start-up code can set the dialect without
    // depending on the order in which globals are initialised.
    static TMAFDialect dialect;
    return dialect;
}

// The result points into Recs and is valid only as long as that table is not changed.
const TDataRec* FindDataRec(const TDataRecs& Recs, const QString& Name) {
    for (const TDataRec& r : Recs)
        if (r.Name.compare(Name, Qt::CaseInsensitive) == 0) return &r;
    return nullptr;
}

bool DataRecHolds(const QString& Name, int64_t Value) {
    const TDataRec* rec = FindDataRec(DataRecs, Name);
    return !rec || FieldHoldsNumber(*rec, Value);
}

bool FindOperation(int Slot, int& Row) {
    Row = -1;
    // Row is not compared with the size of CommOpRecs here; callers that index the table test the
    // upper bound themselves.
    if (Slot >= 0 && Slot < OpSlotCount) Row = MemoryMap.OpSlots[Slot];
    return Row >= 0;
}

// ---- kind 7 and kind 17 ---------------------------------------------------------------------

namespace {

// Characters a kind-7 field of FieldSize bytes holds; 0 stands for the longest a length byte
// can count.
int ShortTextCapacity(int FieldSize) {
    // One byte of the field is the length byte: a 16-byte field holds 15 characters, and a
    // 300-byte one is still limited to 255.
    return FieldSize <= 0 ? 255 : std::min(FieldSize - 1, 255);
}

// The value of every ASCII character as a hex digit, -1 for a non-digit (a table: one
// comparison a character, which the image's 32 K characters per conversion feel).
constexpr std::array<int8_t, 128> HexDigitValues = [] {
    std::array<int8_t, 128> values{};
    for (int c = 0; c < 128; ++c)
        values[c] = c >= '0' && c <= '9'   ? int8_t(c - '0')
                    : c >= 'A' && c <= 'F' ? int8_t(c - 'A' + 10)
                    : c >= 'a' && c <= 'f' ? int8_t(c - 'a' + 10)
                                           : int8_t(-1);
    return values;
}();

int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    return u < HexDigitValues.size() ? HexDigitValues[u] : -1;
}

// The byte of two hex digits, or -1 when either is none.
int HexPair(QChar High, QChar Low) {
    const int hi = HexDigit(High);
    const int lo = HexDigit(Low);
    return hi < 0 || lo < 0 ? -1 : hi << 4 | lo;
}

} // namespace

// Cuts the text to the field and to the end of the image after converting it to Windows-1250,
// where one character is one byte. With FieldSize 5, "ABCDEF" at 100 stores length 4 and "ABCD"
// and returns 105. Bytes of the field behind a shorter text are left as they were.
int PutShortText(uint8_t* Image, const QStringList& List, int Pos, const QString& Name,
                 int FieldSize) {
    const int room = std::max(0, std::min(ShortTextCapacity(FieldSize), ImageSize - Pos - 1));
    const QByteArray text = ToWin1250(GetValueStr(List, Name, QString()));
    const int len = static_cast<int>(std::min<qsizetype>(text.size(), room));
    Image[Pos] = static_cast<uint8_t>(len);
    std::copy_n(text.cbegin(), len, Image + Pos + 1);
    return Pos + 1 + len;
}

void GetShortText(const uint8_t* Image, QStringList& List, int Pos, const QString& Name,
                  int FieldSize) {
    // The length byte comes from the device and may exceed the field: 0xFF in a 16-byte field is
    // read as 15 characters.
    int len = std::min<int>(Image[Pos], ShortTextCapacity(FieldSize));
    len = std::min(len, ImageSize - Pos - 1);
    AddValueStr(List, Name,
                FromWin1250(QByteArray::fromRawData(reinterpret_cast<const char*>(Image + Pos + 1),
                                                    std::max(len, 0))));
}

int PutHexBlock(uint8_t* Image, const QStringList& List, int Pos, const QString& Name, int Count) {
    // The value read in place, as if padded on the left with "0" to 2 * Count digits, or to
    // an even number of them.
    const QStringView v = GetValueView(List, Name);
    // With Count 3, "A5" gets four zeros in front and gives 00 00 A5. A longer text of odd length
    // gets one zero: with Count 1, "ABC" is read as "0ABC" and just 0A is stored.
    const qsizetype pad = v.size() < 2 * Count ? 2 * Count - v.size() : v.size() % 2;
    const auto digit = [&](qsizetype i) { return i < pad ? QLatin1Char('0') : v[i - pad]; };
    const int n = std::min<int>(Count, static_cast<int>((v.size() + pad) / 2));
    for (int i = 0; i < n; ++i) {
        const QChar high = digit(2 * i), low = digit(2 * i + 1);
        const int byte = HexPair(high, low);
        if (byte < 0) // raises EConvertError
            StrToInt64(QString(QLatin1Char('$')).append(high).append(low));
        Image[Pos + i] = static_cast<uint8_t>(byte);
    }
    return Pos + n;
}

void GetHexBlock(const uint8_t* Image, QStringList& List, int Pos, const QString& Name, int Count) {
    AddValueStr(List, Name, BytesToHex(Image + Pos, Count));
}

// ---- hex image text -------------------------------------------------------------------------

namespace {

const char HexDigits[] = "0123456789ABCDEF";

// Index counts bytes, not characters. The text grows with "0" as needed and the digits are filled
// from the right: the word 0x1A2B at index 2 of an empty text gives "00001A2B".
void PutHexDigits(QString& Text, int Index, uint32_t Value, int Digits) {
    const int first = 2 * Index;
    if (Text.size() < first + Digits) Text.resize(first + Digits, QLatin1Char('0'));
    for (int i = Digits - 1; i >= 0; --i, Value >>= 4)
        Text[first + i] = QLatin1Char(HexDigits[Value & 0x0F]);
}

} // namespace

void PutHexByte(QString& Text, int Index, uint8_t Value) {
    PutHexDigits(Text, Index, Value, 2);
}

void PutHexWord(QString& Text, int Index, uint16_t Value) {
    PutHexDigits(Text, Index, Value, 4);
}

uint8_t GetHexByte(const QString& Text, int Index) {
    if (Index < 0 || 2 * Index + 1 >= Text.size()) return 0;
    return static_cast<uint8_t>(std::max(HexPair(Text[2 * Index], Text[2 * Index + 1]), 0));
}

void ImageToHex(const uint8_t* Image, QString& Text, uint16_t Count, uint8_t* Dest) {
    const int n = std::min<int>(Count, ImageSize);
    // The characters start uninitialised, which is sound because the loop writes two for each of
    // the n bytes.
    QString hex(2 * n, Qt::Uninitialized);
    QChar* out = hex.data();
    for (int i = 0; i < n; ++i) {
        *out++ = QLatin1Char(HexDigits[Image[i] >> 4]);
        *out++ = QLatin1Char(HexDigits[Image[i] & 0x0F]);
    }
    Text = std::move(hex);
    if (Dest) std::copy(Image, Image + ImageSize, Dest);
}

void HexToImage(const QString& Text, uint8_t* Dest, uint16_t& Length, const uint8_t* Source) {
    // Length can exceed ImageSize although the loop stops there. An odd last digit is ignored:
    // "0A1F5" gives Length 2 and the bytes 0A 1F. A pair that is not hex becomes 0, and without
    // Source the rest of Dest keeps its contents.
    Length = static_cast<uint16_t>(std::min<qsizetype>(Text.size() / 2, 0xFFFF));
    if (Source) std::copy(Source, Source + ImageSize, Dest);
    const QChar* in = Text.constData();
    for (int n = 0; n < std::min<int>(Length, ImageSize); ++n, in += 2)
        Dest[n] = static_cast<uint8_t>(std::max(HexPair(in[0], in[1]), 0));
}
