#pragma once
// The host's library scans at start-up: the device libraries of its interface in the devices
// folder and the interface-3 protocol libraries in the protocols folder. A scan only probes:
// every file is loaded by its absolute path, asked for its identity and description, and
// unloaded again. Both lists live until the program ends.
#include "foundation/LibIface.h"
#include "hosts/common/LibIface.h"

#include <QString>

#include <vector>

namespace Hosts {

// The found device libraries in probe (file-name) order; a device index is a position here.
extern std::vector<RDevLibraryInfo2> DevLibraries;
// The found protocol libraries, highest priority first.
extern std::vector<RProtLibraryInfo2> ProtLibraries;

// Probe for the protocol scan: true when FileName is a protocol library of interface 3 with a
// description; Entry then holds it (the file name is left to the caller). Entry is zeroed
// first; nothing stays loaded.
bool ReadProtLibraryInfo(const QString& FileName, RProtLibraryInfo2& Entry);

// Fills DevLibraries from the devices folder. False (after the error box) when two libraries
// describe one device code or none was found.
bool ScanDevLibraries();
// Fills ProtLibraries from the protocols folder and sorts it. False (after the error box) when
// two libraries describe one protocol id (the list then stays unsorted) or none was found.
bool ScanProtLibraries();

// The device index of the bound device library, -1 until the main window binds one.
int CurrentDevice();
void SetCurrentDevice(int Index);

// The first entry with this device code / protocol id, -1 when none.
int IndexOfDevLibrary(uint16_t Code);
int IndexOfProtLibrary(uint16_t Id);

} // namespace Hosts
