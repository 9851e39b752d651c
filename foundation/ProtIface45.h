#pragma once
// Probing one protocol library of interface 4 or 5: load it, read its identity and
// description, unload it again.
#include "foundation/ProtIface.h"

#include <QString>

// Loads a library by absolute path (RTLD_NOW | RTLD_LOCAL); nullptr when it does not load or
// the path is not absolute (a bare name would be searched for on the library path).
void* LoadProtModule(const QString& FileName);
void UnloadProtModule(void* Handle);
// An export of a loaded library, nullptr when missing.
void* FindProtExport(void* Handle, const char* Name);
// Looks Name up in a loaded library into Proc: its address, or empty when missing. True when
// found.
template <typename T> bool BindProtProc(void* Module, T& Proc, const char* Name) {
    Proc = reinterpret_cast<T>(FindProtExport(Module, Name));
    return Proc != nullptr;
}

// Version: in the wanted interface version (0 = any), out the library's own.
// True when the file is a protocol library of that version with a description.
bool ReadProtLibraryInfo(const QString& FileName, RProtLibraryInfo& Info, uint32_t& Version);
