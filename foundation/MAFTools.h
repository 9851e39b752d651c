#pragma once
// Tables and memory image of the memory-access programs (QX417 and the standalone programs):
// the device record, counts, memory map and operation table as the program holds them, what
// differs between the programs (the dialect), and the conversion between a configuration list
// and the device's 16 KB memory image with its hex text form.
//
// QX417's names are kept; beside each the name the standalone programs use:
//   DeviceRecord = DeviceIdentity, CommOpRecs = CommOps, FindOperation = OperationRow,
//   EventSize = EventRecordSize, EventsPerBlock = EventsPerRead, FirstAddress =
//   FirstConfigAddress, LastAddress = LastConfigAddress, OpSlots = OperationMap,
//   PutShortText/GetShortText = PutLengthText/GetLengthText, PutHexBlock/GetHexBlock =
//   PutHexBytes/GetHexBytesText, PutHexByte/PutHexWord/GetHexByte = PutHexByteAt/
//   PutHexWordAt/HexByteAt.
#include "foundation/DataRec.h"
#include "platform/ShortString.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>

// ---- records --------------------------------------------------------------------------------

#pragma pack(push, 1)
// The device record: the layout of a device library's description record (272 bytes).
struct TDeviceRecord {
    uint16_t DeviceCode;
    TShortString Name;
    uint16_t Reserved1;
    uint32_t Capabilities;
    uint32_t ProtocolMask;
    uint32_t Reserved2;
};
#pragma pack(pop)
static_assert(sizeof(TDeviceRecord) == 272);
static_assert(offsetof(TDeviceRecord, Capabilities) == 260);
static_assert(offsetof(TDeviceRecord, ProtocolMask) == 264);

constexpr uint32_t CAP_CLOCK = 0x02;
constexpr uint32_t CAP_EVENTS = 0x04;
constexpr uint32_t CAP_REMOTE_HOST = 0x08;
constexpr uint32_t CAP_TCP_CHOICE = 0x10;
constexpr uint32_t CAP_CIPHER = 0x20;

struct RDeviceCounts {
    int32_t Inputs;
    int32_t Outputs;
    int32_t PhoneSlots;
    int32_t Reserved;
    int32_t FeatureFlags;
};

// One row of an event list (the fields of the event list's data set).
struct TEventRow {
    QString DataCzas, Opis, Partycja, Zrodlo, Konfiguracja, Kod, NrTel, ID, Status, Kategoria;
};

// QX417: turns one event record into event-list rows; the editor's routine and its object.
using TEventTextFunc = void (*)(void* Data, QList<TEventRow>* Rows, const uint8_t* Event,
                                bool HasClock, int32_t Flags);
// Standalone programs: the display text of one stored event (Zero is always 0).
using TEventDescFunc = void (*)(const uint8_t* Event, int32_t Zero, bool HasClock, QString& Text);

// Operation slots of the memory map, in the order of OpSlots.
enum TOpSlot : int { osGetTime, osSetTime, osGetEvCnt, osGetEvent, osGet, osSet, osGetStatus };
constexpr int OpSlotCount = 7;

struct RMemoryMap {
    int32_t EventSize;
    int32_t EventsPerBlock;
    int32_t EventCapacity;
    int32_t BlockSize;
    uint16_t AccessCodeAddress;
    uint16_t ConfigIdAddress;
    uint16_t ConfigIdLength;
    uint16_t FirstAddress;
    uint16_t LastAddress; // inclusive
    TEventTextFunc EventTextFunc;
    void* EventTextData;
    int32_t OpSlots[OpSlotCount]; // row of the operation table per slot; -1: the device lacks it
    TEventDescFunc EventDescFunc; // the standalone programs' event text (EventTextFunc there)
};

struct TCommOpRec {
    const char* Name;
    const char* Cmd; // two hex digits
    uint16_t AnsLen; // answer characters; 0: given by the caller
    const char* Resp;
    int32_t Flags;
    int32_t CmpLen;          // -1: none
    const char* Description; // UTF-8
};

// ---- what differs between the programs ----------------------------------------------------

