#pragma once
// What the QX273 program knows about its transmitter as data: the control-to-memory table,
// the factory configuration, the default field texts and the three memory maps of its
// firmware versions. The identity, counts, operations and the map installed at start are in
// DeviceTables; the reaction lists are GsmReportModes and GprsReportModes (DefsBuilder.h).
#include "foundation/DataRec.h"
#include "foundation/MAFTools.h"

#include <QString>
#include <QStringList>

constexpr int QX273DataRecCount = 218;

// The 218 rows in table order.
const TDataRecs& QX273DataRecs();

// The factory configuration: 148 lines. The access code and the cipher key come from
// TOLVERN.INI [QX-273] FactoryAccessCode / FactoryCipherKey when given.
QStringList QX273FactoryLines(const QString& AccessCode, const QString& CipherKey);
constexpr const char* QX273FactoryAccessCode = "D4B8";
constexpr const char* QX273FactoryCipherKey = "9F3B6D1E8A4C7F25B0E9D3A61C8F4B72";
constexpr const char* QX273FactorySMSCenter = "+48601000310";

// The 19 lines of the default field texts.
QStringList QX273DefaultLines();

// The memory map of a firmware version (characters 3 to 6 of the version text, compared as
// text): A below "0206", B below "0208", C from "0208" on.
enum class TQX273Map { A, B, C };
TQX273Map QX273MapOf(const QString& Firmware);
RMemoryMap QX273MemoryMap(TQX273Map Map);
// Characters 3 to 6 of the device's version text.
QString QX273Firmware(const QString& Version);

// The program's start-up: the device tables (map A), DataRecs, FactoryValues and
// DefaultValues.
void InitQX273Defs();
