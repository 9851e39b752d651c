// The QX391 editor end to end: the real form with its pages, files on disk, and Memwire4
// against the simulated transmitter on a pseudo-terminal.
#include "../dialogs/ModalScript.h"
#include "CutLinks.h"
#include "EditorFixture.h"
#include "StandaloneBadFiles.h"
#include "StandaloneFixture.h"
#include "foundation/CommonTools.h"
#include "foundation/ConfigFiles.h"
#include "foundation/ConnWizard.h"
#include "foundation/EditorTools.h"
#include "foundation/FCode.h"
#include "foundation/FileDialogs.h"
#include "foundation/Folders.h"
#include "foundation/IniFile.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "foundation/tvTools.h"
#include "platform/RadioGroup.h"
#include "platform/Tag.h"
#include "standalone/common/ListNumbers.h"
#include "standalone/qx391/QX391Defs.h"
#include "standalone/qx391/QX391Form.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTimer>

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// WalkCommandLine collects switches until a file name or a mode switch decides, and what follows
// is dropped. "f.CEN /GET" therefore keeps the file with mode None, while "/GET f.CEN" gives Read
// and an empty file name. Case does not matter: "/get" reads too.
TEST(EditorCommandLine, TheFirstDecidingParameterEndsTheWalk) {
    const struct {
        QStringList Params;
        QString File;
        TCommandLine::TMode Mode;
        bool Sun, NoOpen;
    } cases[] = {
        {{"/SUN", "/NOOPEN", "f.CEN"}, "f.CEN", TCommandLine::None, true, true},
        {{"f.CEN", "/GET"}, "f.CEN", TCommandLine::None, false, false},
        {{"/GET", "f.CEN"}, "", TCommandLine::Read, false, false},
        {{"/NEW", "26", "x.CEN"}, "", TCommandLine::None, false, false},
        {{"/get"}, "", TCommandLine::Read, false, false},
    };
    for (const auto& c : cases) {
        const TCommandLine line = WalkCommandLine(c.Params);
        EXPECT_EQ(line.FileName, c.File) << c.Params.join(' ').toStdString();
        EXPECT_EQ(line.Mode, c.Mode) << c.Params.join(' ').toStdString();
        EXPECT_EQ(line.ExtendedReport, c.Sun);
        EXPECT_EQ(line.NoOpen, c.NoOpen);
    }
}

// The editor beside the simulated QX391.
class QX391Editor : public TEditorFixture<TFDevice> {
protected:
    // MemoryMap and the tables InitQX391Defs fills are globals shared by all tests in the process,
    // so they are set up before a test builds its form. A test that changes them does so after
    // this constructor.
    QX391Editor() : TEditorFixture(TStandaloneModel::QX391) {
        InitQX391Defs();
        MemoryMap.EventDescFunc = nullptr;
    }

    // A second call within a test starts a fresh editor. After it, go on through the member form
    // or the newly returned reference, as the save test does when it reopens its file.
    TFDevice& Form(const QStringList& Params = {}) {
        return Start(std::make_unique<TFDevice>(Params));
    }
    // Forward through every page to tsFinish; the texts of txPanel on the way. On the mode
    // page a panel with CLIP/SMS is chosen and on the parameters page a PIN given, so that the
    // page checks pass.
    QStringList Walk() {
        // The list starts with the page shown now, so a full walk over five pages gives five
        // titles from four clicks.
        QStringList titles{form->txPanel->text()};
        // A page check that refuses leaves the page where it is. The bound of ten ends the loop
        // then, and the caller's comparison of titles or identifier fails instead of the test
        // hanging.
        for (int i = 0; i < 10 && form->PageControl->currentWidget() != form->tsFinish; ++i) {
            if (form->PageControl->currentWidget() == form->tsMode) {
                form->Radio("rgTrybKom")->SetItemIndex(1);
                form->Radio("rgMode")->SetItemIndex(1);
            }
            if (form->PageControl->currentWidget() == form->tsParams)
                Edit("edPIN")->setText("1234");
            form->bbForwardClick();
            titles << form->txPanel->text();
        }
        return titles;
    }
    // QLineEdit::setText emits no textEdited signal, so the change handler is called by hand.
    // Without that call the edit would not count as a change made by the user.
    void Change(const char* Name, const QString& Text) {
        Edit(Name)->setText(Text);
        form->OnControlChange(Edit(Name));
    }
    // The configuration memory up to the identifier as the editor's list encodes it.
    static std::string EditorImage(TFDevice& F) {
        // The buffer starts at zero, so bytes that no row of DataRecs encodes compare as 0 with
        // the device's memory after a send.
        std::vector<uint8_t> image(ImageSize, 0);
        QStringList list;
        F.BuildConfigList(list, 0);
        EncodeImage(DataRecs, list, image.data());
        // The length is passed explicitly because the image holds zero bytes. 0x3EAB is 16043,
        // which is 80 blocks of 200 bytes and a last one of 43: the range a whole send writes.
        return std::string(reinterpret_cast<const char*>(image.data()), 0x3EAB);
    }
};

