#pragma once
// The pieces the programs' device definitions are written with: control-to-memory rows as
// numbered families, factory and default lines as keys with member counts, and the items of
// the option lists.
#include "foundation/DataRec.h"

#include <QList>
#include <QStringList>

#include <initializer_list>

// One row or one numbered family: member N lies at Address + (N - First) * Step.
struct TRowFamily {
    const char* Key; // row name, or the text the member number is appended to
    int First;       // members First to Last; 0: one row named Key
    int Last;
    uint8_t Kind;
    uint16_t Address; // of member First
    uint16_t Step;
    uint16_t Param1;
    uint16_t Param2;
};

// First of a single row.
constexpr int OneRow = 0;

// The rows of Families, entry by entry in this order.
TDataRecs BuildDataRecs(std::initializer_list<TRowFamily> Families);

// A factory or default value: a key with a count gives members 1 to Count, each with Value.
struct TFactoryValue {
    const char* Key;
    int Count;         // 0: the key alone
    const char* Value; // UTF-8
};

void AddFactoryValues(QStringList& Lines, std::initializer_list<TFactoryValue> Values);

// An item of an option list; the value is what the device stores.
struct TDeviceOption {
    const char* Text; // UTF-8
    int Value;
};
using TDeviceOptions = QList<TDeviceOption>;

// The reaction lists of the four programs: low three bits the telephone path (1 CLIP,
// 2 CLIP+SMS, 3 CLIP/SMS, 4 SMS), plus 8 for "GPRS+" and 16 for "GPRS/" ("Tylko GPRS" alone).
extern const TDeviceOptions GsmReportModes;
extern const TDeviceOptions GprsReportModes;
