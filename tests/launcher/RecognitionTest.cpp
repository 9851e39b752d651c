// The recognition of the device on a serial port through the listed protocol libraries,
// against simulated devices on COM links of the "Program" folder, and the start of the
// recognised device's program.
#include "LauncherFixture.h"

#include "MemAccessSim.h"
#include "PanelSim.h"
#include "foundation/Folders.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using LauncherRecognition = LauncherFixture;

// Heads the block of status lines that each tried library adds.
const QString sSeparator = QStringLiteral("--------------");

// Descriptors of this process open on Path.
size_t DescriptorsOn(const std::string& Path) {
    size_t count = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        // A descriptor can vanish between the listing and this read. With the error code the call
        // then returns an empty path, which matches nothing, instead of throwing.
        if (fs::read_symlink(entry.path(), error).string() == Path) ++count;
    }
    return count;
}

// Keeps only lines that begin with Prefix and cuts it off: with "fd ", the line "fd 0 /dev/null"
// gives "0 /dev/null", while a "parent-fd" line is left out because the match must be at position
// 0.
std::vector<std::string> WithPrefix(const std::vector<std::string>& Lines,
                                    const std::string& Prefix) {
    std::vector<std::string> found;
    for (const std::string& line : Lines)
        if (line.rfind(Prefix, 0) == 0) found.push_back(line.substr(Prefix.size()));
    return found;
}

// "fd <n> <target>" lines: the target of descriptor N.
std::string TargetOf(const std::vector<std::string>& Fds, int N) {
    // The space after the number keeps descriptor 1 from matching the line of descriptor 10.
    const std::string key = std::to_string(N) + " ";
    for (const std::string& fd : Fds)
        if (fd.rfind(key, 0) == 0) return fd.substr(key.size());
    return "?";
}

TEST_F(LauncherRecognition, MemwireRecognisesTheQX417AndStartsItsProgram) {
    AddLibrary("Memwire");
    AddProgram("QX417");
    sim::TMemAccessSim device; // type 0x29, version "010203"
    device.LinkAs(ProgramDir(), 3);
    device.Start();
    ASSERT_TRUE(Scan());
    // The simulator runs in this same process and may hold the slave side open itself. This count
    // is the baseline: a port the launcher forgot to close would show up below as one descriptor
    // more.
    const size_t ownDescriptors = DescriptorsOn(device.SlavePath());
    Recognize(3);

    // The heading joins the library's name and its interface version, here 3. Type 0x29 is printed
    // as two hex digits before the version; it is 41 in decimal, the code of the QX-417.
    // "Połączenie otwarte" stands where the "Otwieranie połączenia..." line was during the open.
    EXPECT_EQ(
        Form().StatusLines(),
        (QStringList{sSeparator, "Protokół \"MemoryAccess over Cable.3\"", "Połączenie otwarte",
                     "Odczyt wersji - OK", "Dane identyfikacyjne urządzenia: <29:010203>",
                     "Rozpoznane urządzenie: QX-417"}));
    EXPECT_EQ(SettingsFile().ReadInteger("Port", "Port", 0), 3);
    EXPECT_EQ(StartedProgram(), "QX417");
    EXPECT_EQ(Args(), QStringList{"/GET"});
    EXPECT_EQ(sleeps, std::vector<int>{1000});
    EXPECT_EQ(Form().ActivePage(), Form().wpSelAction);
    EXPECT_TRUE(Form().isVisible());

    // At the program's start the library was unloaded and the port closed; the program got
    // the launcher's streams and folder and no other descriptor.
    const std::vector<std::string> state = State();
    ASSERT_NE(std::find(state.begin(), state.end(), "parent-readable"), state.end());
    // A library still loaded when the program started would appear here as a mapped file of the
    // protocols folder.
    for (const std::string& file : WithPrefix(state, "parent-map "))
        EXPECT_EQ(file.find("/Protocols/"), std::string::npos) << file;
    const std::vector<std::string> parentFds = WithPrefix(state, "parent-fd ");
    EXPECT_EQ(std::count_if(
                  parentFds.begin(), parentFds.end(),
                  [&](const std::string& fd) { return fd.ends_with(" " + device.SlavePath()); }),
              static_cast<long>(ownDescriptors));
    const std::vector<std::string> fds = WithPrefix(state, "fd ");
    // Exactly standard input, output and error; a fourth entry would be a descriptor that leaked
    // from the launcher into the program.
    ASSERT_EQ(fds.size(), 3u) << ::testing::PrintToString(fds);
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(TargetOf(fds, n), TargetOf(parentFds, n)) << n;
    EXPECT_EQ(WithPrefix(state, "cwd "), std::vector<std::string>{fs::current_path().string()});
}