TEST_F(QX391Editor, EveryRowButThePhoneBookHasItsControl) {
    TFDevice& f = Form();
    // A fixed count, to be updated together with the table when a row is added or dropped.
    EXPECT_EQ(DataRecs.size(), 799u);
    ExpectEveryRowHasItsControl();
    // The tag of a numbers edit carries the key of its phone list with tfSelfHandled or'ed in.
    // Comparing the whole tag catches both a wrong list and a missing flag.
    for (const auto& e : TFDevice::NumbersEdits())
        EXPECT_EQ(GetTag(f.Ctl(QLatin1String(e.Name))), e.Key | tfSelfHandled) << e.Name;
    // A fresh PIN is four blanks rather than an empty text. The parameters page refuses blanks,
    // which is why Walk types one.
    EXPECT_EQ(Edit("edPIN")->text(), "    ");
    EXPECT_EQ(f.PageControl->currentWidget(), f.tsMode);
}

TEST_F(QX391Editor, TheWalkMakesAPlusIdentifierThatAChangeTurnsToMinus) {
    TFDevice& f = Form();
    EXPECT_EQ(Walk(), (QStringList{U("Wybierz tryb pracy nadajnika QX-391"), "Parametry",
                                   U("Wejścia/Wyjścia"), U("Pozostałe ustawienia"), "Gotowe"}));
    // One sign and 19 digits. The device keeps these 20 bytes at 0x3F0E, so they end right before
    // the access code at 0x3F22; a longer identifier would run into the code.
    const QString id = f.edConfigID->text();
    EXPECT_EQ(id.size(), 20);
    EXPECT_TRUE(id.startsWith('+'));
    EXPECT_TRUE(f.acSaveAs->isEnabled());
    // Going back and forward without an edit must not make a new identifier, or a file and a
    // device that already agree would look different.
    f.bbBackClick();
    f.bbForwardClick();
    EXPECT_EQ(f.edConfigID->text(), id);
    Change("edKonto", "1234");
    EXPECT_TRUE(f.edConfigID->text().startsWith('-'));
    EXPECT_FALSE(f.ConfigValid);
    EXPECT_FALSE(f.acSaveAs->isEnabled());
}

