/*
 * Moves one table row's value between the configuration list and a transmission block at a
 * position given by the caller. Encoding and decoding first refuse a kind above the family's
 * limit, then check that the field fits, and then hand a copy of the row, with its address
 * replaced, to the foundation's codecs. Short text takes its own path, because its length depends
 * on the text or on what arrived: AT text is raw characters, panel text goes through the
 * length-text helpers.
 */
#include "BlockFields.h"

#include "TolvFTools.h"
#include "foundation/CommonTools.h"
#include "foundation/Misc.h"
#include "foundation/ModCodecs.h"
#include "foundation/ModConsts.h"
#include "platform/Win1250.h"

#include <QDebug>

#include <algorithm>

namespace {

// A field that would pass the block's end is a fault of the device table: reported, and
// neither written nor read. A text of kind 7 needs at least one byte.
bool Fits(int Capacity, int Pos, const TDataRec& Rec) {
    // FieldWidth gives -1 for short text, so the maximum turns that into the one byte such a field
    // needs.
    const int width = std::max(FieldWidth(Rec), 1);
    if (Pos >= 0 && Pos + width <= Capacity && Pos <= 0xFFFF) return true;
    qWarning("%s: kind %d at %d does not fit a block of %d bytes", qPrintable(Rec.Name), Rec.Kind,
             Pos, Capacity);
    return false;
}

// The kinds both families share: the foundation's codecs at Pos, kind 11 as a byte.
TDataRec AtPos(const TDataRec& Rec, int Pos) {
    // The table row stays as it is; only the copy gets the new address. The cast loses nothing
    // once Fits has held Pos to 0..65535.
    TDataRec r = Rec;
    r.Address = static_cast<uint16_t>(Pos);
    if (r.Kind == dkChoiceByte) r.Kind = dkByte;
    return r;
}

bool DecodeShared(const uint8_t* Block, int Capacity, QStringList& List, int Pos,
                  const TDataRec& Rec) {
    // Fits must come first: the codec is given no capacity and cannot check the end of the block
    // itself.
    return Fits(Capacity, Pos, Rec) && DecodeDataRec(Block, List, AtPos(Rec, Pos));
}

bool Implemented(const TDataRec& Rec, uint8_t LastKind) {
    if (Rec.Kind <= LastKind) return true;
    ShowError(sOptionNotImplemented);
    return false;
}

} // namespace

int FieldWidth(const TDataRec& Rec) {
    switch (Rec.Kind) {
    case dkShortText:
        return -1;
    case dkWord:
    case dkWordMinus1:
    case dkHours:
    case dkMinutes:
        return 2;
    case dkPaddedText:
    case dkPaddedTextDef:
    case dkDecimalText:
    case dkHexText:
        return Rec.Param2;
    case dkBCDText:
        // Two digits share a byte and an odd count rounds up: Param2 of 5 gives (5 + 1) / 2 = 3
        // bytes, and 0 counts as 1 and gives 1 byte.
        return (std::max<int>(Rec.Param2, 1) + 1) / 2;
    case dkIPText:
        return 15;
    case dkDHMHex:
        return 4;
    default: // the bit, bit-field and byte kinds
        return 1;
    }
}

namespace ATFTools {

int PutRawText(uint8_t* Block, int Capacity, const QStringList& List, int Pos,
               const QString& Name) {
    if (Pos < 0 || Pos >= Capacity) return Pos;
    const QByteArray text = ToWin1250(GetValueStr(List, Name, QString()));
    // A longer text is cut without notice: 20 characters at position 60 of a 64-byte block leave
    // 4. No terminator or length is written, and an empty value returns Pos unchanged.
    const int n = std::min(static_cast<int>(text.size()), Capacity - Pos);
    std::copy_n(text.constData(), n, reinterpret_cast<char*>(Block + Pos));
    return Pos + n;
}

} // namespace ATFTools

int EncodeATField(uint8_t* Block, int Capacity, const QStringList& List, int Pos,
                  const TDataRec& Rec) {
    // The kind is tested first, so a refused row shows the error box and does not also log a
    // warning about its width.
    if (!Implemented(Rec, LastATKind) || !Fits(Capacity, Pos, Rec)) return -1;
    if (Rec.Kind == dkShortText) return ATFTools::PutRawText(Block, Capacity, List, Pos, Rec.Name);
    return EncodeDataRec(Block, List, AtPos(Rec, Pos));
}

int EncodePanelField(uint8_t* Block, int Capacity, const QStringList& List, int Pos,
                     const TDataRec& Rec) {
    if (!Implemented(Rec, LastPanelKind) || !Fits(Capacity, Pos, Rec)) return -1;
    if (Rec.Kind == dkShortText)
        return TolvFTools::PutLengthText(Block, List, Pos, Rec.Name, Capacity);
    return EncodeDataRec(Block, List, AtPos(Rec, Pos));
}

bool DecodeATField(const uint8_t* Block, int Capacity, int Received, QStringList& List, int Pos,
                   const TDataRec& Rec) {
    if (!Implemented(Rec, LastATKind)) return false;
    if (Rec.Kind != dkShortText) return DecodeShared(Block, Capacity, List, Pos, Rec);
    // Everything from Pos to the end of what arrived.
    const int end = std::min(Received, Capacity);
    // With 10 bytes received and Pos 3, the text is the 7 bytes from 3 to 9. When nothing arrived
    // at Pos the name still gets a line, with an empty value.
    if (Pos < 0 || Pos >= end)
        AddValueStr(List, Rec.Name, QString());
    else
        GetText(Block, List, Pos, Rec.Name, end - Pos);
    return true;
}

bool DecodePanelField(const uint8_t* Block, int Capacity, int Received, QStringList& List, int Pos,
                      const TDataRec& Rec) {
    if (!Implemented(Rec, LastPanelKind)) return false;
    if (Rec.Kind != dkShortText) return DecodeShared(Block, Capacity, List, Pos, Rec);
    TolvFTools::GetLengthText(Block, List, Pos, Rec.Name, std::min(Received, Capacity));
    return true;
}
