// The installer window over a temporary host folder and the built host programs: the copied
// layout, the stamp and its time, the failures and the freedesktop association in a
// temporary home.
#include "HostFixture.h"

#include "foundation/FileDialogs.h"
#include "hosts/common/InstallStamp.h"
#include "hosts/common/install.h"

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

using namespace hosttest;

// A file that cannot be opened gives an empty array, the same as an empty file, so callers that
// must tell the two apart check for existence themselves.
QByteArray Bytes(const fs::path& Path) {
    QFile file(Q(Path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
std::string Text(const fs::path& Path) {
    return Bytes(Path).toStdString();
}

// Gives each test a small host folder in root, a target below out and a private home, so neither
// the copying nor the association touches the user's own files. The folder dialog is replaced by a
// hook that answers with target.
class Install : public HostFixture {
protected:
    void SetUp() override {
        // The base runs first: an ofstream creates no folders, so Devices and Protocols must be
        // there before the next lines write into them.
        HostFixture::SetUp();
        std::ofstream(root / "Devices" / "A.so") << "a";
        std::ofstream(root / "Protocols" / "B.so") << "b";
        fs::create_directory(root / "Templates");
        std::ofstream(root / "Templates" / "u.CES") << "u";
        // This file and the settings file below must not be installed; the copy test expects
        // neither in the target.
        std::ofstream(root / "Templates" / "b.CEF") << "b";
        std::ofstream(root / "TOLVERN.INI") << "[Application]\r\nAccept=1\r\n";
        // The folder dialog gives an existing folder.
        previousDialog = SetConfigFileDialog([this](const TFileDialogRequest& Request) {
            EXPECT_TRUE(Request.ChooseFolder);
            // The lambda reads target when the dialog is asked for, not when the hook is set, so a
            // test can change target between two runs. An existing folder is no error here.
            fs::create_directories(target);
            return Q(target);
        });
        // With these unset, the association falls back to .local/share and .config below HOME,
        // which is where the tests look.
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"})
            unsetenv(name);
        // getenv gives null when HOME is unset, and a string must not be assigned from null.
        if (const char* home = std::getenv("HOME")) oldHome = home;
        setenv("HOME", home.path().c_str(), 1);
    }
    void TearDown() override {
        setenv("HOME", oldHome.c_str(), 1);
        SetConfigFileDialog(std::move(previousDialog));
        HostFixture::TearDown();
        // The host selection is shared by the whole process, so a test that chose Tolvern3 must
        // not leave it for the next one.
        Hosts::SelectHost(Hosts::Tolvern2009);
    }

    // The built host copied into Folder, its mode kept.
    fs::path Host(const std::string& Name, const fs::path& Folder) {
        // The folder may exist already, as root does, but the file may not: copy_file without
        // options throws when the copy is there.
        fs::create_directories(Folder);
        const fs::path copy = Folder / Name;
        fs::copy_file(testsupport::DistDir() / "Program" / Name, copy);
        return copy;
    }
    // Picks the target, types the code and presses "Instaluj".
    static void RunInstall(Hosts::TInstallForm& Form, const QString& Code) {
        // The click goes through the dialog hook and fills in the folder; only with the code as
        // well does the install button become enabled.
        Form.btTargetFolder->click();
        Form.edCode->setText(Code);
        // A failed ASSERT leaves only this helper, which must return void for it; the calling test
        // goes on with its own checks.
        ASSERT_TRUE(Form.bbInstall->isEnabled());
        Form.bbInstall->click();
    }
    fs::path Desktop(const std::string& Program) const {
        return home.path() / ".local/share/applications" / (Program + ".desktop");
    }

    testsupport::TempDir out;
    testsupport::TempDir home;
    // Initialised from out, so out has to stay declared before it.
    fs::path target = out.path() / "T";
    std::string oldHome;
    TFileDialogHook previousDialog;
};

// The last two texts are chosen so that both 16-bit halves are equal. Their XOR is 0, and the
// substitute is expected in its place.
TEST(InstallCode, LowHalfXorHighHalfWithASubstituteForZero) {
    const struct {
        const char* Text;
        uint16_t Code;
    } cases[] = {{"abc", 0xAB95},
                 {"eww9", Hosts::InstallCodeSubstitute},
                 {"e9ww", Hosts::InstallCodeSubstitute}};
    for (const auto& c : cases)
        EXPECT_EQ(Hosts::InstallCodeOf(c.Text), c.Code) << c.Text;
    // The table compares with the constant itself, so its value is pinned here separately.
    EXPECT_EQ(Hosts::InstallCodeSubstitute, 0x5AA5);
}

// A host that was never installed reads as 0, so a computed code of 0 could not be told from no
// stamp at all.
TEST(InstallStamp, TheBuiltHostsCarryOneBlockWithCodeZero) {
    for (const char* host : {"Tolvern2009", "Tolvern3"})
        EXPECT_EQ(Hosts::ReadInstallStamp(Q(testsupport::DistDir() / "Program" / host)), 0) << host;
}

TEST_F(Install, CopiesTheHostItsLibrariesAndUserTemplatesAndStampsTheCopy) {
    const fs::path source = Host("Tolvern2009", root.path());
    Hosts::TInstallForm form(Q(source));
    EXPECT_FALSE(form.bbInstall->isEnabled());
    RunInstall(form, "abc");
    EXPECT_EQ(messages.Texts(), QStringList{QString::fromUtf8("Instalacja zakończona pomyślnie")});
    EXPECT_EQ(form.result(), QDialog::Accepted);

    // Tolvern2009 goes two folders deep, while Tolvern3 goes straight into Tolvern, as the next
    // test shows.
    const fs::path product = target / "Dorvik" / "Tolvern";
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(product))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), product).string());
    // Directory iteration has no defined order, so the names are sorted before they are compared
    // with the sorted list.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Devices/A.so", "Protocols/B.so", "Templates/u.CES",
                                               "Tolvern2009"}));
    const fs::path copy = product / "Tolvern2009";
    EXPECT_EQ(fs::status(copy).permissions(), fs::status(source).permissions());

    // Only the two bytes after the marker differ: 95 AB.
    const QByteArray before = Bytes(source), after = Bytes(copy);
    // The loop below indexes both arrays by one counter, so a difference in size must stop the
    // test first.
    ASSERT_EQ(before.size(), after.size());
    std::vector<qsizetype> changed;
    for (qsizetype i = 0; i < before.size(); ++i)
        if (before[i] != after[i]) changed.push_back(i);
    // The built file holds 00 00 here and the code is 0xAB95, stored low byte first: 00 becomes 95
    // and 00 becomes AB, two changes side by side. The count is asserted because the next lines
    // index both entries.
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[1], changed[0] + 1);
    EXPECT_EQ(uint8_t(after[changed[0]]), 0x95);
    EXPECT_EQ(uint8_t(after[changed[1]]), 0xAB);
    EXPECT_EQ(Hosts::ReadInstallStamp(Q(copy)), 0xAB95);

    // The copy still loads: the loader maps it with its libraries.
    QProcess loader;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // This variable makes the dynamic loader list the libraries and exit without running the
    // program, so no window opens and a damaged file still shows up as a failure.
    env.insert("LD_TRACE_LOADED_OBJECTS", "1");
    loader.setProcessEnvironment(env);
    loader.start(Q(copy), {});
    // Exit status and code mean nothing until the process has ended, hence the ASSERT.
    ASSERT_TRUE(loader.waitForFinished(60000));
    EXPECT_EQ(loader.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(loader.exitCode(), 0) << loader.readAllStandardError().toStdString();

    // The association names the source, not the copy.
    EXPECT_NE(Text(Desktop("Tolvern2009")).find("Exec=\"" + source.string() + "\" %f\n"),
              std::string::npos);
}

