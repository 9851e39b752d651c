// The start-up tools of the standalone programs: the password change, the start flags, the
// protocol scan of interface 4, the template prefix and the raw value patch of a file.
#include "../settings/ModalScript.h"
#include "StartupFixture.h"

#include "foundation/CommonTools.h"
#include "foundation/ConfigFiles.h"
#include "foundation/IniFile.h"
#include "foundation/LoginForm.h"
#include "foundation/ModCodecs.h"
#include "foundation/tvTools.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A file that cannot be opened reads as empty, so comparing a missing backup with non-empty
// contents fails as it should.
QByteArray ReadAll(const QString& Path) {
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

using StartupTools = StartupFixture;

// Covers a refused change first, then an accepted one, against the same stored password. The
// second part relies on the first having left "abc" in force.
TEST_F(StartupTools, PasswordChangeWantsAMatchingConfirmationAndStoresTheEmptyOneAsZero) {
    SettingsFile().WriteString("Users", "Signature", PasswordSignature("abc"));
    bool emptied = false;
    {
        // The block ends this script before the next one is created, so the two never overlap.
        ModalScript mismatch({[](QWidget* w) {
                                  auto* login = qobject_cast<TLoginForm*>(w);
                                  ASSERT_NE(login, nullptr);
                                  EXPECT_EQ(login->windowTitle(), "Zmiana hasła");
                                  EXPECT_TRUE(login->paNewPass->isVisible());
                                  // The old password is right, which leaves the differing n1 and
                                  // n2 as the only reason for refusal.
                                  login->edPassword->setText("abc");
                                  login->edNewPass->setText("n1");
                                  login->edCheckPass->setText("n2");
                                  login->btOK->click();
                              },
                              [&emptied](QWidget* w) {
                                  auto* login = qobject_cast<TLoginForm*>(w);
                                  // After the message the dialog is still open with both new
                                  // fields cleared; the result is kept in a flag and checked after
                                  // the dialog has closed.
                                  emptied = login->edNewPass->text().isEmpty() &&
                                            login->edCheckPass->text().isEmpty();
                                  login->btCancel->click();
                              }});
        EXPECT_FALSE(ChangePassword());
    }
    EXPECT_TRUE(emptied);
    EXPECT_EQ(boxes.Texts(), QStringList{"Hasło błędnie potwierdzone"});
    EXPECT_EQ(ReadPasswordSignature(), PasswordSignature("abc"));

    // The new password and its confirmation are left untouched. Two empty texts match, so the
    // change succeeds and removes the password: "0" is stored instead of a computed signature.
    ModalScript empty({[](QWidget* w) {
        auto* login = qobject_cast<TLoginForm*>(w);
        login->edPassword->setText("abc");
        login->btOK->click();
    }});
    EXPECT_TRUE(ChangePassword());
    EXPECT_EQ(SettingsFile().ReadString("Users", "Signature", ""), "0");
    EXPECT_TRUE(CheckLoginAtStart()); // no login window any more
}

// The result is a set of bits: a switch together with a path gives 6 (4 + 2), /Instal alone gives
// 1 and no parameters give 0. The path begins with a slash as the switches do, so a slash alone
// cannot mark a switch.
TEST(StartFlags, SwitchesInAnyCaseAndOtherParameters) {
    EXPECT_EQ(ParseStartupFlags({"/dontsave", "/home/u/a.cen"}), 6u);
    EXPECT_EQ(ParseStartupFlags({"/Instal"}), 1u);
    EXPECT_EQ(ParseStartupFlags({}), 0u);
}

// B.so is put before A.so, so the expected order cannot come from the order of copying. Both have
// priority 6 and stay in name order, and C.so with priority 4 follows. The libraries of interfaces
// 3 and 5 are left out without a message, and the scan still succeeds.
TEST_F(StartupTools, ScanSortsByPriorityKeepingNameOrderAndSkipsOtherInterfaces) {
    Put("S40", "B.so"); // priority 6
    Put("S20", "A.so"); // priority 6
    Put("H", "C.so");   // priority 4
    Put("C", "D.so");   // interface 3
    Put("A", "E.so");   // interface 5
    EXPECT_TRUE(ScanProtLibraries(0xE0));
    EXPECT_EQ(Found(), (std::vector<std::string>{"A.so", "B.so", "C.so"}));
    EXPECT_TRUE(boxes.shown.isEmpty());
}

// Name order alone would give A.so first; priority 6 has to move Z.so ahead of it.
TEST_F(StartupTools, ScanPutsTheHigherPriorityFirstWhateverItsName) {
    Put("H", "A.so");   // priority 4
    Put("S20", "Z.so"); // priority 6
    EXPECT_TRUE(ScanProtLibraries(0xE0));
    EXPECT_EQ(Found(), (std::vector<std::string>{"Z.so", "A.so"}));
}

// Files are taken in name order: 0.so and A.so are kept, B.so repeats the id of A.so and ends the
// scan with false.
TEST_F(StartupTools, ScanStopsAtADuplicateIdKeepingWhatItFound) {
    Put("H", "0.so");   // priority 4, found first
    Put("S20", "A.so"); // id 0x20
    Put("S20", "B.so"); // id 0x20 again
    Put("S40", "C.so"); // never reached
    EXPECT_FALSE(ScanProtLibraries(0xE0));
    EXPECT_EQ(boxes.Texts(),
              QStringList{"Protokół został zdefiniowany w więcej niż jednej bibliotece.\r"
                          "Biblioteka \"A.so\" oraz biblioteka \"B.so\" opisują ten sam "
                          "protokół."});
    // Sorted by priority, A.so (6) would precede 0.so (4). The order found here shows that sorting
    // comes after a complete scan and is skipped when the scan stops early.
    EXPECT_EQ(Found(), (std::vector<std::string>{"0.so", "A.so"})); // unsorted
}

// Put is not called, so the test itself creates no protocols folder. Finding nothing counts as
// success, not as an error.
TEST_F(StartupTools, AnEmptyFolderGivesNoLibrariesAndNoMessage) {
    EXPECT_TRUE(ScanProtLibraries(0xE0));
    EXPECT_TRUE(ProtLibraries.empty());
    EXPECT_TRUE(boxes.shown.isEmpty());
}

// The code is written in upper-case hexadecimal, padded with zeros to four digits: 26 is 0x1A and
// gives 001A_, 4660 is 0x1234 and fills all four. Both functions must agree on every code.
TEST(TemplatePrefix, FourHexDigitsAndUnderscore) {
    const struct {
        int64_t Code;
        const char* Prefix;
    } cases[] = {{26, "001A_"}, {23, "0017_"}, {34, "0022_"},
                 {27, "001B_"}, {18, "0012_"}, {4660, "1234_"}};
    for (const auto& c : cases) {
        QString prefix;
        TemplateFilePrefix(c.Code, prefix);
        EXPECT_EQ(prefix, c.Prefix);
        EXPECT_EQ(TemplatePrefix(c.Code), c.Prefix);
    }
}

TEST_F(StartupTools, RawValueKeepsTheOldFileAsBackup) {
    const QString file = Root() + "/a.cen";
    QStringList lines{"Application=Tolvern2009", "CfgVersion=1", "CACode=0000"};
    ASSERT_TRUE(SaveConfigFile(file, lines));
    // Taken between saving and patching, since the backup must equal these bytes exactly.
    const QByteArray before = ReadAll(file);

    EXPECT_TRUE(StoreRawConfigValue(file, "CACode", StrToRawInt("AB12")));
    QStringList loaded;
    // Read back through LoadConfigFile because the programs scramble what they write; the raw
    // bytes would not show the values.
    ASSERT_TRUE(LoadConfigFile(file, loaded));
    EXPECT_EQ(GetValueStr(loaded, "CACode", ""), "AB12");
    EXPECT_EQ(GetValueStr(loaded, "CfgVersion", ""), "1");
    EXPECT_EQ(ReadAll(Root() + "/a.bak"), before);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

// The call is the same as in the test above and CACode is present, so the refusal comes from the
// header. It leaves the file byte for byte as it was and makes no backup.
TEST_F(StartupTools, RawValueLeavesAForeignFileAlone) {
    const QString file = Root() + "/b.cen";
    QStringList lines{"Application=TolvernIII", "CACode=0000"};
    ASSERT_TRUE(SaveConfigFile(file, lines));
    const QByteArray before = ReadAll(file);

    EXPECT_FALSE(StoreRawConfigValue(file, "CACode", StrToRawInt("AB12")));
    EXPECT_EQ(boxes.Texts(), QStringList{"Niewłaściwy format pliku " + file});
    EXPECT_EQ(ReadAll(file), before);
    EXPECT_FALSE(QFile::exists(Root() + "/b.bak"));
}

} // namespace
