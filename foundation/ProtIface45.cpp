/*
 * Wraps the dynamic loader for protocol modules and uses it to probe a file: load, check the
 * identity, copy the description, unload. The results are copied by value before the module goes.
 * The loader counts references, so a probe does not unload a library that is bound elsewhere.
 */
#include "foundation/ProtIface45.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <dlfcn.h>

void* LoadProtModule(const QString& FileName) {
    if (!QFileInfo(FileName).isAbsolute()) return nullptr;
    // Binding at once makes an unresolved function fail here and not at its first call; local
    // scope keeps the equally named exports of several libraries apart.
    return dlopen(QFile::encodeName(FileName).constData(), RTLD_NOW | RTLD_LOCAL);
}

void UnloadProtModule(void* Handle) {
    if (Handle) dlclose(Handle);
}

void* FindProtExport(void* Handle, const char* Name) {
    return Handle ? dlsym(Handle, Name) : nullptr;
}

bool ReadProtLibraryInfo(const QString& FileName, RProtLibraryInfo& Info, uint32_t& Version) {
    void* module = LoadProtModule(FileName);
    if (!module) return false;
    bool ok = false;
    auto getId =
        reinterpret_cast<TL_GetTolvLibraryInfo_t>(FindProtExport(module, "TL_GetTolvLibraryInfo"));
    // Left untyped because the size of the returned record, 262 or 268 bytes, depends on the
    // version that getId reports.
    void* getInfo = FindProtExport(module, "PL_GetProtLibraryInfo");
    if (getId && getInfo) {
        const TLibraryIdInfo id = getId();
        // A wanted 5 against a reported 4 fails and leaves Info and Version as they were.
        if (id.Kind == LIB_KIND_PROTOCOL && (Version == 0 || Version == id.Version)) {
            // An interface-3 library returns the shorter record; the rest stays zero.
            if (id.Version == 3) {
                const RProtLibraryInfo3 info3 =
                    reinterpret_cast<PL_GetProtLibraryInfo3_t>(getInfo)();
                std::memset(&Info, 0, sizeof Info);
                std::memcpy(&Info, &info3, sizeof info3);
            } else {
                Info = reinterpret_cast<PL_GetProtLibraryInfo_t>(getInfo)();
            }
            Version = id.Version;
            ok = true;
        }
    }
    UnloadProtModule(module);
    return ok;
}
