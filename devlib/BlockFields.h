#pragma once
// The value kinds of the AT and panel blocks: one TDataRec at a position of a block, moved
// between the configuration list and the block by the foundation's codecs (ModCodecs) and
// the family's own text kind 7. The transmission windows give the position (the row's
// Address, one further on when the group has a sub-number), the block's capacity and, when
// decoding, how many bytes of the block arrived.
#include "foundation/DataRec.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The largest kind of each family's table; a row of a larger kind shows the error box
// "Opcja niezaimplementowana" and is skipped.
constexpr uint8_t LastATKind = 16;
constexpr uint8_t LastPanelKind = 12;

// Encodes Rec at Pos of Block: the position after the value (never past Capacity), or -1
// when the row is skipped (a kind without a codec, or a field that does not fit the block).
int EncodeATField(uint8_t* Block, int Capacity, const QStringList& List, int Pos,
                  const TDataRec& Rec);
int EncodePanelField(uint8_t* Block, int Capacity, const QStringList& List, int Pos,
                     const TDataRec& Rec);

// Decodes Rec at Pos of Block into one line of List; false when the row is skipped. Received
// is the block length that arrived: the texts of kind 7 never read beyond it (fixed-width
// kinds read their width from the block as it stands).
bool DecodeATField(const uint8_t* Block, int Capacity, int Received, QStringList& List, int Pos,
                   const TDataRec& Rec);
bool DecodePanelField(const uint8_t* Block, int Capacity, int Received, QStringList& List, int Pos,
                      const TDataRec& Rec);

// Bytes a field of Rec's kind takes in a block; -1 for kind 7, whose length is its text's.
int FieldWidth(const TDataRec& Rec);

namespace ATFTools {
// AT kind 7: the value's characters (Windows-1250) as they stand, as many as the block holds
// from Pos; returns the position after them.
int PutRawText(uint8_t* Block, int Capacity, const QStringList& List, int Pos, const QString& Name);
} // namespace ATFTools
