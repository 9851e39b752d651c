#pragma once
// The QX-286 GSM transmitter as data: its AT operations, the groups that bind them into
// blocks, the data sets, the control-to-block map, the factory values and the field
// defaults, with the editor's feature word and event codes. Eight inputs; no GPRS, cipher,
// downloading, clock or arming data.
#include "devlib/ATFTools.h"

#include <array>
#include <cstdint>

namespace QX286Defs {

constexpr int OpCount = 21;
constexpr int GroupCount = 8;
constexpr int SetCount = 9;

extern const std::array<TCommOpRec, OpCount> CommOps;
extern const std::array<TDataGroup, GroupCount> DataGroups;

// Get time, set time, event count, last events, set access code (-1: none).
constexpr std::array<int32_t, 5> SpecialOps = {-1, -1, 19, 20, 17};

// The editor's feature word: pick-up times of inputs 1 to 7 editable, the arming kinds
// filtered; kinds fixed, no parametric line, no mains or missed-arming events.
constexpr uint8_t DeviceFeatures = 0x44;
// Arming, disarming, mains loss, mains return, battery fault, battery OK, missed arming; the
// last byte is read by no editor. The QX286 offers the two battery events only.
constexpr std::array<uint8_t, 8> TechnicalEventCodes = {93, 125, 94, 126, 95, 127, 92, 0x90};
// Input n (0-based): alarm 0x40 + n, restore 0x60 + n.
constexpr uint8_t InputAlarmCode(int Input) {
    return static_cast<uint8_t>(0x40 + Input);
}
constexpr uint8_t InputRestoreCode(int Input) {
    return static_cast<uint8_t>(0x60 + Input);
}
// The input kinds are the shared eight of sInputTypes ("24 godzinna" ... "uzbr./rozbr.
// poziomem"), value = position.

// The control-to-block map (159 rows) in table order.
TDataRecs DataRecs();
// The factory configuration (162 lines, its first one "cbUzyjZarvek=0", which no control
// bears); the access code and the PIN from the settings (ReadGsmSecrets).
QStringList FactoryLines();
// The field defaults (18 lines).
QStringList DefaultLines();
RTransmissionSets TransmissionSets();

// Fills the framework's tables, SpecialOps, FactoryValues and DefaultValues.
void BuildTables();

} // namespace QX286Defs
