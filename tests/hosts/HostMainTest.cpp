// The two hosts run in-process on a temporary host folder: the start-up with its gates, the
// main window over the probe variants and the real protocol libraries, the files it opens
// and saves, the library's callbacks and the transfers through the probe's window double.
#include "HostFixture.h"

#include "GateAnswers.h"
#include "MemAccessSim.h"
#include "ModalScript.h"
#include "foundation/CommonTools.h"
#include "foundation/ConfigFiles.h"
#include "foundation/FileDialogs.h"
#include "foundation/InputBox.h"
#include "foundation/TransShell.h"
#include "hosts/common/HostMain.h"
#include "hosts/common/TvMain.h"
#include "hosts/common/selProt.h"
#include "hosts/common/tvSelect.h"
#include "platform/MessageEvent.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace {

using namespace hosttest;
using Hosts::T_MainForm;

// Base names of the built protocol libraries; Protocols copies each into the host folder as the
// name plus ".so".
const std::vector<std::string> AllProtocols = {"Memwire", "Memnet", "Bytewire", "Cmdwire",
                                               "Tolvwire"};

// A missing file reads as empty. Comparing with earlier bytes that were not empty therefore also
// shows that the file still exists.
QByteArray FileBytes(const fs::path& Path) {
    QFile file(Q(Path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Answers every data-set chooser of the library (a window of the library's module) with all
// sets and OK; the library's other windows are left alone.
class TSetsAnswers {
public:
    TSetsAnswers() {
        // The timer also fires inside the nested event loop of a modal window, which is how a
        // chooser gets answered while the call that opened it is still waiting. The connection
        // ends with the timer, a member, so the lambda cannot outlive this object.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            // The window is recognised by its object name and its buttons are found by theirs, so
            // no type of the library's module is needed here.
            if (!w || !w->isVisible() || w->objectName() != "TransmissionSetForm2") return;
            ++Answered;
            w->findChild<QRadioButton*>("rbAll")->click();
            w->findChild<QPushButton*>("bbOK")->click();
        });
        m_timer.start(0);
    }
    int Answered = 0;

private:
    QTimer m_timer;
};

// Runs whole host sessions. A test fills the folders, calls Run with parameters and does its
// checks inside While, where the main window is alive; what the session left in logs, files and
// settings is checked after Run returns. File dialogs are answered from chosenFiles and message
// boxes through messages.
class HostMain : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // These settings and the empty Sleep take the waiting out of transfers. They are
        // process-wide, and TearDown undoes each of them.
        setenv("TOLVERN_DEVLIB_PAUSE_MS", "0", 1);
        setenv("TOLVERN_COMM_READ_TIMEOUT_MS", "30", 1);
        TransmitClock().Sleep = [](int) {};
        // The agreement was accepted before, unless a test says otherwise.
        std::ofstream(root / "TOLVERN.INI") << "[Application]\r\nAccept=1\r\n";
        // Each file dialog is recorded and takes the next queued name. With an empty queue it
        // returns an empty string, which stands for Cancel, so a test that forgets to queue a name
        // sees a cancelled dialog instead of a hanging one.
        previousDialog = SetConfigFileDialog([this](const TFileDialogRequest& Request) {
            dialogs.append(Request);
            return chosenFiles.isEmpty() ? QString() : chosenFiles.takeFirst();
        });
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so it has to be replaced before the fixture is
        // destroyed.
        SetConfigFileDialog(std::move(previousDialog));
        Hosts::SetInstallHook({});
        ResetTransmitClock();
        unsetenv("TOLVERN_DEVLIB_PAUSE_MS");
        unsetenv("TOLVERN_COMM_READ_TIMEOUT_MS");
        Hosts::SetCurrentDevice(-1);
        HostFixture::TearDown();
        // Run leaves its variant selected; the next test expects the default host.
        Hosts::SelectHost(Hosts::Tolvern2009);
    }

    void Protocols(const std::vector<std::string>& Names = AllProtocols) {
        for (const std::string& name : Names)
            Protocol(testsupport::ProtocolLibrary(name), name + ".so");
    }

    // Runs the host; While runs once its window is shown, then the window is closed (Yes to
    // the question). False when the window never came up.
    bool Run(const Hosts::THostVariant& Variant, const QStringList& Params,
             const std::function<void(T_MainForm*)>& While = {}) {
        // RunHostMain is expected to return 0 even when the host ends early, as after a declined
        // agreement. Whether the window came up is therefore told by this flag, not by the exit
        // code.
        bool shown = false;
        Hosts::THostMainOptions options;
        options.Variant = &Variant;
        options.Params = Params;
        options.HostFolder = Q(root.path());
        // Called from within RunHostMain, so the references to this function's locals stay valid
        // for as long as the callback can run.
        options.Shown = [&](T_MainForm* Form) {
            shown = true;
            if (While) While(Form);
            // A host that is already ending closes by itself; queuing a close and a Yes would
            // leave an answer that nothing asks for.
            if (Hosts::Terminating()) return;
            // The close is posted so that it happens after this callback has returned to the host.
            // Form as the context drops the timer if the window is destroyed first. The Yes is
            // queued just before the close, out of reach of boxes that came earlier.
            QTimer::singleShot(0, Form, [this, Form] {
                messages.Answer(idYes);
                Form->close();
            });
        };
        EXPECT_EQ(Hosts::RunHostMain(options), 0);
        return shown;
    }

    // The log's calls after the scan, without pointer arguments.
    QStringList Calls() const {
        // The information calls of the scan are dropped because they depend on how many libraries
        // lie in the folders, not on what the host does with the bound one.
        QStringList calls;
        for (const QString& line : Log()) {
            if (line.contains("TL_GetTolvLibraryInfo") || line.contains("DL_GetDevLibraryInfo"))
                continue;
            QStringList words = line.split(u' ');
            // Addresses differ from run to run. "TD6 DL_CreateLibForm 0x... 0x..." is cut to its
            // first two words, while "TD6 DL_SetFlags 0" keeps its argument, as its third word
            // does not start with 0x.
            if (words.size() > 2 && words[2].startsWith("0x")) words = words.mid(0, 2);
            calls << words.join(u' ');
        }
        return calls;
    }
    // The transfers have a log of their own, which ClearLog does not touch. No log file means no
    // transfer took place.
    QStringList ProbeTransfers() const {
        QFile log(Q(root / "ProbeTransfer.log"));
        if (!log.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // A configuration file of the probe: Device and the host's marker, CfgVersion 1.
    fs::path WriteConfig(const fs::path& Path, const QStringList& Extra = {},
                         const QString& Marker = "Tolvern2009") {
        // The marker is written as an ordinary line and the selected host is left alone, so a file
        // of the other host can be made without switching.
        QStringList lines{"Application=" + Marker, "CfgVersion=1", "Device=18", "edName=Biuro",
                          "CACode=D4B8"};
        for (const QString& line : Extra) {
            // An extra line replaces the one of the same name and keeps its place; an unknown name
            // is added at the end. "CfgVersion=2" thus overwrites the second line instead of
            // giving the file two versions.
            const int at = IndexOfName(lines, NameOfLine(line));
            if (at >= 0)
                lines[at] = line;
            else
                lines << line;
        }
        // The folder may not exist yet, as with the one for templates.
        fs::create_directories(Path.parent_path());
        EXPECT_TRUE(SaveConfigFile(Q(Path), lines));
        // Writing over an existing file makes a backup. It is removed so that a .bak found later
        // comes from the host under test.
        fs::remove(fs::path(Path).replace_extension(".bak"));
        return Path;
    }
    static QStringList FileLines(const fs::path& Path) {
        QStringList lines;
        LoadConfigLines(Q(Path), lines);
        return lines;
    }
    // Separators are given as "-", so their position can be compared along with the texts.
    static QStringList MenuTexts(QMenu* Menu) {
        QStringList texts;
        for (QAction* action : Menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }
    // Gives null when no item has that text; the caller has to check before using it.
    static QAction* DeviceItem(T_MainForm* Form, const QString& Caption) {
        for (QAction* action : Form->miDevice->actions())
            if (action->text() == Caption) return action;
        return nullptr;
    }

    TFileDialogHook previousDialog;
    QList<TFileDialogRequest> dialogs;
    QStringList chosenFiles;
};

// Start-up ----------------------------------------------------------------------------------

TEST_F(HostMain, DecliningTheAgreementEndsTolvern2009WithNothingLoaded) {
    // Opening the file for writing empties it, which takes away the Accept=1 that SetUp wrote.
    std::ofstream(root / "TOLVERN.INI").flush();
    Device(HostProbe("TD6"), "TD6.so");
    Protocols();
    ModalScript script({Refuse});
    EXPECT_FALSE(Run(Hosts::Tolvern2009, {}));
    EXPECT_EQ(script.Done(), 1);
    // Even the scan would have left lines in the log, so an empty one shows that the agreement is
    // asked before the libraries are looked at.
    EXPECT_TRUE(Log().isEmpty());
    EXPECT_FALSE(AnyMapped(root.path()));
}

TEST_F(HostMain, Tolvern3AsksNoAgreement) {
    // Emptied as for Tolvern2009, so the missing question is due to the host and not to an earlier
    // acceptance.
    std::ofstream(root / "TOLVERN.INI").flush();
    Device(HostProbe("TD4"), "TD4.so");
    Protocols();
    // The first window to appear is the device chooser, with no agreement before it. Rejecting it
    // still brings up the main window, as Run returns true below.
    ModalScript script({[](QWidget* w) {
        ASSERT_NE(qobject_cast<Hosts::TFSelectDevice*>(w), nullptr);
        qobject_cast<QDialog*>(w)->reject();
    }});
    EXPECT_TRUE(Run(Hosts::Tolvern3, {}));
    EXPECT_EQ(script.Done(), 1);
    EXPECT_EQ(script.Unexpected, 0);
}

TEST_F(HostMain, EmptyFoldersGiveOneBoxAndNoWindow) {
    // Both folders exist but are empty. The box names the device libraries only: the missing
    // protocols are not reported on top.
    EXPECT_FALSE(Run(Hosts::Tolvern2009, {}));
    EXPECT_EQ(messages.Texts(),
              QStringList{QString::fromUtf8("Nie znaleziono bibliotek obsługi urządzeń.")});
}

TEST_F(HostMain, InstallerModeRunsTheHookAndReadsNothing) {
    Device(HostProbe("TD6"), "TD6.so");
    Protocols();
    const fs::path file = WriteConfig(root / "x.cen");
    int installs = 0;
    Hosts::SetInstallHook([&] { ++installs; });
    // The file parameter and the filled folders are there to be ignored. No logged call and no
    // message show that neither was touched.
    EXPECT_FALSE(Run(Hosts::Tolvern2009, {"/instal", Q(file)}));
    EXPECT_EQ(installs, 1);
    EXPECT_TRUE(Log().isEmpty());
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(HostMain, InstallerModeShowsTheInstallWindow) {
    // No hook is set in this test, so the real window opens. The upper-case parameter below shows
    // that the switch is matched without regard to case.
    ModalScript script({[](QWidget* w) {
        EXPECT_EQ(w->objectName(), "InstallForm");
        EXPECT_EQ(w->windowTitle(), "Instalacja aplikacji Tolvern III");
        EXPECT_TRUE(w->findChild<QTextEdit*>("Memo")->toPlainText().contains("Tolvern III"));
        w->findChild<QPushButton*>("bbCancel")->click();
    }});
    EXPECT_FALSE(Run(Hosts::Tolvern3, {"/INSTAL"}));
    EXPECT_EQ(script.Done(), 1);
}

// The main window over one interface-6 library -----------------------------------------------

TEST_F(HostMain, ASingleLibraryStartsANewConfigurationWithoutAChooser) {
    Device(HostProbe("TD6"), "TD6.so");
    Protocols();
    ModalScript script({});
    EXPECT_TRUE(Run(Hosts::Tolvern2009, {}, [&](T_MainForm* Form) {
        // The complete start-up sequence is compared. Of the five protocol libraries the host
        // registers just the one suiting this device, between setting the flags and handing over
        // the action enabler, and the form is shown last.
        EXPECT_EQ(Calls(),
                  (QStringList{"TD6 DL_CreateLibForm", "TD6 DL_SetFlags 0",
                               "TD6 DL_RegisterProtocol 4 Cmdwire.so", "TD6 DL_SetActionEnabler",
                               "TD6 DL_GetActionList", "TD6 DL_ShowForm"}));
        EXPECT_EQ(Form->windowTitle(), "TOLVERN 2009 - QX-539");
        // The device has no network protocol, so the network actions are hidden and not merely
        // disabled.
        EXPECT_FALSE(Form->acNetGetAll->isVisible());
        EXPECT_FALSE(Form->acNetSendAll->isVisible());
        EXPECT_EQ(MenuTexts(Form->miDevice),
                  (QStringList{Form->acSendAll->text(), Form->acGetAll->text(), "-",
                               QString::fromUtf8("Lista pakietów do wysłania"), "Drukuj",
                               QString::fromUtf8("Narzędzia")}));
        EXPECT_EQ(Form->miDevice->title(), "QX-539");
        EXPECT_EQ(Form->Screen->subWindowList().size(), 1);
        // The library enabled its actions: the local ones, print and save as.
        EXPECT_TRUE(Form->acRSGetAll->isEnabled());
        EXPECT_TRUE(Form->acGetAll->isEnabled());
        EXPECT_TRUE(Form->acPrint->isEnabled());
        EXPECT_TRUE(Form->acSaveCurrent->isEnabled());
        EXPECT_FALSE(Form->acTemplateList->isVisible());
        EXPECT_EQ(Form->acFileNew->toolTip(), "Nowy");
        EXPECT_EQ(Form->acFileNew->statusTip(), "Utworzenie nowej konfiguracji");
        EXPECT_EQ(Form->acFileNew->shortcut(), QKeySequence("Ctrl+N"));
        EXPECT_EQ(Form->acAbout->text(), "TOLVERN 2009 - informacje");
        // Tab in the frame's own area goes into the editor.
        Form->ToolBar1->setFocus();
        // The key is sent to the tool bar, outside the editor. Afterwards the focus has to lie on
        // a widget somewhere below the editor's window.
        QTest::keyClick(Form->ToolBar1, Qt::Key_Tab);
        EXPECT_TRUE(Form->Screen->subWindowList().value(0)->isAncestorOf(Form->focusWidget()));
    }));
    EXPECT_EQ(script.Unexpected, 0);
    EXPECT_TRUE(messages.Texts().contains(QString::fromUtf8("Zakończyć pracę programu?")));
}

TEST_F(HostMain, SavingWritesTheMarkerAndKeepsTheOldFileAsBackup) {
    Device(HostProbe("TD6"), "TD6.so");
    Protocols();
    const fs::path file = root / "biuro.cen";
    // The library's own error box (its module's message boxes are not the test's).
    QString libraryBox;
    ModalScript script({[&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        libraryBox = box->text();
        box->accept();
    }});
    EXPECT_TRUE(Run(Hosts::Tolvern2009, {}, [&](T_MainForm* Form) {
        // Queued right before the trigger because each dialog takes one name from the queue.
        chosenFiles = {Q(file)};
        Form->acFileSave->trigger();
        ASSERT_EQ(dialogs.size(), 1);
        EXPECT_TRUE(dialogs[0].Save);
        EXPECT_EQ(dialogs[0].Title, "Zapisz jako:");
        // Splitting at the line feed leaves the carriage return at the end of each stored line.
        const QList<QByteArray> stored = FileBytes(file).split('\n');
        EXPECT_EQ(stored.value(0), "BEAHAHMGJGDGBGEHJGPGOGNDEFPGMGGHFGCHOGCDADADJD\r");
        EXPECT_EQ(Form->windowTitle(), "TOLVERN 2009 - QX-539 [biuro.cen]");
        EXPECT_EQ(Form->CurrentFile(), Q(file));
        // A first save has no earlier file to keep.
        EXPECT_FALSE(fs::exists(root / "biuro.bak"));

        const QByteArray first = FileBytes(file);
        auto* name = Form->findChild<QLineEdit*>("edName");
        name->setText("Drugi");
        Form->acFileSave->trigger(); // to the current file, no dialog
        EXPECT_EQ(dialogs.size(), 1);
        EXPECT_EQ(FileBytes(root / "biuro.bak"), first);
        EXPECT_TRUE(FileLines(file).contains("edName=Drugi"));

        const QByteArray second = FileBytes(file);
        // An empty name makes the library refuse to give its lines. The save has to stop before
        // the file or its backup is written, so both are compared with the bytes from before.
        name->setText(QString());
        name->setFocus();
        EXPECT_FALSE(Form->SaveConfigTo(Q(file), true, 0));
        EXPECT_EQ(FileBytes(file), second);
        EXPECT_EQ(FileBytes(root / "biuro.bak"), first);
    }));
    // Checked after the session, since the script fills the variable while the save is running.
    EXPECT_EQ(libraryBox, QString::fromUtf8("Nazwa nie może być pusta"));
}

TEST_F(HostMain, ParametersAreSwitchesOnlyWhenTheyEqualOne) {
    Device(HostProbe("TD6"), "TD6.so");
    Device(HostProbe("TD6b"), "TD6b.so");
    Protocols({"Cmdwire"});
    // The folder name contains a blank, so the path has to be taken as one parameter and not
    // split.
    const fs::path file = WriteConfig(root / "moje pliki" / "biuro.cen");
    struct TCase {
        QStringList Params;
        bool OpenVisible;
        QString Title;
    };
    // The two rows with a file show that the place counts: "/noopen" in front hides Open, behind
    // the file it has no effect. After "/NEW" a known code picks its library, 18 or 19, while "x"
    // or no code leaves the window without one and the title without a device.
    const TCase cases[] = {
        {{"/noopen", Q(file)}, false, "TOLVERN 2009 - QX-539 [biuro.cen]"},
        {{Q(file), "/NOOPEN"}, true, "TOLVERN 2009 - QX-539 [biuro.cen]"},
        {{"/NEW", "18"}, true, "TOLVERN 2009 - QX-539"},
        {{"/NEW", "19"}, true, "TOLVERN 2009 - QX-539b"},
        {{"/NEW", "x"}, true, "TOLVERN 2009"},
        {{"/NEW"}, true, "TOLVERN 2009"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Params.join(u' ').toStdString());
        // The log would otherwise carry over from one row to the next, as they share the host
        // folder.
        ClearLog();
        EXPECT_TRUE(Run(Hosts::Tolvern2009, c.Params, [&](T_MainForm* Form) {
            EXPECT_EQ(Form->acFileOpen->isVisible(), c.OpenVisible);
            EXPECT_EQ(Form->windowTitle(), c.Title);
            // Locking and unlocking the file actions leaves a hidden Open alone.
            Form->EnableFileActions(false);
            Form->EnableFileActions(true);
            EXPECT_EQ(Form->acFileOpen->isVisible(), c.OpenVisible);
        }));
        const bool opened = c.Params.contains(Q(file));
        const QStringList calls = Calls();
        EXPECT_EQ(calls.filter("DL_LoadConfig").size(), opened ? 1 : 0);
        if (opened) {
            // The probe logs the file's lines joined by "|", followed by the mode, 0 for a plain
            // opening.
            EXPECT_TRUE(calls.contains("TD6 DL_LoadConfig Application=Tolvern2009|CfgVersion=1|"
                                       "Device=18|edName=Biuro|CACode=D4B8 0"));
        }
        // A title without a device has to go with no editor being created, and a title with one
        // has to have it.
        EXPECT_EQ(calls.filter("DL_CreateLibForm").isEmpty(), c.Title == "TOLVERN 2009");
    }
}

TEST_F(HostMain, AFileThatCannotBeOpenedNeverReachesTheLibrary) {
    Device(HostProbe("TD6"), "TD6.so");
    Protocols({"Cmdwire"});
    const fs::path open = WriteConfig(root / "biuro.cen");
    struct TCase {
        QStringList Extra;
        QString Marker;
        QString Error;
    };
    const fs::path bad = root / "zly.cen";
    // Each row breaks one thing: the version, the device code, which no library in the folder has,
    // and the marker, which is the other host's.
    const TCase cases[] = {
        {{"CfgVersion=2"}, "Tolvern2009", QString::fromUtf8("Niewłaściwa wersja pliku")},
        {{"Device=99"}, "Tolvern2009", QString::fromUtf8("Błędny typ urządzenia")},
        {{}, "TolvernIII", QString::fromUtf8("Niewłaściwy format pliku ") + Q(bad)},
    };
    EXPECT_TRUE(Run(Hosts::Tolvern2009, {Q(open)}, [&](T_MainForm* Form) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.Error.toStdString());
            // The same path is rewritten for each row, so the rows differ in content alone.
            WriteConfig(bad, c.Extra, c.Marker);
            ClearLog();
            messages.shown.clear();
            chosenFiles = {Q(bad)};
            Form->acFileOpen->trigger();
            EXPECT_EQ(messages.Texts(), QStringList{c.Error});
            // The checks run before the library is called, so the open configuration is still in
            // the editor and the title and current file may stay.
            EXPECT_TRUE(Calls().filter("DL_LoadConfig").isEmpty());
            EXPECT_EQ(Form->windowTitle(), "TOLVERN 2009 - QX-539 [biuro.cen]");
            EXPECT_EQ(Form->CurrentFile(), Q(open));
            EXPECT_TRUE(Form->acFileOpen->isEnabled());
        }
    }));
}

TEST_F(HostMain, ANumberThatIsNoneStopsTheOpeningAndTheLocksAreUndone) {
    Device(HostProbe("TD6"), "TD6.so");
    Protocols({"Cmdwire"});
    const fs::path open = WriteConfig(root / "biuro.cen");
    const fs::path bad = WriteConfig(root / "zly.cen", {"CfgVersion=jeden"});
    EXPECT_TRUE(Run(Hosts::Tolvern2009, {Q(open)}, [&](T_MainForm* Form) {
        ClearLog();
        // Called directly instead of through the action, so the exception reaches the test without
        // passing through Qt's signal handling.
        EXPECT_ANY_THROW(Form->OpenConfig(Q(bad), 0));
        // The opening locks these actions first. They have to be released when the exception
        // leaves the function, or the user could open nothing more.
        EXPECT_TRUE(Form->acFileOpen->isEnabled());
        EXPECT_TRUE(Form->acFileNew->isEnabled());
        EXPECT_TRUE(Form->acRecognize->isEnabled());
        // The editor is shown again, unmodified, and got nothing of the file.
        EXPECT_EQ(Calls(),
                  (QStringList{"TD6 DL_HideForm", "TD6 DL_SetDataChanged 0", "TD6 DL_ShowForm"}));
        EXPECT_EQ(Form->CurrentFile(), Q(open));
    }));
}

// A library that does not bind ---------------------------------------------------------------

TEST_F(HostMain, AFallBackToThePreviousLibraryHoldsNoFile) {
    Device(HostProbe("TD6"), "TD6.so");
    Device(HostProbe("W6NoFlags"), "W6NoFlags.so");
    Protocols({"Cmdwire"});
    const fs::path open = WriteConfig(root / "biuro.cen");
    // Code 22 belongs to the variant without DL_GetFlags. It is found in the scan, but its binding
    // fails at the last export.
    const fs::path wavern = WriteConfig(root / "wavern.cen", {"Device=22"});
    const QByteArray before = FileBytes(open);
    EXPECT_TRUE(Run(Hosts::Tolvern2009, {Q(open)}, [&](T_MainForm* Form) {
        ClearLog();
        chosenFiles = {Q(wavern)};
        Form->acFileOpen->trigger();
        EXPECT_EQ(messages.Texts(),
                  QStringList{QString::fromUtf8(
                      "Nie można załadować biblioteki obsługi urządzenia Wavern")});
        const QStringList calls = Calls();
        // The old editor was destroyed before the new library was tried, so the previous library
        // has to create a new, empty one. The file's content is not loaded again, which is why the
        // file name has to be dropped as well.
        EXPECT_TRUE(calls.contains("TD6 DL_CreateLibForm"));
        EXPECT_TRUE(calls.filter("DL_LoadConfig").isEmpty());
        EXPECT_TRUE(Form->CurrentFile().isEmpty());
        EXPECT_EQ(Form->windowTitle(), "TOLVERN 2009 - QX-539");

        // Save asks for a name: the empty editor never overwrites the old file.
        dialogs.clear();
        // The queued name was used up by the opening, so this dialog is cancelled. The bytes of
        // the old file then show that nothing was saved.
        Form->acFileSave->trigger();
        EXPECT_EQ(dialogs.size(), 1);
        EXPECT_EQ(FileBytes(open), before);
    }));
}

TEST_F(HostMain, WhenNothingBindsTheHostEndsWithoutAnotherCall) {
    Device(HostProbe("TD6"), "TD6.so");
    Device(HostProbe("W6NoFlags"), "W6NoFlags.so");
    Protocols({"Cmdwire"});
    // No library was bound before this one, so there is nothing to fall back to and the host is
    // already ending when its window is reported. Run then queues no close.
    Run(Hosts::Tolvern2009, {"/NEW", "22"}, [&](T_MainForm* Form) {
        EXPECT_TRUE(Hosts::Terminating());
        EXPECT_FALSE(Form->NewConfig(0, 0)); // no switch while the host ends
    });
    EXPECT_TRUE(Calls().isEmpty());
    EXPECT_EQ(messages.Texts(), QStringList{QString::fromUtf8(
                                    "Nie można załadować biblioteki obsługi urządzenia Wavern")});
    // The failed code is not remembered, so the next start does not try it again. The default "-"
    // stands for a missing entry.
    EXPECT_EQ(SettingsFile().ReadString("Interface", "Device", "-"), "-");
}

// The library's callbacks --------------------------------------------------------------------

TEST_F(HostMain, TheNewAccessCodeIsStoredInTheOpenFile) {
    Device(HostProbe("TD6"), "TD6.so");
    Protocols({"Cmdwire"});
    const fs::path open = WriteConfig(root / "biuro.cen");
    const QByteArray before = FileBytes(open);
    // Works on the library's own controls, found by name inside the main window, so the code
    // travels the whole way: editor, transfer, callback, file.
    const auto changeCode = [](T_MainForm* Form) {
        Form->findChild<QLineEdit*>("edNowyKod")->setText("1A2B");
        Form->findChild<QPushButton*>("bbChangeKodDostepu")->click();
    };
    EXPECT_TRUE(Run(Hosts::Tolvern2009, {Q(open)}, changeCode));
    // The code travels as a number with its first character in the lowest byte: 0x31 is "1", 0x41
    // "A", 0x32 "2" and 0x42 "B".
    EXPECT_EQ(ProbeTransfers(), QStringList{"SendAccessCode 42324131"});
    EXPECT_TRUE(FileLines(open).contains("CACode=1A2B"));
    EXPECT_EQ(FileBytes(root / "biuro.bak"), before);

    // Without a file nothing is written.
    fs::remove(open);
    // Both files of the first session are removed, so any configuration file found after the
    // second one would be newly written.
    fs::remove(root / "biuro.bak");
    EXPECT_TRUE(Run(Hosts::Tolvern2009, {}, changeCode));
    for (const auto& entry : fs::directory_iterator(root.path()))
        EXPECT_NE(entry.path().extension(), ".cen") << entry.path();
}

TEST_F(HostMain, AFileErrorOfTheAccessCodeIsShownAndAnswered) {
    Device(HostProbe("TD6"), "TD6.so");
    Protocols({"Cmdwire"});
    const fs::path open = WriteConfig(root / "biuro.cen");
    EXPECT_TRUE(Run(Hosts::Tolvern2009, {Q(open)}, [&](T_MainForm* Form) {
        fs::remove(open);
        // A folder in place of the file makes reading it fail while the window still regards it as
        // the open file.
        fs::create_directory(open); // cannot be read any more
        TMessageEvent message(WM_DEVCODECHANGED, 0, 0x42324131);
        // Preset to a value other than 0, so the 0 below proves that the handler wrote it. The
        // event is delivered synchronously and its result can be read on return.
        message.Result = -1;
        EXPECT_TRUE(QCoreApplication::sendEvent(Form, &message));
        EXPECT_EQ(message.Result, 0);
        // The file error ends in a box inside the handler; the library that sent the message still
        // gets its normal answer.
        EXPECT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown.value(0).Kind, TMsgKind::Error);
    }));
}