TEST_F(QX391Editor, SaveWritesTheHeaderThePhoneBookTheMemoAndTheCodeLast) {
    TFDevice& f = Form();
    // The empty middle line is the interesting one: it is counted in InfoCount but gets no
    // InfoText1 key, and on reopening the count brings the blank line back.
    f.edOpis->setPlainText("a\n\nb");
    // A test number: the test list stays active while the test answers a ring.
    f.Check("cbTestOnRing")->click();
    // Phone book entries are indexed from 0 but numbered from 1 in the file, so entry 4 is saved
    // as cmSBOpis5, edStacja5 and edSBNazwa5. Key 128 is the list of the test.
    f.PhoneBook[4] = {true, 128, "600100200", "Jan"};
    Edit("edSBNumTest")->setText("600100200");
    Walk();
    // SaveConfigAs takes no path, so DialogFile has to be set before it is called.
    DialogFile = Path("f.CEN");
    ASSERT_TRUE(f.SaveConfigAs("Zapisz jako:"));
    const QStringList lines = FileLines(DialogFile);
    ASSERT_GT(lines.size(), 10);
    EXPECT_EQ(lines.mid(0, 5),
              (QStringList{"Valid=1", "Application=Tolvern2009", "ConfigID=" + f.edConfigID->text(),
                           "CfgVersion=1", "Device=26"}));
    // 200 entries with three keys each. Free entries are written as well, so the count does not
    // depend on how many numbers are in use.
    EXPECT_EQ(lines.filter(QRegularExpression("^(cmSBOpis|edStacja|edSBNazwa)\\d+=")).size(), 600);
    EXPECT_TRUE(lines.contains("cmSBOpis5=128"));
    EXPECT_TRUE(lines.contains("edStacja5=600100200"));
    EXPECT_TRUE(lines.contains("InfoCount=3"));
    EXPECT_TRUE(lines.contains("InfoText0=a"));
    EXPECT_TRUE(lines.contains("InfoText2=b"));
    EXPECT_FALSE(lines.filter(QRegularExpression("^InfoText1=")).size());
    EXPECT_EQ(lines.last(), "CACode=D4B8");
    EXPECT_EQ(f.windowTitle(), QGuiApplication::applicationDisplayName() + "  [f.CEN]");

    // Reopened and saved again: the same lines.
    Form();
    // The reopening form is a new one, so the values checked below can have come only from the
    // file and not from controls filled earlier.
    ASSERT_TRUE(form->OpenConfig(DialogFile, 0));
    EXPECT_TRUE(form->ConfigValid);
    EXPECT_EQ(form->edOpis->toPlainText(), "a\n\nb");
    EXPECT_EQ(form->PhoneBook[4].Number, "600100200");
    ASSERT_TRUE(form->SaveConfig(Path("g.CEN"), true, 0));
    // The comparison includes the ConfigID line, so saving an opened valid configuration must keep
    // its identifier.
    EXPECT_EQ(FileLines(Path("g.CEN")), lines);
}

TEST_F(QX391Editor, RefusedFilesKeepTheConfigurationAndTheName) {
    TFDevice& f = Form();
    Walk();
    DialogFile = Path("keep.CEN");
    ASSERT_TRUE(f.SaveConfigAs("Zapisz jako:"));
    // The account now differs from the one in keep.CEN. A refused file that loaded partly, or a
    // reload of the old file, would show as a changed text.
    Change("edKonto", "777");
    // Each file departs in a single line from the accepted trio Tolvern2009, version 1 and device
    // 26, so the expected message tells which check refused it.
    const struct {
        const char* Name;
        QStringList Lines;
        QString Message;
    } cases[] = {
        {"v2.CEN",
         {"Application=Tolvern2009", "CfgVersion=2", "Device=26"},
         U("Niewłaściwa wersja pliku")},
        {"old.CEN",
         {"Application=TolvernIII", "CfgVersion=1", "Device=26"},
         U("Niewłaściwy format pliku ") + Path("old.CEN")},
        {"d25.CEN",
         {"Application=Tolvern2009", "CfgVersion=1", "Device=25"},
         U("Błędny typ urządzenia")},
        {"d34.CEN",
         {"Application=Tolvern2009", "CfgVersion=1", "Device=34"},
         U("Błędny typ urządzenia")},
    };
    for (const auto& c : cases) {
        badfiles::ExpectRefusedFile(f, session.Boxes, Path(c.Name), c.Lines, c.Message);
        EXPECT_EQ(f.FileName, Path("keep.CEN"));
        EXPECT_EQ(Edit("edKonto")->text(), "777");
        EXPECT_FALSE(f.Modified);
    }
    // 26 characters are cut to the 20 the field holds: the sign and the first 19 digits. The file
    // has no Valid=1 line, and the configuration stays not valid although its identifier starts
    // with "+".
    QStringList longId = {"Application=Tolvern2009", "CfgVersion=1", "Device=26",
                          "ConfigID=+2026122611223344455566677"};
    ASSERT_TRUE(SaveConfigFile(Path("long.CEN"), longId));
    ASSERT_TRUE(f.OpenConfig(Path("long.CEN"), 0));
    EXPECT_EQ(f.edConfigID->text(), "+2026122611223344455");
    EXPECT_FALSE(f.ConfigValid);
}

