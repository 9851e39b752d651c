/*
 * Probes the library files of two folders at start-up and fills the two lists that the rest of the
 * host indexes into. Each scan empties its list, walks the file names, skips a file whose probe
 * fails and stops with an error box at a second library for the same code or id. A scan that finds
 * nothing fails as well. The index of the bound device is a position in DevLibraries, so it loses
 * its meaning when that list is filled again.
 */
#include "hosts/common/HostScans.h"

#include "foundation/Folders.h"
#include "foundation/Misc.h"
#include "foundation/ProtIface45.h"
#include "foundation/ProtTools.h"
#include "foundation/mSimples.h"
#include "platform/Win1250.h"

#include <QDir>

#include <cstring>

namespace Hosts {

std::vector<RDevLibraryInfo2> DevLibraries;
std::vector<RProtLibraryInfo2> ProtLibraries;

namespace {

int g_currentDevice = -1;

const char* const DuplicateDevice =
    "Urządzenie zostało zdefiniowane w więcej niż jednej bibliotece.\r\"@\" z biblioteki \"@\" "
    "oraz \"@\" z biblioteki \"@\" opisują to samo urządzenie.";
const char* const NoDevices = "Nie znaleziono bibliotek obsługi urządzeń.";
const char* const DuplicateProtocol =
    "Protokół został zdefiniowany w więcej niż jednej bibliotece.\rBiblioteka \"@\" oraz "
    "biblioteka \"@\" opisują ten sam protokół.";
const char* const NoProtocols = "Nie znaleziono bibliotek obsługi transmisji.";

QString DeviceName(const TDevLibraryInfo& Info) {
    return FromWin1250(GetShortString(Info.Name));
}

} // namespace

bool ReadProtLibraryInfo(const QString& FileName, RProtLibraryInfo2& Entry) {
    Entry = RProtLibraryInfo2{};
    // The foundation's probe zeroes its buffer and wants both exports.
    RProtLibraryInfo info;
    uint32_t version = 3;
    // The leading :: names the foundation's probe with three arguments, not this function.
    if (!::ReadProtLibraryInfo(FileName, info, version)) return false;
    Entry.ProtocolId = info.ProtocolId;
    Entry.Name = info.Name;
    Entry.Transport = info.Transport;
    Entry.Priority = info.Priority;
    return true;
}

bool ScanDevLibraries() {
    DevLibraries.clear();
    const QString folder = DevicesFolder();
    for (const QString& name : ListProtLibraryFiles(folder)) {
        TDevLibraryInfo info;
        // A file that fails the probe is passed over without a message; the user hears of it only
        // when the list ends up empty.
        if (!ReadDevLibraryInfo(QDir(folder).filePath(name), info)) continue;
        // Looked up before the push, so a hit is a library found earlier: its name and file come
        // first in the message, the new ones second.
        const int known = IndexOfDevLibrary(info.DeviceCode);
        if (known >= 0) {
            const RDevLibraryInfo2& first = DevLibraries[static_cast<size_t>(known)];
            ShowError(FormatAt(QString::fromUtf8(DuplicateDevice),
                               {DeviceName(first.Info), first.FileName, DeviceName(info), name}));
            return false;
        }
        DevLibraries.push_back({info, name});
    }
    if (DevLibraries.empty()) {
        ShowError(QString::fromUtf8(NoDevices));
        return false;
    }
    return true;
}

bool ScanProtLibraries() {
    ProtLibraries.clear();
    const QString folder = ProtocolsFolder();
    for (const QString& name : ListProtLibraryFiles(folder)) {
        RProtLibraryInfo2 entry;
        if (!ReadProtLibraryInfo(QDir(folder).filePath(name), entry)) continue;
        const int known = IndexOfProtLibrary(entry.ProtocolId);
        if (known >= 0) {
            ShowError(FormatAt(QString::fromUtf8(DuplicateProtocol),
                               {ProtLibraries[static_cast<size_t>(known)].FileName, name}));
            // The entries found so far stay in the list; the result alone tells the caller that
            // the scan failed.
            return false;
        }
        entry.FileName = name;
        ProtLibraries.push_back(entry);
    }
    if (ProtLibraries.empty()) {
        ShowError(QString::fromUtf8(NoProtocols));
        return false;
    }
    // Sorting moves the entries, so a position taken from IndexOfProtLibrary before this call no
    // longer holds.
    SortByPriority(ProtLibraries, [](const RProtLibraryInfo2& e) { return e.Priority; });
    return true;
}

int CurrentDevice() {
    return g_currentDevice;
}

void SetCurrentDevice(int Index) {
    // The index is stored unchecked; its readers compare it with the size of DevLibraries.
    g_currentDevice = Index;
}

int IndexOfDevLibrary(uint16_t Code) {
    for (size_t i = 0; i < DevLibraries.size(); ++i)
        if (DevLibraries[i].Info.DeviceCode == Code) return static_cast<int>(i);
    return -1;
}

int IndexOfProtLibrary(uint16_t Id) {
    for (size_t i = 0; i < ProtLibraries.size(); ++i)
        if (ProtLibraries[i].ProtocolId == Id) return static_cast<int>(i);
    return -1;
}

} // namespace Hosts
