// The walks between a configuration list and the memory image: the shared kind dispatch with
// this unit's codecs of kinds 7 and 17.
#include "MAFTools.h"

#include "foundation/Misc.h"
#include "foundation/ModCodecs.h"
#include "foundation/ModConsts.h"

#include <algorithm>
#include <array>

namespace {

// Param2 means the whole field size, length byte included, for a short text, but the number of
// data bytes for a hex block. The result is the position behind the written data; -1 tells that
// the kind has no codec here.
int EncodeOwnKind(uint8_t* Image, const QStringList& List, const TDataRec& r) {
    switch (r.Kind) {
    case dkShortText:
        return PutShortText(Image, List, r.Address, r.Name, r.Param2);
    case dkHexBlock:
        return PutHexBlock(Image, List, r.Address, r.Name, r.Param2);
    default:
        return -1;
    }
}

bool DecodeOwnKind(const uint8_t* Image, QStringList& List, const TDataRec& r) {
    switch (r.Kind) {
    case dkShortText:
        GetShortText(Image, List, r.Address, r.Name, r.Param2);
        return true;
    case dkHexBlock:
        GetHexBlock(Image, List, r.Address, r.Name, r.Param2);
        return true;
    default:
        return false;
    }
}

} // namespace

void DecodeField(QStringList& List, const uint8_t* Image, const TDataRec& Rec) {
    // The walk's step for one row, without a one-row table.
    if (!DecodeDataRec(Image, List, Rec) && !DecodeOwnKind(Image, List, Rec))
        ShowError(sOptionNotImplemented);
}

int EncodeImage(const TDataRecs& Recs, const QStringList& List, uint8_t* Image) {
    return EncodeDataRecs(Image, List, Recs, EncodeOwnKind);
}

void ListToImage(const TDataRecs& Recs, const QStringList& List, QString& Text) {
    // The image starts zeroed, so gaps between fields go out as 00. The clamp keeps the end within
    // 0 to 16384, which fits the 16-bit count.
    std::array<uint8_t, ImageSize> image{};
    const int dataEnd = EncodeImage(Recs, List, image.data());
    ImageToHex(image.data(), Text, static_cast<uint16_t>(std::clamp(dataEnd, 0, ImageSize)));
    if (MAFDialect().DumpBuffer) MAFDialect().DumpBuffer(Text);
}

void ListToImage(const QStringList& List, QString& Text) {
    ListToImage(DataRecs, List, Text);
}

void ImageToList(const TDataRecs& Recs, QStringList& List, const QString& Text) {
    if (MAFDialect().DumpBuffer) MAFDialect().DumpBuffer(Text);
    std::array<uint8_t, ImageSize> image{};
    uint16_t length = 0;
    HexToImage(Text, image.data(), length);
    List.reserve(List.size() + static_cast<qsizetype>(Recs.size()));
    // Just the start address is tested. A field that begins inside the decoded length but runs
    // past it takes its remaining bytes from the zeroed image.
    for (const TDataRec& r : Recs)
        if (r.Address < length) DecodeField(List, image.data(), r);
}

void ImageToList(QStringList& List, const QString& Text) {
    ImageToList(DataRecs, List, Text);
}