TEST_F(HostMain, GetAfterRecognitionReadsWithTheLocalLibraryOfTheDevice) {
    Device(HostProbe("TD6"), "TD6.so");
    Protocols();
    SettingsFile().WriteInteger("QX-539", "Set", 0xFFFF);
    sim::TMemAccessSim device;
    // 0x12 is 18, the device code of TD6, so recognition leads to that library. The version has to
    // be set before the device starts answering.
    device.SetVersion(0x12, "010601");
    device.LinkAs(root.path(), 1);
    device.Start();
    TSetsAnswers sets;
    EXPECT_TRUE(Run(Hosts::Tolvern2009, {"/GET"}, [&](T_MainForm* Form) {
        // The simulated device is recognised first, but the reading then uses protocol 4, the one
        // TD6 registers at start-up. Nothing stays selected afterwards, hence the 0.
        EXPECT_EQ(Form->SelectedProtocolId(), 0);
        EXPECT_EQ(Form->LocalProtocolId(), 4);
    }));
    EXPECT_EQ(sets.Answered, 1);
    // 65535 is the 0xFFFF stored above as the device's sets, and 4 is the protocol.
    EXPECT_EQ(ProbeTransfers(), QStringList{"ReadConfig 65535 4"});
    const QStringList calls = Calls();
    const qsizetype get = calls.indexOf("TD6 DL_GetAll 4");
    // Without this check a missing call would give -1, and the two lines below would search the
    // whole log instead of the part after the reading.
    ASSERT_GE(get, 0);
    EXPECT_EQ(calls.mid(get + 1).filter("DL_SetFlags"), QStringList{"TD6 DL_SetFlags 0"});
    EXPECT_TRUE(calls.mid(get + 1).contains("TD6 DL_GetFlags"));
}

