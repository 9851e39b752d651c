#pragma once
// The installation stamp: a block in the hosts' read-only data, a marker followed by the
// installation code (16 bits, low byte first, 0 in a build). The installer patches the block
// of the copied program and derives the copy's last-write time from its birth time and the
// code. Nothing reads the stamp back at start-up: every program runs with the code 0.
#include <QString>

#include <cstdint>
#include <optional>

namespace Hosts {

// The code of a typed text: the low half of its signature XOR the high half; equal halves
// give InstallCodeSubstitute.
constexpr uint16_t InstallCodeSubstitute = 0x5AA5;
uint16_t InstallCodeOf(const QString& Text);

// Writes Code right after the marker. False when the marker is missing or occurs more than
// once, or the file cannot be written.
bool WriteInstallStamp(const QString& FileName, uint16_t Code);
// The code after the one marker of FileName; empty without exactly one marker.
std::optional<uint16_t> ReadInstallStamp(const QString& FileName);

// Times in 100-ns units since 1601-01-01 UTC; the stamp's unit is one second.
constexpr int64_t InstallTimeUnit = 10'000'000;
int64_t StampedWriteTime(int64_t Created, uint16_t Code);
// Sets the last-write time of FileName from its birth time (its change time where the file
// system keeps no birth time) and Code. False when a time cannot be read or set.
bool StampFileTime(const QString& FileName, uint16_t Code);

} // namespace Hosts
