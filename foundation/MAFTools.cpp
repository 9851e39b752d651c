#include "MAFTools.h"

#include "foundation/CommonTools.h"
#include "platform/Convert.h"
#include "platform/Win1250.h"

#include <algorithm>

TDeviceRecord DeviceRecord{};
RDeviceCounts DeviceCounts{};
RMemoryMap MemoryMap{};
TDataRecs DataRecs;
QList<TCommOpRec> CommOpRecs;

TMAFDialect& MAFDialect() {
    static TMAFDialect dialect;
    return dialect;
}

const TDataRec* FindDataRec(const TDataRecs& Recs, const QString& Name) {
    for (const TDataRec& r : Recs)
        if (r.Name.compare(Name, Qt::CaseInsensitive) == 0) return &r;
    return nullptr;
}

bool FindOperation(int Slot, int& Row) {
    Row = -1;
    if (Slot >= 0 && Slot < OpSlotCount) Row = MemoryMap.OpSlots[Slot];
    return Row >= 0;
}

// ---- kind 7 and kind 17 ---------------------------------------------------------------------

namespace {

// Characters a kind-7 field of FieldSize bytes holds; 0 stands for the longest a length byte
// can count.
int ShortTextCapacity(int FieldSize) {
    return FieldSize <= 0 ? 255 : std::min(FieldSize - 1, 255);
}

int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    return -1;
}

} // namespace

int PutShortText(uint8_t* Image, const QStringList& List, int Pos, const QString& Name,
                 int FieldSize) {
    const int room = std::max(0, std::min(ShortTextCapacity(FieldSize), ImageSize - Pos - 1));
    const QByteArray text = ToWin1250(GetValueStr(List, Name, QString())).left(room);
    Image[Pos] = static_cast<uint8_t>(text.size());
    std::copy(text.cbegin(), text.cend(), Image + Pos + 1);
    return Pos + 1 + static_cast<int>(text.size());
}

void GetShortText(const uint8_t* Image, QStringList& List, int Pos, const QString& Name,
                  int FieldSize) {
    int len = std::min<int>(Image[Pos], ShortTextCapacity(FieldSize));
    len = std::min(len, ImageSize - Pos - 1);
    const QByteArray bytes(reinterpret_cast<const char*>(Image + Pos + 1), len);
    AddValueStr(List, Name, FromWin1250(bytes));
}

int PutHexBlock(uint8_t* Image, const QStringList& List, int Pos, const QString& Name, int Count) {
    QString v = GetValueStr(List, Name, QString());
    if (v.size() < 2 * Count) v = v.rightJustified(2 * Count, QLatin1Char('0'));
    if (v.size() % 2) v.prepend(QLatin1Char('0'));
    const int n = std::min<int>(Count, static_cast<int>(v.size() / 2));
    for (int i = 0; i < n; ++i) // a pair that is not hex raises EConvertError
        Image[Pos + i] = static_cast<uint8_t>(StrToInt64(QLatin1Char('$') + v.mid(2 * i, 2)));
    return Pos + n;
}

void GetHexBlock(const uint8_t* Image, QStringList& List, int Pos, const QString& Name, int Count) {
    AddValueStr(List, Name, BytesToHex(Image + Pos, Count));
}

// ---- hex image text -------------------------------------------------------------------------

namespace {

const char HexDigits[] = "0123456789ABCDEF";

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
    const int hi = HexDigit(Text[2 * Index]);
    const int lo = HexDigit(Text[2 * Index + 1]);
    return hi < 0 || lo < 0 ? 0 : static_cast<uint8_t>(hi << 4 | lo);
}

void ImageToHex(const uint8_t* Image, QString& Text, uint16_t Count, uint8_t* Dest) {
    Text.clear();
    Text.reserve(2 * Count);
    for (int i = 0; i < std::min<int>(Count, ImageSize); ++i)
        PutHexByte(Text, i, Image[i]);
    if (Dest) std::copy(Image, Image + ImageSize, Dest);
}

void HexToImage(const QString& Text, uint8_t* Dest, uint16_t& Length, const uint8_t* Source) {
    Length = static_cast<uint16_t>(std::min<qsizetype>(Text.size() / 2, 0xFFFF));
    if (Source) std::copy(Source, Source + ImageSize, Dest);
    for (int n = 0; n < std::min<int>(Length, ImageSize); ++n)
        Dest[n] = GetHexByte(Text, n);
}