TEST_F(HostMain, TheEnablerAndTheWarningFollowTheProtocolsOfTheDevice) {
    struct TCase {
        const char* Probe;
        bool Local, Net, Warned;
    };
    // The masks explain the columns: TD6 with 0x0C has the 0x08 of TD6None, which no library
    // serves, plus 0x04, which the cable library does. One suiting protocol is enough, so there is
    // no warning.
    const TCase cases[] = {
        {"TD6Net", false, true, false},  // mask 0x40: network only
        {"TD6None", false, false, true}, // mask 0x08: no library carries it
        {"TD6", true, false, false},     // mask 0x0C: AT over the cable
    };
    Protocols();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Probe);
        // The folder is emptied for each row so that a single variant is found. All three answer
        // to the code 18 given to Run.
        fs::remove_all(root / "Devices");
        fs::create_directory(root / "Devices");
        Device(HostProbe(c.Probe), std::string(c.Probe) + ".so");
        messages.shown.clear();
        EXPECT_TRUE(Run(Hosts::Tolvern2009, {"/NEW", "18"}, [&](T_MainForm* Form) {
            EXPECT_EQ(Form->acRSGetAll->isEnabled(), c.Local);
            EXPECT_EQ(Form->acRSSendAll->isEnabled(), c.Local);
            EXPECT_EQ(Form->acNetGetAll->isEnabled(), c.Net);
            // The common action needs one way to the device and does not care which.
            EXPECT_EQ(Form->acGetAll->isEnabled(), c.Local || c.Net);
            EXPECT_EQ(Form->Screen->subWindowList().size(), 1);
        }));
        // Searched for instead of compared in full, because the closing question is in the list as
        // well.
        EXPECT_EQ(messages.Texts().contains(QString::fromUtf8(
                      "Brak bibliotek obsługi transmisji!\rKomunikacja z urządzeniem nie "
                      "będzie możliwa.")),
                  c.Warned);
    }
}