TEST_F(Install, EqualHalvesStampTheSubstituteAndTheTimeFollowsTheBirthTime) {
    const fs::path source = Host("Tolvern3", root.path());
    Hosts::SelectHost(Hosts::Tolvern3);
    // Both codes install into the same target, so the second round also covers replacing a copy
    // that is already there.
    for (const char* code : {"eww9", "e9ww"}) {
        SCOPED_TRACE(code);
        Hosts::TInstallForm form(Q(source));
        RunInstall(form, code);
        const fs::path copy = target / "Tolvern" / "Tolvern3";
        EXPECT_EQ(Hosts::ReadInstallStamp(Q(copy)), 0x5AA5);
        struct statx info {};
        ASSERT_EQ(statx(AT_FDCWD, copy.c_str(), 0, STATX_BTIME | STATX_MTIME | STATX_CTIME, &info),
                  0);
        // Times are counted in steps of 100 ns from the start of 1601; the shift is the number of
        // seconds from then to 1970, where Unix time starts. Nanoseconds divided by 100 give the
        // part below a second.
        const int64_t unit = Hosts::InstallTimeUnit, shift = 11'644'473'600;
        const int64_t written =
            (info.stx_mtime.tv_sec + shift) * unit + info.stx_mtime.tv_nsec / 100;
        // Not every file system reports a birth time, so the mask tells whether stx_btime may be
        // used.
        if (info.stx_mask & STATX_BTIME) {
            const int64_t born =
                (info.stx_btime.tv_sec + shift) * unit + info.stx_btime.tv_nsec / 100;
            // The birth time is cut to whole seconds, the code is subtracted, and the result is
            // XORed with the code. For example, 100000 seconds less 23205 (0x5AA5) is 76795, or
            // 0x12BFB; XOR 0x5AA5 gives 0x1715E, which is 94558.
            EXPECT_EQ(written, (((born / unit) - 0x5AA5) ^ 0x5AA5) * unit);
        } else {
            // Without a birth time only the form of the result can be checked: whole seconds with
            // no remainder.
            EXPECT_EQ(written % unit, 0);
        }
    }
    EXPECT_FALSE(fs::exists(target / "Dorvik"));
}

