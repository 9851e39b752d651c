// The wizard's device list and file action, and the start of the chosen program.
#include "LauncherFixture.h"

#include "WindowFuns.h"
#include "foundation/ConfigFiles.h"
#include "foundation/FileDialogs.h"
#include "foundation/Folders.h"
#include "platform/RadioGroup.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

namespace fs = std::filesystem;

namespace {

// Adds a scripted file dialog to the launcher fixture: each request is recorded in dialogs and
// answered with chosen, so a test sets chosen before it clicks the file button. The helpers walk
// the wizard through its pages as a user would, by selecting an action and pressing the buttons.
class LauncherWizard : public LauncherFixture {
protected:
    LauncherWizard() {
        // The dialog hook is global and this one captures the fixture. The one it replaces is kept
        // and put back by the destructor, so that no call reaches a destroyed test.
        previousDialog = SetConfigFileDialog([this](const TFileDialogRequest& Request) {
            dialogs.append(Request);
            return chosen;
        });
    }
    ~LauncherWizard() override { SetConfigFileDialog(std::move(previousDialog)); }

    // Action 0 or 3: the device page with its lines (name and the four marks).
    QList<QStringList> DevicePage(int Action) {
        // Expects the wizard on its action page and does not go back by itself; a second call in
        // one test needs btStart clicked first.
        TForm1& f = Form();
        f.rgAction->SetItemIndex(Action);
        f.btNext->click();
        EXPECT_EQ(f.ActivePage(), f.wpSelDevice);
        QList<QStringList> lines;
        for (int i = 0; i < f.lvDevices->topLevelItemCount(); ++i) {
            QStringList columns;
            for (int c = 0; c < f.lvDevices->columnCount(); ++c)
                columns << f.lvDevices->topLevelItem(i)->text(c);
            lines << columns;
        }
        return lines;
    }

    // A configuration file with these lines, scrambled as the programs write it.
    fs::path ConfigFile(const fs::path& File, QStringList Lines) {
        fs::create_directories(File.parent_path());
        EXPECT_TRUE(SaveConfigFile(QString::fromStdString(File.string()), Lines));
        return File;
    }

    // Action 1 with File chosen in the dialog, then "Dalej >".
    void OpenFile(const fs::path& File) {
        TForm1& f = Form();
        // Lets the helper be called repeatedly: after a refused file the wizard is still on the
        // file page, after a started program on the first one.
        if (f.ActivePage() != f.wpSelAction) f.btStart->click();
        f.rgAction->SetItemIndex(1);
        f.btNext->click();
        // Leaves only this helper when it fails; the calling test goes on with its own checks.
        ASSERT_EQ(f.ActivePage(), f.wpFile);
        // Next stays disabled until a file is chosen, and on a repeated visit the page has to
        // start that way again.
        EXPECT_FALSE(f.btNext->isEnabled());
        chosen = QString::fromStdString(File.string());
        f.btFileDialog->click();
        EXPECT_EQ(f.edFile->text(), chosen);
        EXPECT_TRUE(f.btNext->isEnabled());
        f.btNext->click();
    }

    QString chosen;
    QList<TFileDialogRequest> dialogs;
    TFileDialogHook previousDialog;
};

const char* const kEveryProgram[] = {"QX417", "QX658",    "QX652",      "QX391",
                                     "QX273", "Tolvern3", "Tolvern2009"};

TEST_F(LauncherWizard, NewConfigurationOfTheOnlyProgramPresent) {
    AddProgram("QX417");
    const QList<QStringList> lines = DevicePage(0);
    // The list shows only devices whose program is in the folder. The marks stand for SMS, CLIP,
    // GPRS and Ethernet in that order; a missing one is a space, not an empty text.
    EXPECT_EQ(lines, (QList<QStringList>{{"QX-417", "*", "*", "*", " "}}));
    Form().btNext->click();
    EXPECT_EQ(StartedProgram(), "QX417");
    // The device's code is passed in decimal as a separate argument after the switch.
    EXPECT_EQ(Args(), (QStringList{"/NEW", "41"}));
    EXPECT_EQ(Form().ActivePage(), Form().wpSelAction);
}

TEST_F(LauncherWizard, RemoteConnectionListsOnlyTheProgramsThatTakeIt) {
    for (const char* program : kEveryProgram)
        AddProgram(program);
    // Seven programs serve twelve devices, so several devices share a program and the list counts
    // devices.
    EXPECT_EQ(DevicePage(0).size(), 12);
    Form().btStart->click();
    QStringList names;
    for (const QStringList& line : DevicePage(3))
        names << line[0];
    // The devices of Tolvern3 and Tolvern2009 drop out, although their programs are present.
    EXPECT_EQ(names, (QStringList{"QX-417", "QX-658", "QX-652", "QX-391", "QX-273"}));
    // Counted from zero in the shortened list, so 2 is the QX-652, whose code 34 is passed on
    // below.
    Form().lvDevices->setCurrentItem(Form().lvDevices->topLevelItem(2));
    Form().btNext->click();
    EXPECT_EQ(StartedProgram(), "QX652");
    EXPECT_EQ(Args(), (QStringList{"/RCONNECT", "34"}));
}

TEST_F(LauncherWizard, AnEmptyDeviceListStartsNothing) {
    EXPECT_TRUE(DevicePage(0).isEmpty());
    // With no program in the folder there is no line to start; the click does nothing and brings
    // up no message.
    Form().btNext->click();
    EXPECT_FALSE(Started());
    EXPECT_EQ(Form().ActivePage(), Form().wpSelDevice);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(LauncherWizard, AFileReachesItsProgramAsOneArgument) {
    AddProgram("Tolvern3");
    // The folder names hold quotes, spaces and a piece that looks like a switch, " /INSTAL ". If
    // the path were joined into one command line and split again, it would fall apart; as a single
    // argument it arrives unchanged.
    const fs::path file = ConfigFile(root / "Dane \"x\" " / "INSTAL z" / "plik a.CEN",
                                     {"Application=TolvernIII", "CfgVersion=1", "Device=12"});
    ASSERT_NE(file.string().find(" /INSTAL "), std::string::npos);
    OpenFile(file);
    EXPECT_EQ(StartedProgram(), "Tolvern3");
    EXPECT_EQ(Args(), QStringList{QString::fromStdString(file.string())});
    // Opening a file also makes its folder the data folder, which is where the second dialog below
    // starts.
    EXPECT_EQ(GetDataDir().toStdString(), file.parent_path().string());
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].Title, QStringLiteral("Otwórz plik"));
    EXPECT_FALSE(dialogs[0].Save);
    EXPECT_EQ(Form().ActivePage(), Form().wpSelAction);
    // The next dialog starts in the file's folder.
    OpenFile(file);
    EXPECT_EQ(dialogs.value(1).Folder.toStdString(), file.parent_path().string());
}