// Tolvern3 -----------------------------------------------------------------------------------

TEST_F(HostMain, Tolvern3OffersTheSuitingProtocolsLocalOnesFirst) {
    Device(HostProbe("TD4Wide"), "TD4Wide.so");
    Protocols();
    QStringList offered;
    QString shownVer;
    // Tolvern3 shows its device chooser even with one library in the folder; OK takes the line
    // already selected.
    const auto chooseDevice = [](QWidget* w) {
        auto* chooser = qobject_cast<Hosts::TFSelectDevice*>(w);
        ASSERT_NE(chooser, nullptr);
        chooser->bbOK->click();
    };
    // Remembers the version text the tools window shows, then closes it so the trigger that opened
    // it can return.
    const auto readTools = [&](QWidget* w) {
        shownVer = w->findChild<QLineEdit*>("edVer")->text();
        qobject_cast<QDialog*>(w)->accept();
    };
    const auto protocolAnswer = [&](bool Ok) {
        // The answer is captured by value because it is a parameter and gone when the step runs.
        // The rest are locals of the test, which outlive the script.
        return [&, Ok](QWidget* w) {
            auto* chooser = qobject_cast<Hosts::TSelectProtForm*>(w);
            ASSERT_NE(chooser, nullptr);
            EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Wybierz protokół"));
            offered.clear();
            for (int i = 0; i < chooser->liProtocols->count(); ++i)
                offered << chooser->liProtocols->item(i)->text();
            (Ok ? chooser->bbOK : chooser->BitBtn2)->click();
        };
    };
    // The order follows the session: the device at start, then for each use of the tools a
    // protocol choice and the tools window. The first choice is confirmed, the second cancelled.
    ModalScript script(
        {chooseDevice, protocolAnswer(true), readTools, protocolAnswer(false), readTools});
    const fs::path file = root / "b.cen";
    EXPECT_TRUE(Run(Hosts::Tolvern3, {}, [&](T_MainForm* Form) {
        EXPECT_EQ(Form->windowTitle(), "TOLVERN III -  QX-539");
        // Tolvern3 has no print action at all, so code shared by both hosts has to test the
        // pointer.
        EXPECT_EQ(Form->acPrint, nullptr);
        EXPECT_EQ(Form->acSaveAs->statusTip(),
                  QString::fromUtf8("Zapisanie konfiguracji pod inną nazwą"));
        QAction* tools = DeviceItem(Form, QString::fromUtf8("Narzędzia"));
        ASSERT_NE(tools, nullptr);
        EXPECT_TRUE(tools->isEnabled());
        tools->trigger();
        // The two cable protocols come before the network one.
        EXPECT_EQ(offered, (QStringList{"AT (RS)", "MemoryAccess over Cable (RS)",
                                        QString::fromUtf8("MemoryAccess over Network (Sieć)")}));
        EXPECT_EQ(shownVer, QString::fromUtf8("4 AT: Transmisja przerwana przez użytkownika"));
        tools->trigger();
        // Cancelling the choice still opens the tools, but without a protocol, so there is no
        // version to show.
        EXPECT_EQ(shownVer, QString());
        // The chosen library is released again once the tools are closed, and the offers alone
        // leave none loaded.
        EXPECT_FALSE(AnyMapped(root / "Protocols"));

        chosenFiles = {Q(file)};
        Form->acSaveAs->trigger();
        EXPECT_EQ(Form->windowTitle(), "TOLVERN III -  QX-539 [b.cen]");
    }));
    EXPECT_EQ(script.Done(), 5);
    EXPECT_EQ(script.Unexpected, 0);
    // The saved file carries this host's marker, which Tolvern2009 would refuse.
    EXPECT_EQ(FileLines(file).value(0), "Application=TolvernIII");
}