// One form goes through all rows in turn, so the last row checks that emptying the code disables
// the button again.
TEST_F(Install, TheButtonNeedsBothFields) {
    Hosts::TInstallForm form(Q(root / "x"));
    const struct {
        const char* Folder;
        const char* Code;
        bool Enabled;
    } cases[] = {
        {"", "", false}, {"/t", "", false}, {"", "1", false}, {"/t", "1", true}, {"/t", "", false}};
    for (const auto& c : cases) {
        form.edTargetFolder->setText(c.Folder);
        form.edCode->setText(c.Code);
        EXPECT_EQ(form.bbInstall->isEnabled(), c.Enabled) << c.Folder << "/" << c.Code;
    }
}

TEST_F(Install, AFileInTheWayStopsAndARetryElsewhereSucceeds) {
    const fs::path source = Host("Tolvern2009", root.path());
    fs::create_directories(target);
    // A plain file takes the name of the first product folder, so creating that folder fails with
    // EEXIST, whose system text ends the expected message.
    std::ofstream(target / "Dorvik") << "x";
    Hosts::TInstallForm form(Q(source));
    RunInstall(form, "abc");
    EXPECT_EQ(messages.Texts(),
              QStringList{QString::fromUtf8("Nie mozna utworzyć folderu ") + Q(target / "Dorvik") +
                          "\r[" + QString::fromLocal8Bit(std::strerror(EEXIST)) + "]"});
    EXPECT_NE(form.result(), QDialog::Accepted);

    // Cleared so that the next comparison sees only the messages of the retry.
    messages.shown.clear();
    // The form is kept and its folder button asks the hook again, which now answers with U.
    target = out.path() / "U";
    RunInstall(form, "abc");
    EXPECT_EQ(messages.Texts(), QStringList{QString::fromUtf8("Instalacja zakończona pomyślnie")});
    EXPECT_TRUE(fs::exists(target / "Dorvik" / "Tolvern" / "Tolvern2009"));
}

// The source lies exactly where the installer would put its copy, so source and destination are
// one file. The copy has to be refused before anything is written, and the message carries no
// system reason after the line break.
TEST_F(Install, TheSourceAsItsOwnTargetStaysIntact) {
    const fs::path source = Host("Tolvern2009", target / "Dorvik" / "Tolvern");
    const QByteArray before = Bytes(source);
    Hosts::TInstallForm form(Q(source));
    RunInstall(form, "abc");
    EXPECT_EQ(messages.Texts(),
              QStringList{QString::fromUtf8("Błąd kopiowania pliku ") + Q(source) + "\r"});
    EXPECT_EQ(Bytes(source), before);
}