TEST_F(QX391Editor, GetAllReadsTheWholeConfigurationThroughMemwire4) {
    QStringList image;
    // The account is stored as a length byte followed by its characters. The literal is split
    // because a hex escape takes in all hex digits after it: "\x044321" would be read as one
    // escape.
    session.Device.WriteMemory(0x123A, std::string("\x04") + "4321");
    session.Device.WriteMemory(0x3F0E, "+2026122610203040506");
    TFDevice& f = Form();
    // A read request is 01, the access code, a four-digit address and a two-digit length. C8 is
    // 200 bytes. The 81st block starts at 80 * 200 = 0x3E80 and takes 8E, 142 bytes, which ends
    // just before the identifier at 0x3F0E.
    ExpectGetAll(81, "01D4B80000C8", "01D4B83E808E", "4321", "+2026122610203040506");
    EXPECT_EQ(f.FileName, QString());
    EXPECT_FALSE(f.ConfigValid);

    // A failing block: the message, the form as it was.
    Change("edKonto", "999");
    // The fault comes after some blocks have already arrived, so the test shows that a partial
    // read never reaches the controls.
    session.AtProgress(5, [this] { session.Device.InjectFault(sim::TSimFault::OutOfRange); });
    session.Boxes.shown.clear();
    EXPECT_FALSE(f.ReadAll());
    EXPECT_TRUE(session.Boxes.Texts().contains(
        U("Nie wszystkie dane zostały poprawnie odczytane z centralki.")));
    EXPECT_EQ(Edit("edKonto")->text(), "999");
}

TEST_F(QX391Editor, SendAllMarksTheDeviceWritesTheImageThenTheFinalIdentifier) {
    TFDevice& f = Form();
    f.ConnectDirect(TRANSPORT_LOCAL, false);
    ASSERT_TRUE(f.Connected);
    // Not walked: refused, nothing sent.
    session.Device.ClearRecord();
    EXPECT_FALSE(f.SendAll());
    EXPECT_TRUE(session.Boxes.Texts().contains(
        U("Konfiguracja nie została przeprowadzona do końca.\rZaprogramowanie urządzenia nie "
          "jest w tej chwili możliwe.")));
    EXPECT_TRUE(session.Device.Requests().empty());

    Walk();
    // The send action asks for a file before it programs the device, so the dialog needs its
    // answer first. The title it used is checked at the end.
    DialogFile = Path("send.CEN");
    session.Device.ClearRecord();
    f.acSendAllExecute();
    const auto requests = session.Device.Requests();
    ASSERT_GE(requests.size(), 84u);
    // The "?" goes over the identifier before the first block. A send that stops halfway then
    // leaves a device that does not claim to hold a complete configuration.
    EXPECT_EQ(requests[0].substr(0, 10), "00D4B83F0E");
    EXPECT_EQ(requests[0].substr(10, 2), "3F"); // "?"
    EXPECT_EQ(requests[1], "07");
    EXPECT_EQ(requests[2].substr(0, 6), "09D4B8");
    // Two digits of command and four of access code leave 12 digits, that is six bytes of data.
    EXPECT_EQ(requests[2].size(), 18u);
    const auto sets = session.RequestsOf("00D4B8");
    ASSERT_EQ(sets.size(), 83u);                       // "?", 81 blocks, final
    // The identifier with its "+" has to be the last write, because it declares the blocks before
    // it complete.
    EXPECT_EQ(sets[82].substr(0, 12), "00D4B83F0E2B"); // "+"
    EXPECT_EQ(sets[81].substr(0, 10), "00D4B83E80");
    // Ten digits of command, code and address precede the data, and each byte takes two digits.
    // The last block has 16043 - 16000 = 43 bytes.
    EXPECT_EQ(sets[81].size(), 10u + 2 * 43);
    EXPECT_EQ(session.Device.ReadMemory(0, 0x3EAB), EditorImage(f));
    EXPECT_EQ(session.Device.ReadMemory(0x3F0E, 20), f.edConfigID->text().toStdString());
    EXPECT_EQ(session.Device.ReadMemory(0x3F22, 4), "D4B8"); // the code stays
    EXPECT_EQ(DialogTitles.last(), U("Przed programowaniem nadajnika zapisz plik jako:"));
}