TEST_F(LauncherWizard, ABadFileStartsNothing) {
    struct TCase {
        const char* Name;
        QStringList Lines;
        const char* Message;
    };
    // Each file breaks one condition. The first has a matching marker and code but format version
    // 2. In the second, code 12 belongs to TolvernIII and not to the marker given; in the third,
    // 4660 has no row. The last lacks the marker: the table look-up would accept code 41 without
    // one, but a file has to name it.
    const TCase cases[] = {
        {"v2.cen",
         {"Application=Tolvern2009", "CfgVersion=2", "Device=41"},
         "Niewłaściwa wersja pliku"},
        {"marker.cen",
         {"Application=Tolvern2009", "CfgVersion=1", "Device=12"},
         "Nie udało się rozpoznać urządzenia."},
        {"code.cen",
         {"Application=Tolvern2009", "CfgVersion=1", "Device=4660"},
         "Nie udało się rozpoznać urządzenia."},
        {"nomarker.cen", {"CfgVersion=1", "Device=41"}, "Nie udało się rozpoznać urządzenia."},
    };
    // With every program present, a refusal can only come from the file's contents and not from a
    // missing program.
    for (const char* program : kEveryProgram)
        AddProgram(program);
    for (const TCase& c : cases) {
        messages.shown.clear();
        const fs::path file = ConfigFile(root / "Dane" / c.Name, c.Lines);
        OpenFile(file);
        EXPECT_EQ(messages.Texts(), QStringList{QString::fromUtf8(c.Message)}) << c.Name;
        EXPECT_FALSE(Started()) << c.Name;
        EXPECT_EQ(Form().ActivePage(), Form().wpFile);
        // The data folder is the file's, whatever the file holds.
        EXPECT_EQ(GetDataDir(), QString::fromStdString(file.parent_path().string()));
    }
}

TEST_F(LauncherWizard, AVanishedFileShowsTheFileErrorAndRestoresTheCursor) {
    AddProgram("QX417");
    const fs::path file = root / "Dane" / "gone.cen";
    // Only the folder is created, so the choice is accepted on the page and the failure comes when
    // the file is read.
    fs::create_directories(file.parent_path());
    OpenFile(file);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].Kind, TMsgKind::Error);
    EXPECT_TRUE(messages.shown[0].Text.contains(QStringLiteral("gone.cen")))
        << messages.shown[0].Text.toStdString();
    // A null pointer means no override cursor is left; one set for the reading has to be taken off
    // on the error path too.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(Started());
    EXPECT_EQ(Form().ActivePage(), Form().wpFile);
}

TEST_F(LauncherWizard, AMissingProgramIsNamedAndTheWizardStartsAgain) {
    const fs::path file = ConfigFile(root / "Dane" / "qx.cen",
                                     {"Application=Tolvern2009", "CfgVersion=1", "Device=41"});
    // The file is valid and its device known, but no program was linked into the folder. Unlike a
    // bad file, which leaves the wizard on the file page, this returns it to the first page.
    OpenFile(file);
    EXPECT_EQ(messages.Texts(), QStringList{"Brak programu obsługi urządzenia (QX417)"});
    EXPECT_FALSE(Started());
    EXPECT_EQ(Form().ActivePage(), Form().wpSelAction);
}

TEST_F(LauncherWizard, PagesAndButtonsFollowTheAction) {
    TForm1& f = Form();
    f.rgAction->SetItemIndex(2);
    f.btNext->click();
    EXPECT_EQ(f.ActivePage(), f.wpPort);
    EXPECT_TRUE(f.btStart->isVisible());
    EXPECT_TRUE(f.btBack->isEnabled());
    f.btBack->click();
    EXPECT_EQ(f.ActivePage(), f.wpSelAction);
    // Action 1 after action 2: the port pages are no longer on the way.
    f.rgAction->SetItemIndex(1);
    f.btNext->click();
    EXPECT_EQ(f.ActivePage(), f.wpFile);
    f.btBack->click();
    EXPECT_EQ(f.ActivePage(), f.wpSelAction);
}

TEST(WindowFuns, AMinimisedWindowIsRestoredAndBroughtToTheFront) {
    EXPECT_FALSE(ForceForeground(nullptr));
    QWidget window;
    window.show();
    window.showMinimized();
    // The return value is not checked for a real window; the test relies only on the window being
    // restored and visible.
    ForceForeground(&window);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
}

} // namespace