// The script can be copied but has no place for a stamp. The templates in the target show that the
// copying came first; the missing .local and .config show that registration is not reached after a
// failed stamp.
TEST_F(Install, WithoutAMarkerTheInstallationFailsAndNothingIsRegistered) {
    const fs::path source = root / "Tolvern2009";
    std::ofstream(source) << "#!/bin/sh\n";
    Hosts::TInstallForm form(Q(source));
    RunInstall(form, "abc");
    EXPECT_EQ(messages.Texts(), QStringList{QString::fromUtf8("Instalacja nie powiodła się")});
    EXPECT_TRUE(fs::exists(target / "Dorvik" / "Tolvern" / "Templates" / "u.CES"));
    EXPECT_FALSE(fs::exists(home.path() / ".local"));
    EXPECT_FALSE(fs::exists(home.path() / ".config"));
}

TEST_F(Install, TheAssociationQuotesThePathAndKeepsOtherDefaults) {
    const fs::path folder = out.path() / "h a$b";
    const fs::path program = Host("Tolvern2009", folder);
    fs::create_directories(home.path() / ".config");
    // The list already has a default for this type between other entries. Only that line may
    // change, and it keeps its place.
    std::ofstream(home.path() / ".config" / "mimeapps.list")
        << "[Added Associations]\ntext/plain=a.desktop\n[Default Applications]\n"
           "application/x-tolvern-qrv=old.desktop\ntext/html=b.desktop\n";
    EXPECT_TRUE(Hosts::RegisterFileAssociation(Q(program)));
    // The dollar sign is escaped once for the quoted argument and its backslash once more for the
    // desktop file's string value, so two backslashes stand before it. The space needs only the
    // quotes.
    EXPECT_EQ(Text(Desktop("Tolvern2009")),
              "[Desktop Entry]\nType=Application\nName=Tolvern2009\nExec=\"" + out.path().string() +
                  "/h a\\\\$b/Tolvern2009\" %f\nMimeType=application/x-tolvern-qrv;\n"
                  "NoDisplay=true\n");
    const std::string mime = Text(home.path() / ".local/share/mime/packages/tolvern-qrv.xml");
    EXPECT_NE(mime.find("<glob pattern=\"*.qrv\"/>"), std::string::npos);
    EXPECT_NE(mime.find("type=\"application/x-tolvern-qrv\""), std::string::npos);
    EXPECT_EQ(Text(home.path() / ".config" / "mimeapps.list"),
              "[Added Associations]\ntext/plain=a.desktop\n[Default Applications]\n"
              "application/x-tolvern-qrv=Tolvern2009.desktop\ntext/html=b.desktop\n");

    // A new list; XDG_DATA_HOME and XDG_CONFIG_HOME are followed.
    setenv("XDG_DATA_HOME", (out.path() / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (out.path() / "config").c_str(), 1);
    EXPECT_TRUE(Hosts::RegisterFileAssociation(Q(program)));
    // There was no list in this folder, so it is created with just the section heading and the one
    // entry.
    EXPECT_EQ(Text(out.path() / "config" / "mimeapps.list"),
              "[Default Applications]\napplication/x-tolvern-qrv=Tolvern2009.desktop\n");
    EXPECT_TRUE(fs::exists(out.path() / "data" / "applications" / "Tolvern2009.desktop"));
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
}

// Quote, backtick and dollar each end up behind two backslashes, and one backslash becomes four,
// through the two levels of escaping. A percent sign is doubled because a single one starts a
// field code. A path with a line break or tab gives an empty string.
TEST(DesktopExec, QuotingAndControlCharacters) {
    const struct {
        const char* Path;
        const char* Quoted;
    } cases[] = {{"/a b/p", "\"/a b/p\""},
                 {"/a\"`$\\/p", "\"/a\\\\\"\\\\`\\\\$\\\\\\\\/p\""},
                 {"/100%/p", "\"/100%%/p\""},
                 {"/a\nb/p", ""},
                 {"/a\tb/p", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(Hosts::DesktopExecQuoted(c.Path), c.Quoted) << c.Path;
}

TEST_F(Install, AFileInPlaceOfTheApplicationsFolderGivesFalse) {
    fs::create_directories(home.path() / ".local/share");
    std::ofstream(home.path() / ".local/share/applications") << "x";
    EXPECT_FALSE(Hosts::RegisterFileAssociation("/p/Tolvern2009"));
    // Registration reports its failure only through the result and shows no message of its own.
    EXPECT_TRUE(messages.shown.isEmpty());
}

} // namespace