TEST_F(QX391Editor, ARepetitionResumesAtTheFailedBlockAndAnUnencodableKeySendsNothing) {
    TFDevice& f = Form();
    // Blocks are 200 bytes long, so the fifth starts at 4 * 200 = 800 = 0x0320. The repetition is
    // expected to go on from that address instead of starting over.
    f.ConnectDirect(TRANSPORT_LOCAL, false);
    Walk();
    // The fifth block (0x0320) fails.
    ExpectSendResumesAtTheFailedBlock("00D4B83F0E3F", "00D4B80320");

    // A key that is no hex text: an error naming it, nothing written.
    Edit("edCipherKey")->setText("XYZ");
    session.Device.ClearRecord();
    session.Boxes.shown.clear();
    EXPECT_FALSE(f.SendAll());
    // The whole list is encoded before the first request. Even the "?" is not sent, so the device
    // keeps its old valid identifier when a value cannot be encoded.
    EXPECT_TRUE(session.Device.Requests().empty());
    ASSERT_EQ(session.Boxes.Texts().size(), 1);
    EXPECT_TRUE(session.Boxes.Texts()[0].contains("edCipherKey"))
        << session.Boxes.Texts()[0].toStdString();
}

TEST_F(QX391Editor, SupervisionComparesTheIdentifierAndRefreshesTheStatus) {
    // Connecting reads the identifier, and later ticks compare against it, so it must be in the
    // device's memory before ConnectDirect.
    session.Device.WriteMemory(0x3F0E, "+2026122610203040506");
    // 56 characters: GSM 31/31, IP, IMEI, battery 12,5 V, 14 inputs, 4 outputs, arming.
    session.Device.SetStatus("1F1F192.168.001.010356938035643809125" + std::string(14, '0') +
                             "0101" + "1");
    TFDevice& f = Form();
    f.ConnectDirect(TRANSPORT_LOCAL, false);
    ASSERT_TRUE(f.Connected);
    EXPECT_TRUE(f.Timer->isActive());
    session.Device.ClearRecord();
    f.TimerTimer();
    // A tick first reads the identifier: 14 is hexadecimal for its 20 bytes.
    EXPECT_EQ(session.Device.Requests().at(0), "01D4B83F0E14");
    EXPECT_TRUE(f.Connected);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.StatusPanels[7]->text(), U("Połączenie lokalne"));
    EXPECT_EQ(f.StatusPanels[0]->text(), U("Sygnał GSM: 31/31"));
    EXPECT_EQ(f.StatusPanels[6]->text(), U("Aku: 12,5"));
    EXPECT_EQ(f.StatusPanels[4]->text(), U("Wyjścia: 0101"));

    // Another identifier means that the device no longer holds what the editor connected to, and
    // the next tick has to break the link.
    session.Device.WriteMemory(0x3F0E, "+2026122699999999999");
    ExpectLinkBrokenAtTick();
}

// A supervision tick while the after-connect step runs (its questions and reads let the
// timer fire) finds the link up and keeps the supervision going.
TEST_F(QX391Editor, ATickDuringTheAfterConnectStepKeepsTheSupervision) {
    session.Device.WriteMemory(0x3F0E, "+2026122610203040506");
    TFDevice& f = Form();
    int ticks = 0;
    // The hook must be set before ConnectDirect, which runs it. The count proves that it ran,
    // since otherwise the checks on link and timer would pass without any tick.
    f.Hooks.AfterConnect = [&f, &ticks] {
        f.TimerTimer();
        ++ticks;
    };
    session.Device.ClearRecord();
    f.ConnectDirect(TRANSPORT_LOCAL, false);
    ASSERT_EQ(ticks, 1);
    EXPECT_TRUE(f.Connected);
    EXPECT_TRUE(f.Timer->isActive());
    EXPECT_EQ(session.RequestsOf("01D4B83F0E").size(), 2u); // the connect's read and the tick's
}

