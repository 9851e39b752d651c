// The hosts' configuration files and passwords: the shared units with the host's marker and
// title, on real files in the host folder.
#include "HostFixture.h"

#include "BadConfigFiles.h"

#include "ModalScript.h"
#include "foundation/ConfigFiles.h"
#include "foundation/LoginForm.h"
#include "foundation/tvTools.h"

#include <QFile>
#include <QTest>

namespace {

using namespace hosttest;

// A file that cannot be opened gives a marker text instead of empty bytes, so it is not mistaken
// for an empty file.
QByteArray Bytes(const fs::path& Path) {
    QFile f(Q(Path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class HostFiles : public HostFixture {
protected:
    // The selected host is process-wide and Save changes it, so it goes back to the default before
    // the next test.
    void TearDown() override {
        Hosts::SelectHost(Hosts::Tolvern2009);
        HostFixture::TearDown();
    }
    // Saves Lines to File as Variant would.
    void Save(const Hosts::THostVariant& Variant, const fs::path& File, QStringList Lines) {
        // The selection outlasts the call: a later Load or StoreRawConfigValue runs as the host of
        // the last Save. A failed ASSERT leaves this helper only, not the test that called it.
        Hosts::SelectHost(Variant);
        ASSERT_TRUE(SaveConfigFile(Q(File), Lines));
    }
    // The file's unscrambled lines, as the running host loads them; empty when refused.
    QStringList Load(const fs::path& File) {
        // A file that opens but has no lines would look like a refused one. The files tested with
        // this helper have lines, so an empty result means refusal.
        QStringList list;
        return LoadConfigFile(Q(File), list) ? list : QStringList();
    }
};

TEST_F(HostFiles, TolvernThreeWritesItsMarkerScrambledLineByLine) {
    Save(Hosts::Tolvern3, root / "a.cen", {"Application=TolvernIII", "CfgVersion=1"});
    // The exact bytes pin the format on disk. Each character becomes two letters, so the 22
    // characters of the first line take 44 and the 12 of the second take 24, while the line ends
    // stay a plain CR LF.
    EXPECT_EQ(Bytes(root / "a.cen"), "BEAHAHMGJGDGBGEHJGPGOGNDEFPGMGGHFGCHOGJEJEJE\r\n"
                                     "CEHGGGHFEGDHCHIGOGPGMDAD\r\n");
}

TEST_F(HostFiles, EachHostOpensOnlyFilesWithItsOwnMarker) {
    Save(Hosts::Tolvern2009, root / "2009.cen", {"Application=Tolvern2009", "CfgVersion=1"});
    Save(Hosts::Tolvern3, root / "III.cen", {"Application=TolvernIII", "CfgVersion=1"});
    // Here the marker stands on the third line. That the file still opens shows the marker is not
    // tied to the first line.
    Save(Hosts::Tolvern3, root / "third.cen",
         {"CfgVersion=1", "Device=18", "Application=TolvernIII"});
    struct Case {
        const Hosts::THostVariant& Host;
        const char* File;
        bool Opens;
    };
    for (const Case& c :
         {Case{Hosts::Tolvern2009, "2009.cen", true}, Case{Hosts::Tolvern2009, "III.cen", false},
          Case{Hosts::Tolvern3, "III.cen", true}, Case{Hosts::Tolvern3, "2009.cen", false},
          Case{Hosts::Tolvern3, "third.cen", true}}) {
        SCOPED_TRACE(std::string(c.Host.Title) + " " + c.File);
        Hosts::SelectHost(c.Host);
        // The boxes of earlier rows have to go, as each row compares the full list: none when the
        // file opens, exactly one naming the path when it is refused.
        messages.shown.clear();
        EXPECT_EQ(!Load(root / c.File).isEmpty(), c.Opens);
        EXPECT_EQ(messages.Texts(),
                  c.Opens ? QStringList()
                          : QStringList{QString::fromUtf8("Niewłaściwy format pliku ") +
                                        Q(root / c.File)});
    }
}

TEST_F(HostFiles, TheBackupHoldsThePreviousSave) {
    // The first save has nothing to back up, the second moves Device=1 into x.bak and the third
    // replaces that with Device=2. The backup therefore reaches one save back, no further.
    for (const char* version : {"Device=1", "Device=2", "Device=3"})
        Save(Hosts::Tolvern2009, root / "x.cen", {"Application=Tolvern2009", version});
    EXPECT_EQ(Load(root / "x.cen").last(), "Device=3");
    EXPECT_EQ(Load(root / "x.bak").last(), "Device=2");
}

TEST_F(HostFiles, ABackupThatCannotBeMadeAsksAndNoKeepsTheFile) {
    Save(Hosts::Tolvern2009, root / "x.cen", {"Application=Tolvern2009", "Device=1"});
    const QByteArray before = Bytes(root / "x.cen");
    // A folder with a file in it takes the backup's name. Because it is not empty, it cannot
    // simply be removed or replaced, so making the backup fails.
    fs::create_directory(root / "x.bak");
    std::ofstream(root / "x.bak" / "inside") << "keep";
    // The answer has to be queued before the save, which asks its question while it runs.
    messages.Answer(idNo);
    QStringList list{"Application=Tolvern2009", "Device=2"};
    EXPECT_FALSE(SaveConfigFile(Q(root / "x.cen"), list));
    EXPECT_EQ(messages.Texts(), QStringList{QString::fromUtf8(
                                    "Nie mogę utworzyć kopii dotychczasowej konfiguracji. Czy "
                                    "kontynuować zapis?")});
    EXPECT_EQ(Bytes(root / "x.cen"), before);
}

TEST_F(HostFiles, TheAccessCodeIsStoredWithAFreshBackup) {
    Save(Hosts::Tolvern3, root / "x.cen", {"Application=TolvernIII", "CACode=1234"});
    // The raw value holds the code's characters with the first in the lowest byte: 0x31, 0x41,
    // 0x32 and 0x42 are "1", "A", "2" and "B", which the file then shows as CACode=1A2B.
    ASSERT_TRUE(StoreRawConfigValue(Q(root / "x.cen"), "CACode", 0x42324131));
    EXPECT_EQ(Load(root / "x.cen"), (QStringList{"Application=TolvernIII", "CACode=1A2B"}));
    EXPECT_EQ(Load(root / "x.bak"), (QStringList{"Application=TolvernIII", "CACode=1234"}));

    // The other host's file: refused, its backup left as it was.
    Hosts::SelectHost(Hosts::Tolvern2009);
    // The raw bytes are compared because Load would refuse this file under the host now selected.
    // An unchanged backup shows that the marker is checked before the backup is made.
    const QByteArray file = Bytes(root / "x.cen"), backup = Bytes(root / "x.bak");
    EXPECT_FALSE(StoreRawConfigValue(Q(root / "x.cen"), "CACode", 0x31313131));
    EXPECT_EQ(messages.Texts().size(), 1);
    EXPECT_EQ(Bytes(root / "x.cen"), file);
    EXPECT_EQ(Bytes(root / "x.bak"), backup);
}

// --- passwords ---

TLoginForm* Login(QWidget* Window) {
    // For another window the cast gives null and the failure is recorded here. Callers still need
    // their own ASSERT before they use the form.
    auto* form = qobject_cast<TLoginForm*>(Window);
    EXPECT_TRUE(form) << "not the login window";
    return form;
}

// Clears first, since typed keys are added to the text already there. Key events pass through the
// edit's input handling, which the gate test uses to check the length limit.
void Type(QLineEdit* Edit, const QString& Text) {
    Edit->clear();
    QTest::keyClicks(Edit, Text);
}

// Types the three fields and clicks OK.
ModalScript::TStep Enter(const QString& Password, const QString& New = QString(),
                         const QString& Check = QString()) {
    // The step runs later, when the dialog is open and Enter has long returned, so the texts are
    // captured by value. At the gate the two new-password fields are hidden, and the empty
    // defaults merely clear them.
    return [=](QWidget* Window) {
        TLoginForm* form = Login(Window);
        ASSERT_TRUE(form);
        Type(form->edPassword, Password);
        Type(form->edNewPass, New);
        Type(form->edCheckPass, Check);
        QTest::mouseClick(form->btOK, Qt::LeftButton);
    };
}

class HostPasswords : public HostFiles {
protected:
    void Init(const Hosts::THostVariant& Variant) { Hosts::InitHost(Variant, Q(root.path())); }
    void SetSignature(const char* Signature) {
        SettingsFile().WriteString("Users", "Signature", Signature);
    }
    // The default "none" keeps a missing entry apart from a stored "0", which is what an empty
    // password leaves.
    QString Stored() { return SettingsFile().ReadString("Users", "Signature", "none"); }
};

TEST_F(HostPasswords, TheGateAsksOnlyWithASignatureAndTakesSixteenCharacters) {
    Init(Hosts::Tolvern3);
    {
        // Without a signature no window may open: the script has no steps and its count of
        // unexpected windows has to stay 0.
        ModalScript none({});
        EXPECT_TRUE(CheckLoginAtStart());
        EXPECT_EQ(none.Unexpected, 0);
    }
    // This is the stored form of "tajne", the password that the last step of each script gets
    // accepted with.
    SetSignature("-869606359");
    ModalScript script({[](QWidget* Window) {
                            TLoginForm* form = Login(Window);
                            ASSERT_TRUE(form);
                            EXPECT_EQ(form->windowTitle(), "Logowanie do aplikacji TOLVERN III");
                            EXPECT_FALSE(form->paUser->isVisible());
                            EXPECT_FALSE(form->paNewPass->isVisible());
                            // Seventeen characters are typed and the field keeps sixteen, dropping
                            // the final 7.
                            Type(form->edPassword, "12345678901234567");
                            EXPECT_EQ(form->edPassword->text(), "1234567890123456");
                            // Run inside the first step because a refused password leaves the same
                            // window open. The second step then gives the right password to that
                            // window, and CheckLoginAtStart returns once.
                            Enter("b")(Window);
                            EXPECT_TRUE(form->isVisible()); // refused, the window stays
                        },
                        Enter("tajne")});
    EXPECT_TRUE(CheckLoginAtStart());
    EXPECT_EQ(messages.Texts(), QStringList{QString::fromUtf8("Nieprawidłowe hasło")});
    EXPECT_EQ(script.Unexpected, 0);
}

TEST_F(HostPasswords, ChangingThePasswordChecksTheOldOneAndTheConfirmation) {
    Init(Hosts::Tolvern2009);
    SetSignature("-869606359");
    ModalScript script({[](QWidget* Window) {
                            TLoginForm* form = Login(Window);
                            ASSERT_TRUE(form);
                            EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Zmiana hasła"));
                            EXPECT_TRUE(form->paNewPass->isVisible());
                            // Each attempt fails in one way only: first the old password is wrong
                            // while the new ones agree, then the old one is right and the
                            // confirmation differs. The order of the two messages below confirms
                            // which check caught which.
                            Enter("zle", "nowe", "nowe")(Window);
                            Enter("tajne", "nowe", "inne")(Window);
                            EXPECT_TRUE(form->isVisible());
                            EXPECT_TRUE(form->edNewPass->text().isEmpty());
                        },
                        Enter("tajne", "", "")});
    // The last step gives the right old password and leaves both new fields empty. That is
    // accepted and stores "0", after which the gate lets the user in without a window.
    EXPECT_TRUE(ChangePassword());
    EXPECT_EQ(messages.Texts(), (QStringList{QString::fromUtf8("Nieprawidłowe hasło"),
                                             QString::fromUtf8("Hasło błędnie potwierdzone")}));
    EXPECT_EQ(Stored(), "0");
    ModalScript none({});
    EXPECT_TRUE(CheckLoginAtStart());
    EXPECT_EQ(none.Unexpected, 0);
}

// The hosts read every file the table has without harm, and refuse what is no file of theirs.
TEST_F(HostFiles, BadFilesAreRefusedOrReadAsTheyAre) {
    for (const Hosts::THostVariant* host : {&Hosts::Tolvern2009, &Hosts::Tolvern3}) {
        SCOPED_TRACE(host->Title);
        Hosts::SelectHost(*host);
        // The saved lines carry the marker of the host selected in this pass, so the same table
        // runs against files that are the host's own in both passes.
        const QStringList saved = {"Application=" + Hosts::HostMarker(),
                                   "CfgVersion=1",
                                   "Device=18",
                                   "edName=Biuro",
                                   "edCount=5",
                                   "CACode=D4B8"};
        QStringList opened; // the host keeps a list only when the file is its own
        badfiles::RunBadConfigFiles({Hosts::HostMarker(), 18, 19, saved, false},
                                    {[&](const QString& File) {
                                         QStringList list;
                                         // A refusal returns before opened is assigned, so the
                                         // second callback goes on reporting the list of the last
                                         // file that was accepted.
                                         if (!LoadConfigFile(File, list)) return false;
                                         opened = list;
                                         return true;
                                     },
                                     [&] { return opened; }, [] { return QStringList{}; }},
                                    messages, root.path());
    }
}

} // namespace