TEST_F(HostMain, Tolvern3ReadsAndSendsWithoutModesAndSavesFirst) {
    Device(HostProbe("TD4"), "TD4.so");
    // Two device libraries are present, but the file's Device=18 settles which is bound, so no
    // chooser appears.
    Device(HostProbe("W4"), "W4.so");
    Protocols({"Cmdwire"});
    SettingsFile().WriteInteger("QX-539", "Set", 0xFFFF);
    const fs::path file = WriteConfig(root / "b.cen", {}, "TolvernIII");
    TSetsAnswers sets;
    EXPECT_TRUE(Run(Hosts::Tolvern3, {Q(file)}, [&](T_MainForm* Form) {
        EXPECT_EQ(Form->windowTitle(), "TOLVERN III -  QX-539 [b.cen]");
        // The logged call ends with the last line of the file. The same call for Tolvern2009 has a
        // mode behind it, which this interface does not take.
        EXPECT_TRUE(Calls().contains(
            "TD4 DL_LoadConfig Application=TolvernIII|CfgVersion=1|Device=18|edName=Biuro|"
            "CACode=D4B8"));
        EXPECT_TRUE(Form->acRSGetAll->isEnabled());
        EXPECT_FALSE(Form->acNetGetAll->isEnabled());
        Form->acRSGetAll->trigger();
        // What was read from the device no longer matches the open file, so the file is let go and
        // a later save cannot overwrite it unasked.
        EXPECT_TRUE(Form->CurrentFile().isEmpty());
        EXPECT_EQ(Form->windowTitle(), "TOLVERN III -  QX-539");

        // A send saves first, under a name the user gives.
        chosenFiles = {Q(file)};
        Form->acRSSendAll->trigger();
        // One dialog in total: the reading asked for no name, the sending did.
        ASSERT_EQ(dialogs.size(), 1);
        EXPECT_EQ(dialogs[0].Title,
                  QString::fromUtf8("Przed programowaniem nadajnika zapisz plik jako:"));
        EXPECT_EQ(Form->windowTitle(), "TOLVERN III -  QX-539 [b.cen]");
    }));
    // The reading and the sending each open one chooser for the data sets.
    EXPECT_EQ(sets.Answered, 2);
    EXPECT_EQ(ProbeTransfers().value(0), "ReadConfig 65535 0");
    EXPECT_TRUE(ProbeTransfers().value(1).startsWith("SendConfig 0 "));
    EXPECT_TRUE(Calls().filter("DL_SetFlags").isEmpty());
}