TEST_F(QX391Editor, TheCodeChangeWritesTheDeviceTheEditAndTheOpenFile) {
    TFDevice& f = Form();
    session.Boxes.shown.clear();
    f.bbChangeKodDostepuClick(); // not connected
    EXPECT_EQ(session.Boxes.Texts(),
              QStringList{U("Zmiana kodu dostępu jest możliwa tylko przy aktywnym połączeniu "
                            "lokalnym.")});
    Walk();
    DialogFile = Path("code.CEN");
    ASSERT_TRUE(f.SaveConfigAs("Zapisz jako:"));
    f.ConnectDirect(TRANSPORT_LOCAL, false);
    ASSERT_TRUE(f.Connected);
    session.Device.ClearRecord();
    // The dialog blocks the click that opens it, so its script is armed beforehand. The Yes for
    // the question is queued for the same reason.
    WhenModal<TDevCodeForm>([](TDevCodeForm* Code) {
        Code->edKod->setText("AB12");
        Code->bbOK->click();
    });
    session.Boxes.Answer(idYes);
    f.bbChangeKodDostepuClick();
    const auto sets = session.RequestsOf("00");
    ASSERT_EQ(sets.size(), 1u);
    // The request still carries the old code D4B8. Then come the address 3F22 and the new code as
    // ASCII bytes: 41 42 31 32 for "AB12".
    EXPECT_EQ(sets[0], "00D4B83F2241423132");
    EXPECT_EQ(session.Device.ReadMemory(0x3F22, 4), "AB12");
    EXPECT_EQ(Edit("edKodDostepu")->text(), "AB12");
    // The code in the open file is replaced on disk without another save, so the file and the
    // device keep matching.
    EXPECT_EQ(GetValueStr(FileLines(DialogFile), "CACode", ""), "AB12");
    // Later requests carry the new code.
    session.Device.ClearRecord();
    f.TimerTimer();
    ASSERT_FALSE(session.Device.Requests().empty());
    EXPECT_EQ(session.Device.Requests()[0].substr(0, 6), "01AB12");
}

TEST_F(QX391Editor, ATickInsideGetAllDoesNothing) {
    TFDevice& f = Form();
    f.ConnectDirect(TRANSPORT_LOCAL, false);
    ASSERT_TRUE(f.Connected);
    session.Device.ClearRecord();
    // The tick fires from inside the running read, as a timer can while the transfer handles
    // events. A request of its own would slip between the blocks of the read.
    session.AtProgress(10, [&f] { f.TimerTimer(); });
    ASSERT_TRUE(f.GetAllAction());
    EXPECT_TRUE(session.RequestsOf("01D4B83F0E").empty());
    EXPECT_TRUE(session.RequestsOf("0E").empty());
    // Exactly the blocks of the read and nothing else. The link also stays up, so the skipped tick
    // is not taken for a failed one.
    EXPECT_EQ(session.RequestsOf("01").size(), 81u);
    EXPECT_TRUE(f.Connected);
}

TEST_F(QX391Editor, APhoneKeyThatIsNoNumberFreesItsEntry) {
    TFDevice& f = Form();
    // Entry 1 is sound. Entry 2 has a key that is no number and becomes free. Entry 3 is kept but
    // shortened: its 17 digits to 13 and its 25-letter name to 19.
    f.LoadPhoneBook({"cmSBOpis1=64", "edStacja1=600100200", "edSBNazwa1=Jan", "cmSBOpis2=abc",
                     "edStacja2=700", "cmSBOpis3=96", "edStacja3=12345678901234567",
                     "edSBNazwa3=" + QString(25, 'x')});
    EXPECT_TRUE(f.PhoneBook[0].Used);
    EXPECT_FALSE(f.PhoneBook[1].Used);
    EXPECT_EQ(f.PhoneBook[1].ListKey, 0);
    EXPECT_EQ(f.PhoneBook[2].Number, "1234567890123");
    EXPECT_EQ(f.PhoneBook[2].Name.size(), 19);
    // The edits are filled from the phone book by list key, 64 for the alarm numbers of input 1
    // and 96 for its restore numbers. Controls that do not matter here are passed as null.
    f.Lists().Refresh(Edit("edSBNumA1"), nullptr, nullptr, f.Button("bbWeA1"));
    f.Lists().Refresh(Edit("edSBNumP1"), nullptr, nullptr, f.Button("bbWeP1"));
    EXPECT_EQ(Edit("edSBNumA1")->text(), "600100200");
    EXPECT_EQ(Edit("edSBNumP1")->text(), "1234567890123");
}

