/*
 * Converts between Unix seconds, file times and day-based doubles, with the file time as the
 * common middle form and whole milliseconds as the finest step of the Unix conversions. The
 * functions hold no state and can be called in any order.
 */
#include "DatesTimes.h"

#include <QDateTime>

#include <cmath>

namespace {
constexpr uint64_t kUnixEpochFileTime = 116444736000000000ULL;
constexpr double kFileTimePerDay = 864000000000.0;
constexpr double kFileTimeEpochDays = 109205.0; // 1601-01-01 to 1899-12-30
constexpr int64_t kMsPerDay = 86400000;
} // namespace

const std::array<QString, 7> DayAbbreviations = {
    QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
    QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")};

TDateTime FileTimeToDateTime(uint64_t FileTime) {
    return static_cast<double>(FileTime) / kFileTimePerDay - kFileTimeEpochDays;
}

TDateTime NowUTC() {
    const int64_t ms = QDateTime::currentMSecsSinceEpoch();
    return FileTimeToDateTime(kUnixEpochFileTime + static_cast<uint64_t>(ms) * 10000);
}

uint64_t UnixToFileTime(uint32_t Seconds) {
    return static_cast<uint64_t>(Seconds) * 10000000ULL + kUnixEpochFileTime;
}

int32_t FileTimeToUnix(uint64_t FileTime) {
    // The subtraction below is unsigned, so an earlier time would wrap to a huge count and come
    // out as the upper limit.
    if (FileTime < kUnixEpochFileTime) return 0;
    const uint64_t seconds = (FileTime - kUnixEpochFileTime) / 10000000ULL;
    return seconds > 2147483647ULL ? 2147483647 : static_cast<int32_t>(seconds);
}

// For Seconds = 86400 the millisecond count is 11644560000000, which splits into 134775 days and
// no rest; less 109205 this gives 25570.0.
TDateTime UnixToDateTime(uint32_t Seconds) {
    // The system-time record holds whole milliseconds: split days and time exactly.
    const int64_t ms = (static_cast<int64_t>(UnixToFileTime(Seconds)) / 10000);
    const int64_t days = ms / kMsPerDay;
    const int64_t rest = ms % kMsPerDay;
    return static_cast<double>(days) - kFileTimeEpochDays +
           static_cast<double>(rest) / static_cast<double>(kMsPerDay);
}

int32_t DateTimeToUnix(TDateTime Value) {
    // Days and milliseconds of the day, rounded to the millisecond as the record holds them.
    const double sinceFileEpoch = Value + kFileTimeEpochDays;
    if (sinceFileEpoch < 0) return 0;
    const double wholeDays = std::floor(sinceFileEpoch);
    // FileTimeToUnix truncates, so without rounding a fraction stored slightly below a full second
    // would lose that second. A fraction that rounds up to 86400000 carries into the next day.
    const int64_t ms = static_cast<int64_t>(wholeDays) * kMsPerDay +
                       std::llround((sinceFileEpoch - wholeDays) * kMsPerDay);
    return FileTimeToUnix(static_cast<uint64_t>(ms) * 10000ULL);
}