// Closing ------------------------------------------------------------------------------------

TEST_F(HostMain, CloseAsksAndRemembersTheDevice) {
    Device(HostProbe("TD6"), "TD6.so");
    Protocols({"Cmdwire"});
    EXPECT_TRUE(Run(Hosts::Tolvern2009, {}, [&](T_MainForm* Form) {
        messages.Answer(idNo);
        EXPECT_FALSE(Form->close());
        EXPECT_EQ(messages.Texts(), QStringList{QString::fromUtf8("Zakończyć pracę programu?")});

        // While a device switch runs the close is refused without the question.
        messages.shown.clear();
        // Starts as true, so the check below also fails if the queued close never ran.
        bool closed = true;
        // Posted before the switch begins. It can run only while NewConfig processes events, which
        // is the moment when closing would pull the window away from under the switch.
        QTimer::singleShot(0, Form, [&] { closed = Form->close(); });
        EXPECT_TRUE(Form->NewConfig(0, 0));
        EXPECT_FALSE(closed);
        EXPECT_TRUE(messages.shown.isEmpty());
        // Leaves just the calls of the closing that Run performs next, where a single
        // DL_DestroyLibForm is expected.
        ClearLog();
    }));
    EXPECT_EQ(Calls(), QStringList{"TD6 DL_DestroyLibForm"});
    EXPECT_EQ(SettingsFile().ReadString("Interface", "Device", ""), "18");
}