TEST_F(LauncherRecognition, TheTypeAndVersionChooseTheTableRow) {
    struct TCase {
        uint8_t Type;
        const char* Version;
        const char* Identification;
        const char* Outcome;
        const char* Program; // "" = none started
    };
    // Type 0x12 is code 18, which has more than one table row, so the version decides: "010512"
    // leads to Tolvern3 and "010601" to Tolvern2009. The last case has the version of the second
    // but type 0x10, code 16, which has no row, so nothing starts.
    const TCase cases[] = {
        {0x12, "010512", "<12:010512>", "Rozpoznane urządzenie: QX539 2008 (seria QX-260)",
         "Tolvern3"},
        {0x12, "010601", "<12:010601>", "Rozpoznane urządzenie: QX-539 2009", "Tolvern2009"},
        {0x10, "010601", "<10:010601>", "Nie udało się rozpoznać urządzenia", ""},
    };
    AddLibrary("Memwire");
    for (const char* program : {"QX417", "Tolvern3", "Tolvern2009"})
        AddProgram(program);
    sim::TMemAccessSim device;
    device.LinkAs(ProgramDir(), 5);
    device.Start();
    ASSERT_TRUE(Scan());
    for (const TCase& c : cases) {
        device.SetVersion(c.Type, c.Version);
        // Removes what the previous case's program wrote; otherwise the case that starts nothing
        // would still find the files of the one before.
        ForgetStart();
        Recognize(5);
        const QStringList lines = Form().StatusLines();
        // Guards the index size() - 2 below; the identification and the outcome are the last two
        // lines.
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines[lines.size() - 2],
                  QStringLiteral("Dane identyfikacyjne urządzenia: ") + c.Identification);
        EXPECT_EQ(lines.back(), QString::fromUtf8(c.Outcome));
        EXPECT_EQ(StartedProgram(), c.Program) << c.Version;
        if (*c.Program) {
            EXPECT_EQ(Args(), QStringList{"/GET"});
            EXPECT_EQ(Form().ActivePage(), Form().wpSelAction);
        } else {
            // Without a recognised device the wizard stays on this page and offers no way forward,
            // whereas a started program sends it back to the first page.
            EXPECT_EQ(Form().ActivePage(), Form().wpRecognize);
            EXPECT_FALSE(Form().btNext->isEnabled());
        }
    }
}

TEST_F(LauncherRecognition, APanelAnswersThroughTolvwire) {
    AddLibrary("Tolvwire");
    AddProgram("Tolvern3");
    sim::TPanelSim panel;
    // The panel's type 12 is shown as 0C and its version with dots, so the identification reads
    // <0C:1.2.3>, unlike the undivided digits that Memwire reports.
    panel.SetVersion(12, 1, 2, 3);
    panel.LinkAs(ProgramDir(), 4);
    panel.Start();
    ASSERT_TRUE(Scan());
    Recognize(4);
    EXPECT_EQ(Form().StatusLines(),
              (QStringList{sSeparator, "Protokół \"Tolvern.3\"", "Połączenie otwarte",
                           "Odczyt wersji - OK", "Dane identyfikacyjne urządzenia: <0C:1.2.3>",
                           "Rozpoznane urządzenie: QX-6120"}));
    EXPECT_EQ(StartedProgram(), "Tolvern3");
    EXPECT_EQ(Args(), QStringList{"/GET"});
}

