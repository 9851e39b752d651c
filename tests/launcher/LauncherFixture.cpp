#include "LauncherFixture.h"

#include "foundation/Folders.h"
#include "foundation/ProtTools.h"
#include "qvProtScan.h"

#include <QCoreApplication>
#include <QPushButton>

#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Lines(const fs::path& File) {
    std::vector<std::string> lines;
    std::ifstream in(File);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

LauncherFixture::LauncherFixture() : root(dir.path()) {
    fs::create_directories(root / "Program" / "Protocols");
    std::ofstream(root / "Program" / "TOLVERN.INI") << "[Application]\r\nAccept=1\r\n";
    setenv("TOLVERN_APP_DIR", root.c_str(), 1);
    setenv("TOLVERN_STANDIN_ARGS", (root / "args").c_str(), 1);
    setenv("TOLVERN_STANDIN_STATE", (root / "state").c_str(), 1);
    setenv("TOLVERN_TESTLIB_LOG", (root / "libraries.log").c_str(), 1);
    InitCommonTools(QString::fromStdString(root.string()));
    // The library list is global, so entries from an earlier test would otherwise still be there.
    ProtLibraries.clear();
}

LauncherFixture::~LauncherFixture() {
    // The window goes first, while the library list and the members its wait callbacks capture
    // still exist.
    form.reset();
    ProtLibraries.clear();
    for (const char* name : {"TOLVERN_APP_DIR", "TOLVERN_STANDIN_ARGS", "TOLVERN_STANDIN_STATE",
                             "TOLVERN_TESTLIB_LOG"})
        unsetenv(name);
}

void LauncherFixture::AddLibrary(const std::string& Name) {
    fs::create_symlink(testsupport::ProtocolLibrary(Name),
                       ProgramDir() / "Protocols" / (Name + ".so"));
}

void LauncherFixture::AddTestLibrary(const std::string& Name) {
    fs::create_symlink(fs::path(TESTLIB_DIR) / ("TestLib" + Name + ".so"),
                       ProgramDir() / "Protocols" / (Name + ".so"));
}

void LauncherFixture::AddProgram(const std::string& Name) {
    fs::create_symlink(STANDIN_PATH, ProgramDir() / Name);
}

bool LauncherFixture::Scan() {
    return ScanLocalProtLibraries();
}

TForm1& LauncherFixture::Form() {
    if (!form) {
        TLauncherWaits waits;
        waits.Pause = [this](int) {
            // Counted before the hook runs, so the first pause is number 1.
            ++pauses;
            if (onPause) onPause(pauses);
            QCoreApplication::processEvents();
        };
        waits.Sleep = [this](int Ms) { sleeps.push_back(Ms); };
        waits.ConnectTimeoutMs = 500;
        form = std::make_unique<TForm1>(nullptr, waits);
        form->show();
    }
    return *form;
}

void LauncherFixture::Recognize(int Port) {
    TForm1& f = Form();
    if (f.ActivePage() != f.wpSelAction) f.btStart->click();
    f.rgAction->SetItemIndex(2);
    f.btNext->click();
    EXPECT_EQ(f.ActivePage(), f.wpPort);
    f.edPort->SetValue(Port);
    f.btNext->click();
}

bool LauncherFixture::Started() const {
    return fs::exists(root / "args");
}

QStringList LauncherFixture::Args() const {
    std::ifstream in(root / "args", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    QStringList args;
    std::string arg;
    for (char c : text.str()) {
        // A NUL ends an argument instead of separating two, so empty arguments survive: "/NEW",
        // NUL, "41", NUL gives exactly two entries.
        if (c == '\0') {
            args << QString::fromStdString(arg);
            arg.clear();
        } else {
            arg += c;
        }
    }
    return args;
}

std::vector<std::string> LauncherFixture::State() const {
    return Lines(root / "state");
}

std::string LauncherFixture::StartedProgram() const {
    if (!Started()) return {};
    // The prefix is eight characters long; the rest is argv[0], of which only the file name is
    // kept.
    for (const std::string& line : State())
        if (line.rfind("program ", 0) == 0) return fs::path(line.substr(8)).filename().string();
    return {};
}

void LauncherFixture::ForgetStart() {
    fs::remove(root / "args");
    fs::remove(root / "state");
}

std::vector<std::string> LauncherFixture::LibraryLog() const {
    return Lines(root / "libraries.log");
}