TEST_F(QX391Editor, TheFactoryCodeAndKeyComeFromTheSettingsFile) {
    SettingsFile().WriteString("QX-391", "FactoryAccessCode", "7A7A");
    SettingsFile().WriteString("QX-391", "FactoryCipherKey", "00112233445566778899AABBCCDDEEFF");
    // The fixture has already built the definitions with the former settings, so they are built
    // again after the file is written and before the form takes its values from them.
    InitQX391Defs();
    EXPECT_EQ(GetValueStr(FactoryValues, "CACode", ""), "7A7A");
    EXPECT_EQ(GetValueStr(FactoryValues, "edCipherKey", ""), "00112233445566778899AABBCCDDEEFF");
    TFDevice& f = Form();
    EXPECT_EQ(Edit("edKodDostepu")->text(), "7A7A");
    // The 32 hex digits become 16 key bytes, and the last pair, FF, ends up at index 15.
    EXPECT_EQ(f.FillConnectionParams().Key[15], 0xFF);
}

// A frame with the "Validated" key and no identifier, as other editors use it.
TEST_F(QX391Editor, AnEditorWithoutIdentifierSavesValidatedAndSendsBlocksOnly) {
    TFDevice& f = Form();
    // Both settings are changed before the walk, since reaching the last page makes the
    // configuration valid and, where there is an identifier, creates it.
    f.ValidityKey = "Validated";
    MemoryMap.ConfigIdLength = 0;
    Walk();
    EXPECT_TRUE(f.ConfigValid);
    ASSERT_TRUE(f.SaveConfig(Path("v.CEN"), true, 0));
    const QStringList lines = FileLines(Path("v.CEN"));
    // Four lines instead of five: without an identifier the ConfigID line is left out rather than
    // written empty.
    EXPECT_EQ(lines.mid(0, 4),
              (QStringList{"Validated=1", "Application=Tolvern2009", "CfgVersion=1", "Device=26"}));
    f.ConnectDirect(TRANSPORT_LOCAL, false);
    ASSERT_TRUE(f.Connected);
    session.Device.ClearRecord();
    EXPECT_TRUE(f.SendAll());
    for (const std::string& r : session.RequestsOf("00"))
        EXPECT_NE(r.substr(0, 10), "00D4B83F0E") << r;
    // Neither the "?" nor a final identifier is sent, so the 81 blocks are all that is written.
    EXPECT_EQ(session.RequestsOf("00").size(), 81u);
}

// Network links through the test library: supervised only with its description flag 0x02;
// the access code is not changed over them; without a valid configuration no network choice.
TEST(QX391EditorNetwork, SupervisionFollowsTheLibraryFlagAndTheCodeChangeIsRefused) {
    for (const bool flagged : {true, false}) {
        // The variable is set before the session is built. 0x0A is 0x08 with the supervision flag
        // 0x02 added, so the two passes differ in that flag alone.
        setenv("TESTNET_FLAGS", flagged ? "0x0A" : "0x08", 1);
        TStandaloneSession session(TStandaloneModel::QX391, true);
        session.Device.SetAccessCode("D4B8");
        InitQX391Defs();
        ScriptedMessages boxes;
        TFDevice form({});
        form.RunCommandLine();
        EXPECT_FALSE(form.acNetConnect->isEnabled());
        form.Radio("rgTrybKom")->SetItemIndex(1);
        form.Radio("rgMode")->SetItemIndex(1);
        qobject_cast<QLineEdit*>(form.Ctl("edPIN"))->setText("1234");
        for (int i = 0; i < 6 && form.PageControl->currentWidget() != form.tsFinish; ++i)
            form.bbForwardClick();
        EXPECT_TRUE(form.acNetConnect->isEnabled());
        form.ConnectDirect(TRANSPORT_NETWORK, false);
        ASSERT_TRUE(form.Connected) << flagged;
        // An unsupervised link is still a connection, but its timer stays off.
        EXPECT_EQ(form.Timer->isActive(), flagged);
        form.bbChangeKodDostepuClick();
        EXPECT_EQ(boxes.Texts().last(),
                  U("Zmiana kodu dostępu jest możliwa tylko przy aktywnym połączeniu "
                    "lokalnym."));
        form.Disconnect();
        form.Modified = false;
    }
    // The environment belongs to the whole process, so the variable must not carry over into later
    // tests.
    unsetenv("TESTNET_FLAGS");
}

