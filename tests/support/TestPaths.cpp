/*
 * Works out where the tests find built libraries and gives them scratch folders. Protocol and
 * device paths both hang off DistDir, so one environment variable redirects both, while probe
 * libraries come from a folder fixed at compile time. None of the lookups checks that the file
 * exists.
 */
#include "TestPaths.h"

#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace testsupport {

std::filesystem::path DistDir() {
    // A variable set to nothing counts as unset.
    if (const char* env = std::getenv("TOLVERN_DIST"); env && *env)
        return env;
    return TOLVERN_DIST_DIR;
}

std::filesystem::path ProtocolLibrary(const std::string& name) {
    return DistDir() / "Program" / "Protocols" / (name + ".so");
}

std::filesystem::path DeviceLibrary(const std::string& name) {
    return DistDir() / "Program" / "Devices" / (name + ".so");
}

std::filesystem::path ProbeLibrary(const std::string& name) {
    return std::filesystem::path(TOLVERN_PROBE_DIR) / (name + ".so");
}

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tolvern-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so tmpl holds the real path afterwards.
    if (!mkdtemp(tmpl.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(m_path, ec);
}

} // namespace testsupport
