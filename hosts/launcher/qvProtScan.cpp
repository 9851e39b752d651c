/*
 * Rebuilds the shared ProtLibraries list from the protocols folder, dropping unreadable, repeated
 * and non-local libraries, and looks up its entries by protocol id.
 */
#include "qvProtScan.h"

#include "foundation/Folders.h"
#include "foundation/Misc.h"
#include "foundation/ProtIface45.h"
#include "foundation/ProtTools.h"

#include <QDir>

bool ScanLocalProtLibraries() {
    const QString folder = ProtocolsFolder();
    ProtLibraries.clear();
    SetProtLibraryFolder(folder);
    for (const QString& name : ListProtLibraryFiles(folder)) {
        RProtLibraryInfo info{};
        uint32_t version = 0; // any interface
        if (!ReadProtLibraryInfo(QDir(folder).filePath(name), info, version)) continue;
        // Looks only at entries accepted so far, so a library skipped for its transport leaves its
        // id free for a later file.
        if (FindLocalProtocol(info.ProtocolId) >= 0) continue;
        if ((info.Transport & TRANSPORT_LOCAL) == 0) continue;
        ProtLibraries.push_back({info, version, name});
    }
    if (ProtLibraries.empty()) {
        ShowError(QStringLiteral("Nie znaleziono bibliotek obsługi transmisji."));
        return false;
    }
    SortProtLibraries(ProtLibraries);
    return true;
}

int FindLocalProtocol(uint16_t ProtocolId) {
    return IndexOfProtLibrary(ProtocolId);
}