// Each real device library of the run tree opens, saves and reopens in its host.
TEST_F(HostMain, EveryDeviceLibraryOfTheRunTreeKeepsItsLines) {
    const fs::path devices = testsupport::DistDir() / "Program" / "Devices";
    std::vector<fs::path> libraries;
    if (fs::is_directory(devices))
        for (const auto& entry : fs::directory_iterator(devices))
            if (entry.path().extension() == ".so") libraries.push_back(entry.path());
    if (libraries.empty()) GTEST_SKIP() << "no device library in " << devices;
    Protocols();
    for (const fs::path& library : libraries) {
        SCOPED_TRACE(library.string());
        // One library per pass, so what the host scans is the library being tested.
        fs::remove_all(root / "Devices");
        fs::create_directory(root / "Devices");
        Device(library, library.filename().string());
        TDevLibraryInfo info;
        const Hosts::THostVariant* variant = &Hosts::Tolvern2009;
        Hosts::SelectHost(*variant);
        // The host is found by trying: Tolvern2009 first, then Tolvern3. A library that neither
        // accepts is passed over. The file is read under the selected host, hence the selection
        // before each attempt.
        if (!Hosts::ReadDevLibraryInfo(DevicePath(library.filename().string()), info)) {
            variant = &Hosts::Tolvern3;
            Hosts::SelectHost(*variant);
            if (!Hosts::ReadDevLibraryInfo(DevicePath(library.filename().string()), info)) continue;
        }
        const fs::path first = root / "pierwszy.cen";
        const fs::path second = root / "drugi.cen";
        // Files of the previous pass would satisfy the existence check below and make a failed
        // save look like a good one.
        fs::remove(first);
        fs::remove(second);
        // The code from the library's own information starts a new configuration without a
        // chooser.
        const QStringList params{"/NEW", QString::number(info.DeviceCode)};
        ModalScript script({});
        EXPECT_TRUE(Run(*variant, params, [&](T_MainForm* Form) {
            chosenFiles = {Q(first)};
            Form->acSaveAs->trigger();
        }));
        // The second session opens this file, so going on without it would be pointless.
        ASSERT_TRUE(fs::exists(first));
        EXPECT_TRUE(Run(*variant, {Q(first)}, [&](T_MainForm* Form) {
            chosenFiles = {Q(second)};
            Form->acSaveAs->trigger();
        }));
        // The lines go out of the library, through the file, into a fresh session and out again; a
        // value that is lost or altered on the way shows here.
        EXPECT_EQ(FileLines(second), FileLines(first));
    }
}

} // namespace

// Templates of Tolvern2009 -------------------------------------------------------------------

class HostTemplates : public HostMain {
protected:
    void SetUp() override {
        HostMain::SetUp();
        Device(HostProbe("TD6"), "TD6.so");
        Protocols();
        // The name prompts are answered like the file dialogs: each takes the next typed text, and
        // with none left the hook returns false, which stands for Cancel. The requests are kept so
        // that the offered text can be checked.
        previousInput = SetInputBoxHook([this](const TInputRequest& Request, QString& Value) {
            inputs.append(Request);
            if (typed.isEmpty()) return false;
            Value = typed.takeFirst();
            return true;
        });
    }
    void TearDown() override {
        // The hook points to this fixture and has to go before it does.
        SetInputBoxHook(std::move(previousInput));
        HostMain::TearDown();
    }
    // The "0012" in the names is the device code in four hexadecimal digits: 0x12 is 18, the
    // Device line that WriteConfig puts in.
    fs::path Template(const std::string& Name) { return WriteConfig(root / "Templates" / Name); }
    // A template list step: clicks the named button on the line Row.
    static ModalScript::TStep Click(const char* Button, int Row) {
        // The step runs after Click has returned, so both arguments are copied. A row of -1 clears
        // the selection.
        return [Button, Row](QWidget* w) {
            EXPECT_EQ(w->objectName(), "TemplateForm");
            w->findChild<QListWidget*>("liTemplates")->setCurrentRow(Row);
            w->findChild<QPushButton*>(Button)->click();
        };
    }

