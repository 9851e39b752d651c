#pragma once
// What the QX417 program knows about its transmitter as data: the device record, counts,
// memory map, operations, the control-to-memory table, event definitions, choice lists and the
// default configuration.
#include "QX417BufDump.h"
#include "foundation/MAFTools.h"

#include "foundation/TFlagCollection.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

// ---- device record, counts, memory map, operations ------------------------------------------

extern const TDeviceRecord QX417Device;
extern const RDeviceCounts QX417Counts;
extern const RMemoryMap QX417MemoryMapDefs;

constexpr int QX417OpCount = 9;
extern const std::array<TCommOpRec, QX417OpCount> QX417Operations;
// Rows of the operation table used directly (they have no slot).
constexpr int OpRowGetVer = 0;
constexpr int OpRowRestart = 8;

// ---- control-to-memory table ----------------------------------------------------------------

constexpr int QX417DataRecCount = 1351;
// The 1351 rows in order of address; built once on first use.
const TDataRecs& QX417DataRecs();

// Rows of these names are kept by the phone book, not by a control of the editor.
bool IsPhoneBookRow(const QString& Name);

// ---- default configuration ------------------------------------------------------------------

// "name=value" lines separated by carriage returns: one line per table row, then "CACode" and
// "edConfigID".
QString QX417DefaultConfigText();
constexpr const char* QX417DefaultAccessCode = "D4B8";

// ---- choice lists ---------------------------------------------------------------------------

struct TChoiceItem {
    const char* Text; // UTF-8
    int Value;
};
using TChoiceList = QList<TChoiceItem>;

extern const TChoiceList PartitionChoices;
extern const TChoiceList InputFunctionChoices;
extern const TChoiceList OutputFunctionChoices;
extern const TChoiceList UserNotifyChoices;
extern const TChoiceList MonitoringNotifyChoices;
extern const TChoiceList UserSmsChoices;

// ---- events ---------------------------------------------------------------------------------

struct REventDef {
    int32_t Code;
    char Letters[6]; // source, configuration, partition, code, telephone; "-" shows nothing
    const char* Description;
};
constexpr int QX417EventDefCount = 64;
extern const std::array<REventDef, QX417EventDefCount> QX417EventDefs;
const REventDef* FindEventDef(int Code);

// The text that follows a user code number: the code's description when the editor holds the
// device's own unchanged configuration, else empty.
using TUserCodeDescFunc = std::function<QString(int Code)>;

constexpr int QX417EventSize = 29;
// The rows of one 29-byte event record: none for a hidden record, else one, or two for a
// processor reset.
QList<TEventRow> EventText(const uint8_t* Event, const TUserCodeDescFunc& UserCodeDesc);
// The number of a user code, followed by its description in quotation marks when there is one.
QString UserCodeText(int N, const TUserCodeDescFunc& UserCodeDesc);

// ---- phone book storage (its rules: the phone book and number lists) ------------------------

struct TPhoneEntry {
    bool Changed = false;
    QString Number;                    // at most 13 characters; empty: unused entry
    QString Description;               // at most 19 characters
    TFlagCollection MonitoringSet{67}; // list indexes of set 0
    TFlagCollection UserSet{67};       // list indexes of set 1
    TFlagCollection RightsSet{16};     // list indexes of set 2
};
constexpr int PhoneBookSize = 50;
// Entry e (1 to 50) is PhoneBook[e - 1].
extern std::array<TPhoneEntry, PhoneBookSize> PhoneBook;

// ---- start-up -------------------------------------------------------------------------------

// Copies the definitions into the program-wide variables and fills the factory-values list.
// Runs once before the program's main window exists; further calls do nothing.
// The QX417 dialect of the memory-access units.
void SetQX417Dialect();
void InitQX417Defs();