// A link cut among the blocks of a whole send: the repetition question, the device never
// "+"; answered Yes once the link is back, the send completes.
TEST_F(QX391Editor, ASendCutAmongTheBlocksNeverMarksTheDeviceCompleteAndItsRepeatCompletesIt) {
    // Each pass builds a new form and cuts the link anew. One leaves the send unfinished and the
    // other repeats it.
    for (const bool again : {false, true}) {
        TFDevice& f = Form();
        f.ConnectDirect(TRANSPORT_LOCAL, false);
        ASSERT_TRUE(f.Connected);
        Walk();
        cutlinks::ExpectCutSend(session, f, 4, again);
    }
}

// A link cut in the middle of a whole read: the message, the editor as it was.
TEST_F(QX391Editor, AReadCutMidwayChangesNothingInTheEditor) {
    TFDevice& f = Form();
    f.ConnectDirect(TRANSPORT_LOCAL, false);
    ASSERT_TRUE(f.Connected);
    // A value set by hand after connecting tells an untouched editor from one that took over the
    // blocks read before the cut.
    Change("edKonto", "999");
    cutlinks::ExpectCutRead(session, f, 20);
    EXPECT_EQ(Edit("edKonto")->text(), "999");
}

TEST_F(QX391Editor, BadFilesAreRefusedOrLoadedWithValuesOfTheirFields) {
    TFDevice& f = Form();
    Walk();
    badfiles::RunStandaloneBadFiles(f, session, 41);
}

// The wizard's network step: a file of the data folder whose identifier starts with the
// device's opens without a read of the device; without one the whole memory is read.
TEST(QX391EditorNetwork, TheWizardOpensTheFileOfTheDevicesIdentifierElseReadsAll) {
    for (const bool withFile : {true, false}) {
        TStandaloneSession session(TStandaloneModel::QX391, true);
        session.Device.SetAccessCode("D4B8");
        session.Device.WriteMemory(0x3F0E, "+2026122610203040506");
        session.Device.WriteMemory(0x123A, std::string("\x04") + "4321");
        InitQX391Defs();
        // As the program's start-up does: the files of this device are searched.
        SetProgramDeviceCode(DeviceRecord.DeviceCode);
        ScriptedMessages boxes;
        const QString file = DataFolder() + "dev.CEN";
        // The file says account 5555 and the device 4321, so the account shown at the end reveals
        // which of the two was used.
        if (withFile) {
            QStringList lines{"Application=Tolvern2009",
                              "ConfigID=+2026122610203040506",
                              "Valid=1",
                              "CfgVersion=1",
                              "Device=26",
                              "edKonto=5555"};
            ASSERT_TRUE(SaveConfigFile(file, lines));
        }
        TFDevice form({});
        form.RunCommandLine();
        session.Device.ClearRecord();
        // The wizard is modal, so its clicks are prepared before ConnectWithWizard. Eight clicks
        // at most keep a wizard that refuses to advance from looping forever.
        WhenModal<TConnWizardForm>([](TConnWizardForm* Wizard) {
            for (int i = 0; i < 8 && Wizard->isVisible(); ++i)
                Wizard->bbNext->click();
        });
        form.ConnectWithWizard(true);
        ASSERT_TRUE(form.Connected) << withFile;
        size_t imageReads = 0;
        // Digits 6 and 7 are the high byte of the address. Image blocks start at 0x3E80 at the
        // latest, so an address beginning with 3F is a read of the identifier and is not counted.
        for (const std::string& r : session.RequestsOf("01D4B8"))
            if (r.compare(6, 2, "3F") != 0) ++imageReads;
        const QString account =
            qobject_cast<QLineEdit*>(form.Ctl(QStringLiteral("edKonto")))->text();
        if (withFile) {
            EXPECT_EQ(imageReads, 0u);
            EXPECT_EQ(form.FileName, file);
            EXPECT_EQ(account, "5555");
        } else {
            EXPECT_EQ(imageReads, 81u);
            EXPECT_EQ(form.FileName, QString());
            EXPECT_EQ(account, "4321");
        }
        form.Disconnect();
    }
    // The device code is global, so it is put back to 0 for the tests that follow.
    SetProgramDeviceCode(0);
}

} // namespace
