/*
 * Loads interface-3 libraries for the serial tests, opens their ports and builds byte strings. A
 * library is handed out only with its full set of exports, so tests call them without null checks.
 */
#include "Serial3Fixture.h"

#include <cstring>

bool OpenPort(testsupport::TProtocolLibrary& Lib, int32_t Number) {
    TConnectionParams params;
    std::memset(&params, 0, sizeof params);
    params.LocalPort = Number;
    return Lib.PL_OpenConnection1(params);
}

std::unique_ptr<testsupport::TProtocolLibrary> LoadInterface3(const std::string& Name) {
    auto lib = std::make_unique<testsupport::TProtocolLibrary>(testsupport::ProtocolLibrary(Name));
    const bool complete = lib->TL_GetTolvLibraryInfo && lib->PL_GetProtLibraryInfo3 &&
                          lib->PL_OpenConnection1 && lib->PL_CloseConnections &&
                          lib->PL_DoCommSession && lib->PL_GetResultDesc &&
                          lib->PL_GetDeviceVersion;
    EXPECT_TRUE(complete) << Name << " lacks an export of interface 3";
    // An incomplete library is unloaded here as lib goes out of scope.
    return complete ? std::move(lib) : nullptr;
}

std::string Bytes(std::initializer_list<int> Values) {
    std::string bytes;
    for (const int v : Values)
        bytes += static_cast<char>(v);
    return bytes;
}