TEST_F(LauncherRecognition, ASilentDeviceFailsTheVersionRead) {
    AddLibrary("Memwire");
    AddProgram("QX417");
    sim::TMemAccessSim device;
    // The port itself exists and opens; only the answer is missing. The failure must therefore
    // appear at the version read, after the line for the opened connection.
    device.InjectFault(sim::TSimFault::Silence, -1);
    device.LinkAs(ProgramDir(), 3);
    device.Start();
    ASSERT_TRUE(Scan());
    Recognize(3);
    EXPECT_EQ(Form().StatusLines(),
              (QStringList{sSeparator, "Protokół \"MemoryAccess over Cable.3\"",
                           "Połączenie otwarte", "Odczyt wersji - Błąd odczytu"}));
    EXPECT_FALSE(Started());
    EXPECT_EQ(Form().ActivePage(), Form().wpRecognize);
}

TEST_F(LauncherRecognition, ADanglingPortLinkFailsTheOpen) {
    AddLibrary("Memwire");
    // The link exists but its target does not, so the port has a name and still cannot be opened.
    fs::create_symlink(root / "gone", ProgramDir() / "COM9");
    ASSERT_TRUE(Scan());
    Recognize(9);
    EXPECT_EQ(Form().StatusLines(),
              (QStringList{sSeparator, "Protokół \"MemoryAccess over Cable.3\"",
                           "Otwieranie połączenia...", "Błąd otwarcia połączenia"}));
    // The port number is saved even though the open failed, so saving does not depend on a
    // recognised device.
    EXPECT_EQ(SettingsFile().ReadInteger("Port", "Port", 0), 9);
}

