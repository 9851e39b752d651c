/*
 * Loads an interface-3 library with dlopen and binds its exports by name for tests to call. The
 * constructor either binds the full set or unloads the library again, so callers check Loaded()
 * before using any pointer. Opening a port and fetching result texts go through the bound
 * pointers.
 */
#include "ProtLib3.h"

#include <cstring>
#include <dlfcn.h>

namespace {

// The cast is unchecked, so Target's type must match the export. The expectation is non-fatal, so
// one run reports all missing names.
template <class T> void Bind(void* Handle, const char* Name, T& Target) {
    Target = reinterpret_cast<T>(dlsym(Handle, Name));
    EXPECT_NE(Target, nullptr) << "missing export " << Name;
}

} // namespace

TProtLib3::TProtLib3(const std::string& Name) {
    const std::string path = testsupport::ProtocolLibrary(Name).string();
    m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(m_handle, nullptr) << dlerror();
    if (!m_handle) return;
    Bind(m_handle, "TL_GetTolvLibraryInfo", GetTolvLibraryInfo);
    Bind(m_handle, "PL_GetProtLibraryInfo", GetProtLibraryInfo);
    Bind(m_handle, "PL_OpenConnection1", OpenConnection1);
    Bind(m_handle, "PL_CloseConnections", CloseConnections);
    Bind(m_handle, "PL_DoCommSession", DoCommSession);
    Bind(m_handle, "PL_GetResultDesc", GetResultDescFn);
    Bind(m_handle, "PL_GetDeviceVersion", GetDeviceVersion);
    if (!GetTolvLibraryInfo || !GetProtLibraryInfo || !OpenConnection1 || !CloseConnections ||
        !DoCommSession || !GetResultDescFn || !GetDeviceVersion) {
        // Pointers bound so far now lead into unloaded code and must not be called.
        dlclose(m_handle);
        m_handle = nullptr;
    }
}

TProtLib3::~TProtLib3() {
    if (m_handle) dlclose(m_handle);
}

bool TProtLib3::Open(int32_t Number) {
    TConnectionParams params;
    std::memset(&params, 0, sizeof params);
    params.LocalPort = Number;
    return OpenConnection1(params);
}

std::string TProtLib3::ResultDesc(int32_t Code) {
    // The preset text shows when the library wrote nothing.
    std::string text = "unset";
    GetResultDescFn(&text, Code);
    return text;
}

std::string Bytes(std::initializer_list<int> Values) {
    std::string bytes;
    for (const int v : Values)
        bytes += static_cast<char>(v);
    return bytes;
}