enum class TNetLogStyle {
    QX417,      // TCP/UDP, host, remote port, local port, time-out
    Standalone, // host, TCP or UDP with the remote port, local port, time-out
};

struct TMAFDialect {
    int GetLengthDigits = 2;          // hex digits of a read's length field (QX417: 4)
    bool SkipEmptyWriteBlocks = true; // a write block past the image's end sends nothing
    TNetLogStyle NetLog = TNetLogStyle::Standalone;
    bool BreakWithCancel = true;   // the break question offers Cancel besides Yes and No
    bool StatusShowsWindow = true; // a status line shows the hidden window
    // Receives every image text made or decoded (QX417: its Buf.txt line); empty: none.
    std::function<void(const QString& Text)> DumpBuffer;
};
// The program's dialect; its device definitions set it at start-up.
TMAFDialect& MAFDialect();

// ---- program-wide variables (filled once at start-up by the device definitions) -------------

extern TDeviceRecord DeviceRecord;
extern RDeviceCounts DeviceCounts;
extern RMemoryMap MemoryMap;
extern TDataRecs DataRecs; // the device's control-to-memory table
extern QList<TCommOpRec> CommOpRecs;

// The first row named Name (letter case ignored), or none.
const TDataRec* FindDataRec(const TDataRecs& Recs, const QString& Name);

// Whether the row of DataRecs named Name holds Value (FieldHoldsNumber); no such row: it does.
bool DataRecHolds(const QString& Name, int64_t Value);

// The row of the operation table for Slot; False (Row = -1) when the slot is outside 0 to 6 or
// the device lacks the operation.
bool FindOperation(int Slot, int& Row);

// ---- memory image ---------------------------------------------------------------------------

constexpr int ImageSize = 16384; // 0x4000 bytes, byte n = device memory address n

// Encodes every row of Recs into Image (ImageSize bytes, which the caller zeroes); returns the
// data end, the highest position the encoders returned. Writes no Buf.txt line.
int EncodeImage(const TDataRecs& Recs, const QStringList& List, uint8_t* Image);
// Encodes every row of DataRecs into a fresh image; Text := hex text of addresses 0 to data
// end - 1, where data end is the highest position the encoders returned. Dumps the text.
void ListToImage(const QStringList& List, QString& Text);
void ListToImage(const TDataRecs& Recs, const QStringList& List, QString& Text);
// Dumps Text, decodes it and appends one line per row whose address lies inside
// the decoded length, in table order.
void ImageToList(QStringList& List, const QString& Text);
void ImageToList(const TDataRecs& Recs, QStringList& List, const QString& Text);
// Appends the line of one row.
void DecodeField(QStringList& List, const uint8_t* Image, const TDataRec& Rec);

// Kind 7: a length byte and the text. FieldSize is the field's size in bytes (Param2): at most
// FieldSize - 1 characters are stored or read, so a text never reaches into the next field.
int PutShortText(uint8_t* Image, const QStringList& List, int Pos, const QString& Name,
                 int FieldSize);
void GetShortText(const uint8_t* Image, QStringList& List, int Pos, const QString& Name,
                  int FieldSize);
// Kind 17: Count bytes from their hex text, first byte first.
int PutHexBlock(uint8_t* Image, const QStringList& List, int Pos, const QString& Name, int Count);
void GetHexBlock(const uint8_t* Image, QStringList& List, int Pos, const QString& Name, int Count);

// ---- hex image text -------------------------------------------------------------------------

void PutHexByte(QString& Text, int Index, uint8_t Value);
void PutHexWord(QString& Text, int Index, uint16_t Value);
// 0 when the two characters are not hex digits or lie beyond the text.
uint8_t GetHexByte(const QString& Text, int Index);
// Text := hex of the first Count bytes; with Dest the whole image is copied to it as well.
void ImageToHex(const uint8_t* Image, QString& Text, uint16_t Count, uint8_t* Dest = nullptr);
// Length := Text length div 2 (at most 65535); with Source, Dest first gets a copy of it; then
// the first min(Length, 16384) bytes of Dest are set from Text.
void HexToImage(const QString& Text, uint8_t* Dest, uint16_t& Length,
                const uint8_t* Source = nullptr);
