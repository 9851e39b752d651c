#pragma once
// The value codecs between a configuration list and a device memory image (or a data block).
// Every encoder PutX(Image, List, Pos, Name, ...) reads the value of Name and returns the image
// position just after what it wrote; every decoder GetX(Image, List, Pos, Name, ...) reads the
// image and appends one line to List. Texts in the image are Windows-1250. The caller's image
// must hold every field of its table (at least 16 KB for a whole memory image).
#include "DataRec.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

int PutWordLE(uint8_t* Image, int Pos, uint32_t Value);
uint16_t GetWordLE(const uint8_t* Image, int Pos);

// Count low bits of Value at Shift; the byte's other bits kept; Count 0 (or a Shift outside
// 0..31) writes nothing.
int SetBitField(uint8_t* Image, int Pos, int Shift, uint32_t Value, int Count);
// (byte shr Shift) and the mask of Count bits; Count 0 gives the shifted byte unmasked; a
// Shift outside 0..31 gives 0.
uint32_t ExtractBits(const uint8_t* Image, int Pos, int Shift, int Count);

// Upper-case hex of at least Digits digits.
QString IntToHexPadded(int64_t Value, int Digits);
// "aaa.bbb.ccc.ddd", most significant byte first, three digits each.
QString IPToText(uint32_t Value);
// The first up to four characters (Windows-1250) as the bytes of a number, first lowest.
uint32_t StrToRawInt(const QString& Text);

// Whether a number field of Rec's kind holds Value: a bit 0 to 1, a bit field its Param2 bits,
// a byte, a word, a word less one 0 to 65536 (0 goes in as the word's 0xFFFF, as the defaults
// have it), the hours of a word 0 to 1091 and its minutes 0 to 59, a decimal text or BCD
// number its Param2 digits. A field of another kind holds any value.
bool FieldHoldsNumber(const TDataRec& Rec, int64_t Value);

int PutBit(uint8_t* Image, const QStringList& List, int Pos, const QString& Name, int Bit);
void GetBit(const uint8_t* Image, QStringList& List, int Pos, const QString& Name, int Bit);
int PutBitField(uint8_t* Image, const QStringList& List, int Pos, const QString& Name, int Count,
                int Shift);
void GetBitField(const uint8_t* Image, QStringList& List, int Pos, const QString& Name, int Count,
                 int Shift);
int PutByte(uint8_t* Image, const QStringList& List, int Pos, const QString& Name);
void GetByte(const uint8_t* Image, QStringList& List, int Pos, const QString& Name);
int PutWord(uint8_t* Image, const QStringList& List, int Pos, const QString& Name);
void GetWord(const uint8_t* Image, QStringList& List, int Pos, const QString& Name);
int PutWordMinus1(uint8_t* Image, const QStringList& List, int Pos, const QString& Name);
void GetWordPlus1(const uint8_t* Image, QStringList& List, int Pos, const QString& Name);

int PutHoursOfWord(uint8_t* Image, const QStringList& List, int Pos, const QString& Name);
int PutMinutesOfWord(uint8_t* Image, const QStringList& List, int Pos, const QString& Name);
void GetHoursOfWord(const uint8_t* Image, QStringList& List, int Pos, const QString& Name);
void GetMinutesOfWord(const uint8_t* Image, QStringList& List, int Pos, const QString& Name);

int PutPaddedText(uint8_t* Image, const QStringList& List, int Pos, const QString& Name, int Fill,
                  int Len);
int PutPaddedTextDef(uint8_t* Image, const QStringList& List, int Pos, const QString& Name,
                     const QString& DefaultText, int Fill, int Len);
void GetText(const uint8_t* Image, QStringList& List, int Pos, const QString& Name, int Len);
void GetTextOrEmpty(const uint8_t* Image, QStringList& List, int Pos, const QString& Name,
                    const QString& UnsetText, int Len);

int PutBCDText(uint8_t* Image, const QStringList& List, int Pos, const QString& Name, int Fill,
               int Len);
void GetHexBytes(const uint8_t* Image, QStringList& List, int Pos, const QString& Name, int Len);
int PutBCD(uint8_t* Image, const QStringList& List, int Pos, const QString& Name, int Len);
void GetBCD(const uint8_t* Image, QStringList& List, int Pos, const QString& Name, int Len);

int PutDecimalText(uint8_t* Image, const QStringList& List, int Pos, const QString& Name, int Len);
void GetDecimalText(const uint8_t* Image, QStringList& List, int Pos, const QString& Name, int Len);
int PutHexText(uint8_t* Image, const QStringList& List, int Pos, const QString& Name, int Len);
void GetHexText(const uint8_t* Image, QStringList& List, int Pos, const QString& Name, int Len);
int PutIPText(uint8_t* Image, const QStringList& List, int Pos, const QString& Name);
void GetIPText(const uint8_t* Image, QStringList& List, int Pos, const QString& Name);

// dd:hh:mm as minutes, bytes swapped, in four hex characters. A name missing from the list
// counts as zero; a present value shorter than seven characters or with non-digit parts
// raises EConvertError.
int PutDHMHex(uint8_t* Image, const QStringList& List, int Pos, const QString& Name);
void GetDHMHex(const uint8_t* Image, QStringList& List, int Pos, const QString& Name);
// hh:mm:ss as seconds in a little-endian word; missing name and bad values as PutDHMHex.
int PutHMSWord(uint8_t* Image, const QStringList& List, int Pos, const QString& Name);
void GetHMSWord(const uint8_t* Image, QStringList& List, int Pos, const QString& Name);

// One row of the memory-access family with the codecs above: the position after the value, or
// -1 when this unit has no codec for the kind (7, 17, 11 and unknown kinds).
int EncodeDataRec(uint8_t* Image, const QStringList& List, const TDataRec& Rec);
bool DecodeDataRec(const uint8_t* Image, QStringList& List, const TDataRec& Rec);

// Codecs for kinds that a program adds (its short texts, hex blocks): -1 / false when the
// kind is not theirs either.
using TRowEncoder = std::function<int(uint8_t*, const QStringList&, const TDataRec&)>;
using TRowDecoder = std::function<bool(const uint8_t*, QStringList&, const TDataRec&)>;

// The walk over a table: every row in order; a row without a codec shows the error box
// "Opcja niezaimplementowana" and the walk goes on. Returns the data end (the largest
// position returned). A conversion error stops the walk with EConvertError.
int EncodeDataRecs(uint8_t* Image, const QStringList& List, const TDataRecs& Recs,
                   const TRowEncoder& Extra = {});
void DecodeDataRecs(const uint8_t* Image, QStringList& List, const TDataRecs& Recs,
                    const TRowDecoder& Extra = {});
