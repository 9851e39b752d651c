#pragma once
#include <filesystem>
#include <string>

namespace testsupport {

// Root of the runnable tree (dist/) of this build.
std::filesystem::path DistDir();
// A built protocol library, e.g. ProtocolLibrary("Memwire5").
std::filesystem::path ProtocolLibrary(const std::string& name);
// A built device library, e.g. DeviceLibrary("QX539").
std::filesystem::path DeviceLibrary(const std::string& name);

// A test-only device library (never in the run tree), e.g. ProbeLibrary("DevProbe4").
std::filesystem::path ProbeLibrary(const std::string& name);

// A fresh temporary folder removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

} // namespace testsupport