TEST_F(LauncherRecognition, ALibraryThatDoesNotBindIsPassedAndAPendingOpenTimesOut) {
    // The scan lists this library, but loading it for use fails. Recognition reports that and goes
    // on to the next entry instead of stopping.
    AddTestLibrary("C"); // interface 3 without PL_OpenConnection1
    AddTestLibrary("Pending");
    ASSERT_TRUE(Scan());
    Recognize(9);
    EXPECT_EQ(Form().StatusLines(),
              (QStringList{sSeparator, "Protokół \"C.3\"", "Błąd ładowania protokołu", sSeparator,
                           "Protokół \"Pending.4\"", "Otwieranie połączenia...",
                           "Błąd otwarcia połączenia"}));
    EXPECT_EQ(pauses, 5); // the 500 ms time-out in 100 ms pauses
    // The connection that timed out is still closed, exactly once; the library that failed to load
    // leaves no line.
    EXPECT_EQ(LibraryLog(), std::vector<std::string>{"close Pending"});
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(LauncherRecognition, ALibraryOfInterfaceFiveIsPassedOver) {
    AddLibrary("Memwire5");
    ASSERT_TRUE(Scan());
    Recognize(9);
    // Only the heading appears: no open is tried and no error is reported.
    EXPECT_EQ(Form().StatusLines(),
              (QStringList{sSeparator, "Protokół \"MemoryAccess over Cable.5\""}));
}

// During the wait of a pending open: Esc, "Zakończ" or closing the window requests the
// abort, which the user then confirms or not.
TEST_F(LauncherRecognition, AnAbortRequestedDuringTheWaitIsConfirmedOrNot) {
    enum TTrigger { Esc, CancelButton, CloseWindow };
    struct TCase {
        TTrigger Trigger;
        int Answer;
    };
    // Each way of asking for the abort occurs at least once, and so does each answer; only idYes
    // stops the recognition, while idNo and idCancel both let it go on.
    const TCase cases[] = {
        {Esc, idYes}, {CancelButton, idNo}, {CloseWindow, idYes}, {Esc, idCancel}};
    // Pending never completes its open, which gives the abort a wait to interrupt. Tolvwire
    // follows it in the list, so a refused abort can be told by the next library being tried.
    AddTestLibrary("Pending");
    AddLibrary("Tolvwire");
    fs::create_symlink(root / "gone", ProgramDir() / "COM9");
    ASSERT_TRUE(Scan());
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Trigger));
        // Each case expects a single "close Pending" line, so the log of the case before has to
        // go.
        fs::remove(root / "libraries.log");
        messages.shown.clear();
        // Set before Recognize, because the question appears while that call is still running.
        messages.Answer(c.Answer);
        pauses = 0;
        onPause = [this, c](int Pause) {
            TForm1& f = Form();
            // The request is made once, in the first pause. None of the three triggers may close
            // the window or leave the page by itself; the checks at the end of this hook hold that
            // in every pause.
            if (Pause == 1) {
                if (c.Trigger == Esc) QTest::keyClick(f.grStatus, Qt::Key_Escape);
                if (c.Trigger == CancelButton) f.btCancel->click();
                if (c.Trigger == CloseWindow) f.close();
            }
            // The other buttons do nothing meanwhile.
            if (Pause == 2) {
                f.btStart->click();
                f.btBack->click();
            }
            EXPECT_EQ(f.ActivePage(), f.wpRecognize);
            EXPECT_TRUE(f.isVisible());
        };
        Recognize(9);
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown[0].Text, QStringLiteral("Przerwać transmisję?"));
        EXPECT_EQ(messages.shown[0].Buttons, TMsgButtons::YesNoCancel);
        const QStringList lines = Form().StatusLines();
        if (c.Answer == idYes) {
            // The abort message takes the place of "Otwieranie połączenia...", and no further
            // library is tried.
            EXPECT_EQ(lines, (QStringList{sSeparator, "Protokół \"Pending.4\"",
                                          "Transmisja przerwana przez użytkownika"}));
            EXPECT_EQ(pauses, 1);
        } else {
            // After a refusal the wait goes on to its normal end: the same pause count and the
            // same error as with no request. Here the "Otwieranie połączenia..." line stays, with
            // the error below it.
            EXPECT_EQ(lines.mid(0, 4),
                      (QStringList{sSeparator, "Protokół \"Pending.4\"", "Otwieranie połączenia...",
                                   "Błąd otwarcia połączenia"}));
            EXPECT_TRUE(lines.contains("Protokół \"Tolvern.3\""));
            EXPECT_EQ(pauses, 5);
        }
        // The pending connection is closed once whether the wait was aborted or ran out.
        EXPECT_EQ(LibraryLog(), std::vector<std::string>{"close Pending"});
        EXPECT_TRUE(Form().isVisible());
    }
    onPause = nullptr;
}

TEST_F(LauncherRecognition, EachRecognitionStartsWithoutAnAbortRequest) {
    AddTestLibrary("Pending");
    ASSERT_TRUE(Scan());
    // Esc in the last pause of the only library: nothing asks any more.
    onPause = [this](int Pause) {
        // Pause 5 is the last of the 500 ms wait, so this request comes too late to be asked about
        // and is still set when the run ends.
        if (Pause == 5) QTest::keyClick(Form().grStatus, Qt::Key_Escape);
    };
    Recognize(9);
    onPause = nullptr;
    // Left over from the first run, the request would bring up the question in the first pause of
    // this one. The empty message list below shows that it was dropped.
    Recognize(9);
    EXPECT_TRUE(messages.shown.isEmpty());
    // Outside a recognition Esc does nothing, and never closes the window.
    QTest::keyClick(Form().grStatus, Qt::Key_Escape);
    QTest::keyClick(&Form(), Qt::Key_Escape);
    EXPECT_TRUE(Form().isVisible());
    EXPECT_TRUE(messages.shown.isEmpty());
}

} // namespace
