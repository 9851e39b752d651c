#pragma once
// What the QX391 program knows about its transmitter as data: the control-to-memory table,
// the factory configuration, the default field texts and the option lists of the editor's
// choice controls. The identity, counts, memory map and operations are in DeviceTables.
#include "foundation/DataRec.h"
#include "standalone/common/DefsBuilder.h"

#include <QString>
#include <QStringList>

constexpr int QX391DataRecCount = 799;

// The 799 rows in table order.
const TDataRecs& QX391DataRecs();

// The factory configuration: 241 "name=value" lines. The access code and the cipher key come
// from TOLVERN.INI [QX-391] FactoryAccessCode / FactoryCipherKey when given.
QStringList QX391FactoryLines(const QString& AccessCode, const QString& CipherKey);
constexpr const char* QX391FactoryAccessCode = "D4B8";
constexpr const char* QX391FactoryCipherKey = "9F3B6D1E8A4C7F25B0E9D3A61C8F4B72";
// The SMS centre a new configuration starts with.
constexpr const char* QX391FactorySMSCenter = "+48601000310";

// The 42 lines of the default field texts.
QStringList QX391DefaultLines();

// The option lists; each item's object is the value the device stores.
using TQX391Option = TDeviceOption;
using TQX391Options = TDeviceOptions;
extern const TQX391Options InputKinds;
extern const TQX391Options OutputFunctions;
// GsmReportModes and GprsReportModes: DefsBuilder.h.

// The program's start-up: the device tables, DataRecs, FactoryValues and DefaultValues.
void InitQX391Defs();
