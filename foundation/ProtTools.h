#pragma once
// The protocol libraries found in the protocols folder at start-up.
#include "foundation/ProtIface.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <vector>

struct RProtLibraryInfoEx {
    RProtLibraryInfo Info;
    uint32_t Version; // the interface version the library reported
    QString FileName; // name alone, without the folder
};

// Filled once by ScanProtLibraries, sorted by priority (highest first).
extern std::vector<RProtLibraryInfoEx> ProtLibraries;

// Names of the library files ("*.so", any letter case, no hidden files) in Folder,
// sorted by name without regard to case.
QStringList ListProtLibraryFiles(const QString& Folder);

// Adds the libraries of Folder whose protocol id shares a bit with Mask and whose interface
// is Version (0 = any). False (after the error box) when two describe the same protocol.
bool ScanProtLibrariesIn(const QString& Folder, uint32_t Mask, uint32_t Version);
// The same over the program's protocols folder.
bool ScanProtLibraries(uint32_t Mask, uint32_t Version);

// The one priority sort of protocol-library lists: highest Priority(entry) first (unsigned
// 16-bit), equal priorities keep their order (file-name order after a scan).
template <typename Entry, typename PriorityOf>
void SortByPriority(std::vector<Entry>& List, PriorityOf Priority) {
    std::stable_sort(List.begin(), List.end(), [&](const Entry& a, const Entry& b) {
        return static_cast<uint16_t>(Priority(a)) > static_cast<uint16_t>(Priority(b));
    });
}
void SortProtLibraries(std::vector<RProtLibraryInfoEx>& List);
// The folder that the entries' file names are relative to; a scan sets it.
void SetProtLibraryFolder(const QString& Folder);

// Index of the first entry with this protocol id, -1 when none.
int IndexOfProtLibrary(uint16_t ProtocolId);
// Full path of an entry's library: the folder it was found in followed by its file name.
QString ProtLibraryPath(const RProtLibraryInfoEx& Entry);
