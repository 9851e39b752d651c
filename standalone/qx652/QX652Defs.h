#pragma once
// What the QX652 program knows about its transmitter as data: the control-to-memory table,
// the factory configuration, the default field texts and the option lists of the editor's
// choice controls. The identity, counts, memory map and operations are in DeviceTables. The
// QX658 is the QX652 without the mains-supply reports: its definitions reuse these pieces.
#include "foundation/DataRec.h"
#include "standalone/common/DefsBuilder.h"

#include <QString>
#include <QStringList>

constexpr int QX652DataRecCount = 110;

// The 110 rows in table order.
const TDataRecs& QX652DataRecs();
// The rows both transmitters share, cmWeRR1 to edUser2IP (the first 82), then Tail's.
TDataRecs QX65xDataRecs(std::initializer_list<TRowFamily> Tail);

// The factory configuration: 105 lines, 100 without the mains reports (QX658). The access
// code and the cipher key come from TOLVERN.INI [QX-652] (or [QX-658]) FactoryAccessCode /
// FactoryCipherKey when given.
QStringList QX65xFactoryLines(const QString& AccessCode, const QString& CipherKey,
                              bool MainsReports);
constexpr const char* QX652FactoryAccessCode = "D4B8";
constexpr const char* QX652FactoryCipherKey = "9F3B6D1E8A4C7F25B0E9D3A61C8F4B72";
// The SMS centre a new configuration starts with.
constexpr const char* QX652FactorySMSCenter = "+48601000310";

// The default field texts: 14 lines, 12 without the mains reports.
QStringList QX65xDefaultLines(bool MainsReports);

// The option lists, the same in both programs, besides GsmReportModes and GprsReportModes
// (DefsBuilder.h); each item's value is what the device stores.
namespace QX652 {
extern const TDeviceOptions InputKinds;
extern const TDeviceOptions OutputFunctions;
extern const TDeviceOptions DiallerReportModesGsm;
extern const TDeviceOptions DiallerReportModesGprs;
} // namespace QX652

// FactoryValues from the tables and the settings file section Section ("QX-652").
QStringList QX65xSettingsFactoryLines(const QString& Section, bool MainsReports);

// The program's start-up: the device tables, DataRecs, FactoryValues and DefaultValues.
void InitQX652Defs();