    TInputBoxHook previousInput;
    QList<TInputRequest> inputs;
    QStringList typed;
};

TEST_F(HostTemplates, UseAndCopyLoadTheTemplateInTheirModes) {
    Template("0012_Biuro.CEF");
    Template("0012_dom.CES");
    // Using a template gives a plain configuration with flag 2; copying one stays a template with
    // flag 1 and says so in the title.
    const struct {
        const char* Button;
        const char* Flags;
        const char* Caption;
        bool Template;
    } cases[] = {{"bbUse", "TD6 DL_SetFlags 2", "TOLVERN 2009 - QX-539", false},
                 {"bbEdit", "TD6 DL_SetFlags 1", "TOLVERN 2009 - QX-539 (Szablon)", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Button);
        ModalScript script({Click(c.Button, 1)});
        EXPECT_TRUE(Run(Hosts::Tolvern2009, {}, [&](T_MainForm* Form) {
            // Start-up sets the flags as well, so its calls are removed before the template is
            // loaded.
            ClearLog();
            Form->acTemplateList->trigger();
            EXPECT_TRUE(Calls().contains(c.Flags)) << Calls().join(", ").toStdString();
            // Neither way makes the template the current file, so a following Save has to ask and
            // cannot overwrite the template.
            EXPECT_TRUE(Form->CurrentFile().isEmpty());
            EXPECT_EQ(Form->IsTemplate(), c.Template);
            EXPECT_EQ(Form->windowTitle(), QString::fromUtf8(c.Caption));
        }));
        EXPECT_EQ(script.Done(), 1);
        EXPECT_EQ(script.Unexpected, 0);
    }
}

TEST_F(HostTemplates, SavingACopiedTemplateAsksForItsName) {
    Template("0012_dom.CES");
    ModalScript script({Click("bbEdit", 0)});
    EXPECT_TRUE(Run(Hosts::Tolvern2009, {}, [&](T_MainForm* Form) {
        Form->acTemplateList->trigger();
        ASSERT_TRUE(Form->IsTemplate());
        // Refused, asked again with the refused text, then a name ending in a blank.
        typed = {"a:b", "nowy "};
        ClearLog();
        messages.shown.clear();
        Form->acFileSave->trigger();
        // An ASSERT, because the next lines read both entries.
        ASSERT_EQ(inputs.size(), 2);
        EXPECT_EQ(inputs[0].Caption, "Zapisywanie szablonu");
        EXPECT_EQ(inputs[0].Prompt, "Nazwa szablonu");
        EXPECT_EQ(inputs[0].Value, "");
        EXPECT_EQ(inputs[1].Value, "a:b");
        EXPECT_EQ(messages.Texts(),
                  QStringList{QString::fromUtf8(
                      "Nazwa szablonu zawiera niedozwolone znaki np.:\r/ \\ : < > \" ? * |")});
        // The template mode goes to the library as 1, the same value its flags were set to.
        EXPECT_TRUE(Calls().contains("TD6 DL_SaveConfig 1"));
        // The stored name is made of the device code in hexadecimal, the typed text with its blank
        // and the extension.
        const fs::path saved = root / "Templates" / "0012_nowy .CES";
        ASSERT_TRUE(fs::exists(saved));
        EXPECT_EQ(FileLines(saved).value(0), "Application=Tolvern2009");
        EXPECT_EQ(Form->windowTitle(), "TOLVERN 2009 - QX-539 (Szablon) [nowy ]");

        // Saved again under the same name: the question, No keeps the file.
        typed = {"nowy "};
        messages.Answer(idNo);
        messages.shown.clear();
        EXPECT_FALSE(Form->SaveAsTemplate());
        EXPECT_EQ(inputs.last().Value, "nowy ");
        EXPECT_EQ(messages.Texts(),
                  QStringList{QString::fromUtf8("Szablon o nazwie \"nowy \" już "
                                                "istnieje.\rZastąpić istniejący szablon?")});

        // Blanks only end silently; so does Cancel.
        messages.shown.clear();
        typed = {"   "};
        // The first call uses the blanks. The second finds no typed text left and is therefore
        // cancelled. Both return false without a box.
        EXPECT_FALSE(Form->SaveAsTemplate());
        EXPECT_FALSE(Form->SaveAsTemplate());
        EXPECT_TRUE(messages.shown.isEmpty());
    }));
    EXPECT_EQ(script.Unexpected, 0);
}

TEST_F(HostTemplates, NewTemplateAndAFileInPlaceOfTheFolder) {
    // A plain file with the folder's name keeps the folder from being created. The list still
    // opens, but it has nothing to select, hence the row -1.
    std::ofstream(root / "Templates") << "x";
    ModalScript script({Click("bbNew", -1)});
    EXPECT_TRUE(Run(Hosts::Tolvern2009, {}, [&](T_MainForm* Form) {
        ClearLog();
        Form->acTemplateList->trigger();
        EXPECT_TRUE(Calls().contains("TD6 DL_SetFlags 1"));
        EXPECT_TRUE(Form->IsTemplate());
        messages.shown.clear();
        typed = {"nowy"};
        // The name is fine, so the failure comes from the missing folder and is reported by its
        // own message.
        EXPECT_FALSE(Form->SaveAsTemplate());
        EXPECT_EQ(messages.Texts(),
                  QStringList{QString::fromUtf8("Nie można utworzyć folderu szablonów!")});
    }));
    EXPECT_EQ(script.Unexpected, 0);
}

TEST_F(HostTemplates, APlainConfigurationSavedAsATemplateKeepsItsFile) {
    const fs::path file = WriteConfig(root / "a.cen");
    EXPECT_TRUE(Run(Hosts::Tolvern2009, {Q(file)}, [&](T_MainForm* Form) {
        typed = {"kopia"};
        EXPECT_TRUE(Form->SaveAsTemplate());
        EXPECT_TRUE(fs::exists(root / "Templates" / "0012_kopia.CES"));
        // The template is a copy on the side: the session goes on with the original file, and the
        // next Save writes there.
        EXPECT_EQ(Form->CurrentFile(), Q(file));
        EXPECT_FALSE(Form->IsTemplate());
    }));
}
