// The kind dispatch over a TDataRec table and the walks between a configuration list and the
// memory image.
#include "MAFTools2.h"

#include "foundation/Misc.h"
#include "foundation/ModTools.h"

#include <algorithm>
#include <array>

// ---- kind dispatch --------------------------------------------------------------------------

namespace {

void ReportNoCodec() {
    ShowError(QStringLiteral("Opcja niezaimplementowana"));
}

} // namespace

// Writes one record's field into the image with the codec its Kind selects. The value returned is
// taken by ListToImage as the end of the data written. A kind without a codec shows an error and
// returns the field's own address, so it claims no bytes of its own.
int EncodeField(uint8_t* Image, const QStringList& List, const TDataRec& r) {
    const uint16_t a = r.Address;
    const QString& n = r.Name;
    switch (r.Kind) {
    case 0:
        return PutBit(Image, List, a, n, r.Param1);
    // Both kinds share one codec, which takes Param2 before Param1. DecodeField passes them in the
    // same order, and the two must stay paired.
    case 1:
    case 12:
        return PutBitField(Image, List, a, n, r.Param2, r.Param1);
    case 2:
        return PutByte(Image, List, a, n);
    case 3:
        return PutWord(Image, List, a, n);
    case 4:
        return PutWordMinus1(Image, List, a, n);
    case 5:
        return PutPaddedText(Image, List, a, n, r.Param1, r.Param2);
    case 6:
        return PutPaddedTextDef(Image, List, a, n, QStringLiteral("    "), r.Param1, r.Param2);
    case 7:
        return PutShortText(Image, List, a, n, r.Param2);
    case 8:
        return PutHoursOfWord(Image, List, a, n);
    case 9:
        return PutMinutesOfWord(Image, List, a, n);
    case 10:
        return PutBCDText(Image, List, a, n, r.Param1, r.Param2);
    case 13:
        return PutDecimalText(Image, List, a, n, r.Param2);
    case 14:
        return PutIPText(Image, List, a, n);
    case 15:
        return PutHexText(Image, List, a, n, r.Param2);
    case 16:
        return PutDHMHex(Image, List, a, n);
    case 17:
        return PutHexBlock(Image, List, a, n, r.Param2);
    case 18:
        return PutBCD(Image, List, a, n, r.Param2);
    case 24:
        return PutHMSWord(Image, List, a, n);
    default:
        ReportNoCodec();
        return a;
    }
}

// The reading side of EncodeField: a kind added there needs its counterpart under the same number
// here. An unknown kind shows an error and adds nothing to List.
void DecodeField(QStringList& List, const uint8_t* Image, const TDataRec& r) {
    const uint16_t a = r.Address;
    const QString& n = r.Name;
    switch (r.Kind) {
    case 0:
        return GetBit(Image, List, a, n, r.Param1);
    case 1:
    case 12:
        return GetBitField(Image, List, a, n, r.Param2, r.Param1);
    case 2:
        return GetByte(Image, List, a, n);
    case 3:
        return GetWord(Image, List, a, n);
    case 4:
        return GetWordPlus1(Image, List, a, n);
    case 5:
        return GetText(Image, List, a, n, r.Param2);
    case 6:
        return GetTextOrEmpty(Image, List, a, n, QStringLiteral("    "), r.Param2);
    case 7:
        return GetShortText(Image, List, a, n, r.Param2);
    case 8:
        return GetHoursOfWord(Image, List, a, n);
    case 9:
        return GetMinutesOfWord(Image, List, a, n);
    case 10:
        return GetHexBytes(Image, List, a, n, r.Param2);
    case 13:
        return GetDecimalText(Image, List, a, n, r.Param2);
    case 14:
        return GetIPText(Image, List, a, n);
    case 15:
        return GetHexText(Image, List, a, n, r.Param2);
    case 16:
        return GetDHMHex(Image, List, a, n);
    case 17:
        return GetHexBlock(Image, List, a, n, r.Param2);
    case 18:
        return GetBCD(Image, List, a, n, r.Param2);
    case 24:
        return GetHMSWord(Image, List, a, n);
    default:
        ReportNoCodec();
    }
}

// The image starts zeroed, so bytes no record writes go out as 00. The largest end any record
// reports sets the length, and records may therefore stand in any address order.
void ListToImage(const TDataRecs& Recs, const QStringList& List, QString& Text) {
    std::array<uint8_t, ImageSize> image{};
    int dataEnd = 0;
    for (const TDataRec& r : Recs)
        dataEnd = std::max(dataEnd, EncodeField(image.data(), List, r));
    // The end is capped at ImageSize before it is narrowed to 16 bits.
    ImageToHex(image.data(), Text, static_cast<uint16_t>(std::min(dataEnd, ImageSize)));
    DumpBuffer(Text);
}

void ListToImage(const QStringList& List, QString& Text) {
    ListToImage(DataRecs, List, Text);
}

void ImageToList(const TDataRecs& Recs, QStringList& List, const QString& Text) {
    DumpBuffer(Text);
    std::array<uint8_t, ImageSize> image{};
    uint16_t length = 0;
    HexToImage(Text, image.data(), length);
    // Fields that start behind the received data are skipped and leave no entry in List. Just the
    // start is tested: with a length of 16, a field at address 15 is still decoded, even if it is
    // longer than one byte.
    for (const TDataRec& r : Recs)
        if (r.Address < length) DecodeField(List, image.data(), r);
}

void ImageToList(QStringList& List, const QString& Text) {
    ImageToList(DataRecs, List, Text);
}
