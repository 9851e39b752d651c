#pragma once
// A host folder in a temporary directory: "Devices" and "Protocols" filled with copies of the
// built libraries, TOLVERN.INI beside them, the probe variants' call log, the message boxes
// recorded.
#include "foundation/Folders.h"
#include "hosts/common/HostScans.h"
#include "hosts/common/HostSettings.h"
#include "hosts/common/LibIface.h"

#include "ScriptedMessages.h"
#include "TestPaths.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace hosttest {

namespace fs = std::filesystem;

inline QString Q(const fs::path& Path) {
    return QString::fromStdString(Path.string());
}

// A probe variant of tests/hosts (TD6, TD4, W4, ...).
inline fs::path HostProbe(const std::string& Name) {
    return fs::path(HOSTLIB_DIR) / (Name + ".so");
}
// A discovery test library (K, NoInfo, ...).
inline fs::path TestProtLib(const std::string& Name) {
    return fs::path(TESTLIB_DIR) / ("TestLib" + Name + ".so");
}

// True when a mapping of this process names a file below Folder.
inline bool AnyMapped(const fs::path& Folder) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(Folder.string()) != std::string::npos) return true;
    return false;
}

class HostFixture : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(root / "Devices");
        fs::create_directory(root / "Protocols");
        setenv("TOLVERN_APP_DIR", root.path().c_str(), 1);
        setenv("TOLVERN_TESTLIB_LOG", LogPath().c_str(), 1);
        Hosts::SelectHost(Hosts::Tolvern2009);
        InitHostFolders(Q(root.path()));
    }
    void TearDown() override {
        Hosts::SetTerminating(false);
        Hosts::CloseDevLibrary();
        Hosts::SetDevLibScreen(nullptr);
        Hosts::DevLibraries.clear();
        Hosts::ProtLibraries.clear();
        unsetenv("TOLVERN_TESTLIB_LOG");
        unsetenv("TOLVERN_APP_DIR");
    }

    // Copies a built library into the host's Devices or Protocols folder as File.
    void Device(const fs::path& Library, const std::string& File) {
        fs::copy_file(Library, root / "Devices" / File);
    }
    void Protocol(const fs::path& Library, const std::string& File) {
        fs::copy_file(Library, root / "Protocols" / File);
    }
    QString DevicePath(const std::string& File) const { return Q(root / "Devices" / File); }
    QString ProtocolPath(const std::string& File) const { return Q(root / "Protocols" / File); }

    fs::path LogPath() const { return root / "calls.log"; }
    // The call log's lines.
    QStringList Log() const {
        std::ifstream in(LogPath());
        QStringList lines;
        for (std::string line; std::getline(in, line);)
            lines << QString::fromStdString(line);
        return lines;
    }
    void ClearLog() const { fs::remove(LogPath()); }

    testsupport::TempDir root;
    ScriptedMessages messages;
};

} // namespace hosttest
