#pragma once
// A standalone program's folder of its own: the settings file, a protocols folder and the
// message boxes scripted.
#include "ScriptedMessages.h"
#include "TestPaths.h"
#include "foundation/Folders.h"
#include "foundation/ProtTools.h"
#include "standalone/common/StandaloneMain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class StartupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ProtLibraries.clear();
        InitStandaloneProgram(TStandaloneModel::QX391, Root());
    }
    void TearDown() override { ProtLibraries.clear(); }

    QString Root() const { return QString::fromStdString(root.path().string()); }
    std::filesystem::path Protocols() const { return root / "Protocols"; }
    // Copies test library Lib into the protocols folder as File.
    void Put(const std::string& Lib, const std::string& File) {
        std::filesystem::create_directories(Protocols());
        std::filesystem::copy_file(std::filesystem::path(TESTLIB_DIR) / ("TestLib" + Lib + ".so"),
                                   Protocols() / File);
    }
    // The file names of the found libraries, in list order.
    static std::vector<std::string> Found() {
        std::vector<std::string> names;
        for (const auto& e : ProtLibraries)
            names.push_back(e.FileName.toStdString());
        return names;
    }

    testsupport::TempDir root;
    ScriptedMessages boxes;
};
