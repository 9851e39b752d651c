#pragma once
// A launcher in a temporary root: "Program" with TOLVERN.INI (agreement accepted), the
// protocol libraries and stand-in programs a test puts there, TOLVERN_APP_DIR at the root
// (so the libraries find the COM links of "Program"), the message boxes scripted and the
// waits counted instead of waited.
#include "ScriptedMessages.h"
#include "TestPaths.h"
#include "qvMain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class LauncherFixture : public ::testing::Test {
protected:
    LauncherFixture();
    ~LauncherFixture() override;

    std::filesystem::path ProgramDir() const { return root / "Program"; }
    // A shipped protocol library ("Memwire") in the protocols folder.
    void AddLibrary(const std::string& Name);
    // A discovery test library ("C", "Pending") in the protocols folder as <Name>.so.
    void AddTestLibrary(const std::string& Name);
    // The stand-in as Program/<Name> ("QX417", "Tolvern3").
    void AddProgram(const std::string& Name);
    bool Scan();

    TForm1& Form(); // created on first use
    // Action 2 on port Port: the port page, then the recognition page.
    void Recognize(int Port);

    // What the last started stand-in was given; Started() is false when none ran.
    bool Started() const;
    QStringList Args() const;
    std::vector<std::string> State() const; // the lines of its state file
    std::string StartedProgram() const;     // its file name ("QX417"), empty when none ran
    void ForgetStart();
    // Lines of the test libraries' log ("close Pending").
    std::vector<std::string> LibraryLog() const;

    testsupport::TempDir dir;
    std::filesystem::path root;
    ScriptedMessages messages;
    // Runs at every connection-wait pause with its number (1, 2, ...).
    std::function<void(int)> onPause;
    int pauses = 0;
    std::vector<int> sleeps;
    std::unique_ptr<TForm1> form;
};
