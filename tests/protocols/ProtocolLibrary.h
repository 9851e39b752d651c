#pragma once
// A protocol library loaded by path, as a program loads it, with its exports bound by name
// (null where the library lacks one). Unloaded when the object goes.
#include "foundation/ProtIface.h"

#include <dlfcn.h>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace testsupport {

class TProtocolLibrary {
public:
    explicit TProtocolLibrary(const std::filesystem::path& Path) {
        m_handle = dlopen(Path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!m_handle) throw std::runtime_error(std::string("dlopen: ") + dlerror());
        Bind(TL_GetTolvLibraryInfo, "TL_GetTolvLibraryInfo");
        Bind(PL_GetProtLibraryInfo, "PL_GetProtLibraryInfo");
        Bind(PL_GetProtLibraryInfo3, "PL_GetProtLibraryInfo");
        Bind(PL_OpenConnection1, "PL_OpenConnection1");
        Bind(PL_OpenConnection, "PL_OpenConnection");
        Bind(PL_Connected, "PL_Connected");
        Bind(PL_CloseConnections, "PL_CloseConnections");
        Bind(PL_DoCommSession, "PL_DoCommSession");
        Bind(PL_DoCommSession5, "PL_DoCommSession");
        Bind(PL_GetResultDesc, "PL_GetResultDesc");
        Bind(PL_GetDeviceVersion, "PL_GetDeviceVersion");
    }
    ~TProtocolLibrary() {
        if (m_handle) dlclose(m_handle);
    }
    TProtocolLibrary(const TProtocolLibrary&) = delete;
    TProtocolLibrary& operator=(const TProtocolLibrary&) = delete;

    // Exports of every interface; which one applies depends on the library's version.
    TL_GetTolvLibraryInfo_t TL_GetTolvLibraryInfo = nullptr;
    PL_GetProtLibraryInfo_t PL_GetProtLibraryInfo = nullptr;   // interfaces 4 and 5
    PL_GetProtLibraryInfo3_t PL_GetProtLibraryInfo3 = nullptr; // interface 3
    PL_OpenConnection1_t PL_OpenConnection1 = nullptr;
    PL_OpenConnection_t PL_OpenConnection = nullptr;
    PL_Connected_t PL_Connected = nullptr;
    PL_CloseConnections_t PL_CloseConnections = nullptr;
    PL_DoCommSession3_t PL_DoCommSession = nullptr;  // interfaces 3 and 4
    PL_DoCommSession5_t PL_DoCommSession5 = nullptr; // interface 5
    PL_GetResultDesc_t PL_GetResultDesc = nullptr;
    PL_GetDeviceVersion_t PL_GetDeviceVersion = nullptr;

    std::string ResultDesc(int32_t Code) const {
        std::string text;
        PL_GetResultDesc(&text, Code);
        return text;
    }

private:
    template <class F> void Bind(F& Function, const char* Name) {
        Function = reinterpret_cast<F>(dlsym(m_handle, Name));
    }

    void* m_handle = nullptr;
};

} // namespace testsupport
