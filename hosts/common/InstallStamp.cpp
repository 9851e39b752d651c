/*
 * Turns a typed text into a 16-bit code, stores it in a program file behind a marker and can read
 * it back, and derives a file's write time from its creation time and the same code. Writing and
 * reading share one search that accepts a file only with a single marker, so a second copy of
 * those bytes makes both refuse.
 */
#include "hosts/common/InstallStamp.h"

#include "foundation/mSimples.h"

#include <QByteArray>
#include <QFile>

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace Hosts {

namespace {

constexpr int MarkerSize = 16;

// The marker, then the code. Kept in the program file even though nothing refers to it.
[[gnu::used]] const unsigned char InstallStampBlock[MarkerSize + 2] = {
    0xC3, 0x5A, 'T', 'v', 'S', 't', 'a', 'm', 'p', 0xA5, 0x3C, 0x96, 0x69, 0x0F, 0xF0, 0x7E, 0, 0};

// The marker as read from the block, so that the program holds it only once.
QByteArray Marker() {
    const unsigned char* block = InstallStampBlock;
    // The empty asm hides the pointer's origin from the compiler, which therefore cannot build the
    // marker from constants and leave a second copy in the program.
    asm volatile("" : "+r"(block));
    return QByteArray(reinterpret_cast<const char*>(block), MarkerSize);
}

// The offset of the code in Data, or -1 without exactly one marker.
qsizetype CodeOffset(const QByteArray& Data) {
    const QByteArray marker = Marker();
    const qsizetype at = Data.indexOf(marker);
    // The last test wants room for the two code bytes: a marker at 100 needs a file of at least
    // 118 bytes.
    if (at < 0 || Data.indexOf(marker, at + 1) >= 0 || at + MarkerSize + 2 > Data.size()) return -1;
    return at + MarkerSize;
}

// Seconds between 1601-01-01 and 1970-01-01.
constexpr int64_t EpochShift = 11'644'473'600;

int64_t FromTimestamp(const struct statx_timestamp& Time) {
    return (Time.tv_sec + EpochShift) * InstallTimeUnit + Time.tv_nsec / 100;
}

} // namespace

uint16_t InstallCodeOf(const QString& Text) {
    const auto signature = static_cast<uint32_t>(StrSignature(Text));
    // A signature of 0x12345678 gives 0x5678 ^ 0x1234 = 0x444C. A result of 0 is replaced, since 0
    // stands for a program without a stamp.
    const auto code = static_cast<uint16_t>((signature & 0xFFFF) ^ (signature >> 16));
    return code != 0 ? code : InstallCodeSubstitute;
}

bool WriteInstallStamp(const QString& FileName, uint16_t Code) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadWrite)) return false;
    const qsizetype at = CodeOffset(file.readAll());
    if (at < 0) return false;
    const char bytes[2] = {static_cast<char>(Code & 0xFF), static_cast<char>(Code >> 8)};
    // readAll has moved the position to the end, hence the seek. The flush brings a write error
    // into the result.
    return file.seek(at) && file.write(bytes, 2) == 2 && file.flush();
}

std::optional<uint16_t> ReadInstallStamp(const QString& FileName) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray data = file.readAll();
    const qsizetype at = CodeOffset(data);
    if (at < 0) return std::nullopt;
    // The casts to uint8_t keep bytes above 0x7F from being sign-extended: A5 5A reads as 0x5AA5.
    return static_cast<uint16_t>(static_cast<uint8_t>(data[at]) | static_cast<uint8_t>(data[at + 1])
                                                                      << 8);
}

int64_t StampedWriteTime(int64_t Created, uint16_t Code) {
    // The division drops the fraction of a second. Created at 1000 s with code 3 gives (1000 - 3)
    // ^ 3 = 998 s.
    const int64_t units = ((Created / InstallTimeUnit) - Code) ^ Code;
    return units * InstallTimeUnit;
}

bool StampFileTime(const QString& FileName, uint16_t Code) {
    const QByteArray path = QFile::encodeName(FileName);
    struct statx info {};
    if (statx(AT_FDCWD, path.constData(), 0, STATX_BTIME | STATX_CTIME, &info) != 0) return false;
    const int64_t created = (info.stx_mask & STATX_BTIME) != 0 ? FromTimestamp(info.stx_btime)
                                                               : FromTimestamp(info.stx_ctime);
    const int64_t written = StampedWriteTime(created, Code);
    struct timespec times[2] = {};
    // The access time stays as it is; only the second entry is set.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(written / InstallTimeUnit - EpochShift);
    times[1].tv_nsec = static_cast<long>(written % InstallTimeUnit) * 100;
    return utimensat(AT_FDCWD, path.constData(), times, 0) == 0;
}

} // namespace Hosts
