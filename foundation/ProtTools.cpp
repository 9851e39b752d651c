/*
 * Builds the global list of protocol libraries by probing the files of a folder, filtering them by
 * protocol bits and sorting the accepted ones by priority. Entries keep bare file names, so their
 * full paths are right only while the remembered folder is the one they came from. A scan appends
 * to the list and does not clear it.
 */
#include "foundation/ProtTools.h"

#include "foundation/Folders.h"
#include "foundation/Misc.h"
#include "foundation/ProtIface45.h"
#include "foundation/mSimples.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

std::vector<RProtLibraryInfoEx> ProtLibraries;

namespace {

const char* const DuplicateProtocol =
    "Protokół został zdefiniowany w więcej niż jednej bibliotece.\rBiblioteka \"@\" oraz "
    "biblioteka \"@\" opisują ten sam protokół.";

// The folder of the last scan; the entries' file names are relative to it.
QString ScannedFolder;

} // namespace

void SortProtLibraries(std::vector<RProtLibraryInfoEx>& List) {
    SortByPriority(List, [](const RProtLibraryInfoEx& e) { return e.Info.Priority; });
}

void SetProtLibraryFolder(const QString& Folder) {
    ScannedFolder = Folder;
}

QStringList ListProtLibraryFiles(const QString& Folder) {
    QStringList names;
    // Plain files only (also through links): loading a pipe or a device would block.
    const QFileInfoList entries = QDir(Folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entries) {
        if (e.fileName().startsWith(u'.')) continue;
        if (e.fileName().endsWith(QStringLiteral(".so"), Qt::CaseInsensitive))
            names << e.fileName();
    }
    // Names that differ only in case are ordered by their exact spelling, so the result does not
    // depend on the order the folder lists them in.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

bool ScanProtLibrariesIn(const QString& Folder, uint32_t Mask, uint32_t Version) {
    ScannedFolder = Folder;
    for (const QString& name : ListProtLibraryFiles(Folder)) {
        RProtLibraryInfo info{};
        // A fresh copy for each file, because the probe writes the library's own version back.
        // With Version 0, a first library of interface 4 would otherwise shut out those of
        // interface 5.
        uint32_t version = Version;
        if (!ReadProtLibraryInfo(QDir(Folder).filePath(name), info, version)) continue;
        // With Mask 0x06 the ids 0x02 and 0x04 pass and 0x10 does not; an id of 0 passes no mask.
        if ((info.ProtocolId & Mask) == 0) continue;
        const int known = IndexOfProtLibrary(info.ProtocolId);
        // The search also covers entries from earlier scans. On a duplicate, the libraries
        // accepted so far stay in the list, not yet sorted.
        if (known >= 0) {
            ShowError(FormatAt(QString::fromUtf8(DuplicateProtocol),
                               {ProtLibraries[static_cast<size_t>(known)].FileName, name}));
            return false;
        }
        ProtLibraries.push_back({info, version, name});
    }
    SortProtLibraries(ProtLibraries);
    return true;
}

bool ScanProtLibraries(uint32_t Mask, uint32_t Version) {
    return ScanProtLibrariesIn(ProtocolsFolder(), Mask, Version);
}

// The index holds only until the list is next sorted or changed.
int IndexOfProtLibrary(uint16_t ProtocolId) {
    for (size_t i = 0; i < ProtLibraries.size(); ++i)
        if (ProtLibraries[i].Info.ProtocolId == ProtocolId) return static_cast<int>(i);
    return -1;
}

QString ProtLibraryPath(const RProtLibraryInfoEx& Entry) {
    return QDir(ScannedFolder).filePath(Entry.FileName);
}
