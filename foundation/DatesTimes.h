#pragma once
// Conversions between Windows file times (100 ns since 1601), Unix seconds and date-time
// values (days since 1899-12-30, the time as fraction), all in UTC.
#include <QString>

#include <array>
#include <cstdint>

using TDateTime = double;

// "Sun" to "Sat", Sunday first.
extern const std::array<QString, 7> DayAbbreviations;

TDateTime FileTimeToDateTime(uint64_t FileTime);
TDateTime NowUTC();
uint64_t UnixToFileTime(uint32_t Seconds);
// 0 for times before 1970, 2147483647 for results beyond a signed 32-bit number.
int32_t FileTimeToUnix(uint64_t FileTime);
// Through a file time, to the millisecond, without a time-zone conversion.
TDateTime UnixToDateTime(uint32_t Seconds);
int32_t DateTimeToUnix(TDateTime Value);
