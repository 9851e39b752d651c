#pragma once
// The AT family's event records as text and the hex-text helpers of its payloads.
#include <QString>
#include <QStringList>

#include "PATDefs.h"
#include "foundation/DataRec.h"

#include <array>
#include <cstdint>
#include <vector>

// One transferable group of an AT device: its write and read operations (indices of the
// operation table; WriteOp -1: never written) and the minimum block length (0: none).
struct TDataGroup {
    int32_t WriteOp;
    int32_t ReadOp;
    uint32_t BlockLength;
};

// One data set of a device: a single bit of the 16-bit data-set mask and its caption.
struct RTransmissionSet {
    uint32_t Bit;
    QString Caption;
};

using TDataGroups = std::vector<TDataGroup>;
using RTransmissionSets = std::vector<RTransmissionSet>;
using TCommOpRecs = std::vector<TCommOpRec>;

namespace ATFTools {

// The device tables, filled by the definitions' BuildDeviceTables (which replaces them) and
// emptied when the library ends.
extern TDataRecs DataRecs;
extern TDataGroups DataGroups;
extern RTransmissionSets TransmissionSets;
extern TCommOpRecs CommOps;
// Empties the four tables and sets every special operation to none.
void ClearDeviceTables();

// The event names, index = code (0 to 49), with their leading tabs.
const QStringList& ATEventNames();

// The name of codes 1 to 49; any other code: "Zdarzenie", a blank and the code.
QString ATEventName(int Code);
// One event record (8 bytes: code, parameter, six time bytes) as one line of the event list;
// the time stamp only when the device has a clock (WithTime).
QString DecodeATEvent(const uint8_t* Record, bool WithTime);
QString ATLineEventText(int Value);
QString GsmLineText(int Value);
// "linia <high nibble>, kod <low nibble>", the low nibble 15 as "16-24".
QString LineCodeText(int Value);
// 0 "CLIP", 1 "SMS", 2 "GPRS", else empty.
QString ReportPathText(int Value);
// The six time bytes as "20YY-MM-DD hh:mm:ss".
QString EventDateTimeText(const uint8_t* Bytes);

// Two upper-case hex digits of Value at byte Index of a hex text (characters 2·Index and
// 2·Index+1, 0-based); a shorter text is lengthened with "0".
void PutHexByteAt(QString& Text, int Index, int Value);
// Four hex digits of the 16-bit Value, most significant first, from byte Index.
void PutHexWordAt(QString& Text, int Index, int Value);
// The hex byte at Index; 0 when the two characters are missing or no hex number.
int GetHexByteAt(const QString& Text, int Index);

// The payload text of operation Op for the first Len bytes of Block: the sub-number as two hex
// digits when Op is indexed, then the bytes as hex (binary operations) or as characters.
void EncodeATPayload(const uint8_t* Block, QString& Text, const TCommOpRec& Op, int Len);
// The block of a payload text and its length; never more than Capacity bytes are written.
void DecodeATPayload(const QString& Text, uint8_t* Block, int Capacity, const TCommOpRec& Op,
                     int& Len);

// One page of the event answer of Op decoded into a block of Capacity bytes: a three-byte
// header whose third byte counts the records, then 8-byte records. One line per record, no
// more than the page claims and than arrived.
QStringList DecodeATEventPage(const QString& Answer, const TCommOpRec& Op, int Capacity,
                              bool WithTime);
// The event count of its answer: two hex bytes, most significant first.
uint16_t ATEventCount(const QString& Answer);

// The device's special operations as indices of its operation table, -1 for none: read the
// clock, set the clock, read the event count, read the last events, set the access code.
enum TSpecialOp { soGetTime, soSetTime, soEventCount, soLastEvents, soSetAccessCode };
extern std::array<int32_t, 5> SpecialOps;
// The operation index of Slot; false when the device has no such operation.
bool GetSpecialOp(int Slot, int32_t& OpIndex);

} // namespace ATFTools
