// The QX652 definitions and editor end to end: the factory image, the real form offscreen,
// files on disk, and Memwire4 against the simulated QX652 on a pseudo-terminal.
#include "../dialogs/ModalScript.h"
#include "QX65xFixture.h"
#include "StandaloneBadFiles.h"
#include "foundation/CommonTools.h"
#include "foundation/ConfigFiles.h"
#include "foundation/FileDialogs.h"
#include "foundation/Folders.h"
#include "foundation/HintWnd.h"
#include "foundation/IniFile.h"
#include "foundation/MAFTools.h"
#include "foundation/MAFTrans.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "platform/Tag.h"
#include "standalone/common/NumberLists.h"
#include "standalone/qx652/QX652Defs.h"
#include "standalone/qx652/QX652Form.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// ---- definitions ----------------------------------------------------------------------------

TEST(QX652Defs, CountsAndTheFactoryImage) {
    // The tables checked here are globals filled by this call. A later call refills them from the
    // current settings, which the settings-file test near the end relies on.
    InitQX652Defs();
    EXPECT_EQ(DataRecs.size(), 110u);
    EXPECT_EQ(FactoryValues.size(), 105);
    EXPECT_EQ(DefaultValues.size(), 14);
    EXPECT_EQ(DeviceRecord.DeviceCode, 34);
    int highest = 0;
    for (const TDataRec& r : DataRecs)
        highest = std::max<int>(highest, r.Address);
    // The highest address belongs to the tenth phone description. The descriptions lie 20 bytes
    // apart, so entry 10 is at 0x0BC5 + 9 * 20 = 0x0C79.
    EXPECT_EQ(highest, 0x0C79);
    EXPECT_EQ(FindDataRec(DataRecs, "edSBNazwa10")->Address, 0x0C79);
    EXPECT_EQ(FindDataRec(DataRecs, "edSBKodP230")->Address, 0x05CC);
    // The fourth record of its kind: three strides of 161 bytes past the first one at 0x08F1.
    EXPECT_EQ(FindDataRec(DataRecs, "edSBLongWeP4")->Address, 0x08F1 + 3 * 161);

    std::vector<uint8_t> image(ImageSize, 0);
    // The return value is the length of the encoded part, not of the buffer: 3194 is 0x0C7A, one
    // past the highest row address. Send all below has to stop at the same address.
    EXPECT_EQ(EncodeImage(DataRecs, FactoryValues, image.data()), 3194);
    EXPECT_EQ(image[0x0018], 0x20);
    EXPECT_EQ(image[0x0033], 0x11);
    // Texts such as this one are stored with a length byte in front, here 3 for "+48".
    EXPECT_EQ(Bytes(image, 0x0034, 4), "\x03+48");
    // The explicit length is needed because the expected bytes include a zero, at which a plain
    // literal would end.
    EXPECT_EQ(Bytes(image, 0x02ED, 2), std::string("\x1E\x00", 2));
    EXPECT_EQ(Bytes(image, 0x02F7, 5), "08082");
    // Nine characters follow the length byte, with 0x9C as the Windows-1250 code of "ś". The
    // literal is split because the "c" of "cie" is a hex digit and would otherwise be read as part
    // of the \x9C escape.
    EXPECT_EQ(Bytes(image, 0x0B75, 10), "\x09Wej\x9C"
                                        "cie 1");
    // Decoded back: every row's value as the factory text has it.
    QString text;
    // The round trip goes through one text form of the image: ListToImage writes it into its
    // second argument, ImageToList fills its first argument from it.
    ListToImage(FactoryValues, text);
    QStringList decoded;
    ImageToList(decoded, text);
    for (const char* key : {"edWeOpis1", "edHBMin", "edLocalPort", "cmWeTyp4", "rbAccessSrv",
                            "edStacja10", "edCipherKey", "edSBKod8", "cmKomutR", "edOpRaportu230"})
        EXPECT_EQ(GetValueStr(decoded, key, "<none>").toInt(nullptr, 10),
                  GetValueStr(FactoryValues, key, "").toInt(nullptr, 10))
            << key;
    // The loop compares values as numbers, so differences in leading zeros do not matter. A
    // description or a hex key is no decimal number, so these two are compared as whole texts.
    EXPECT_EQ(GetValueStr(decoded, "edWeOpis1", ""), U("Wejście 1"));
    EXPECT_EQ(GetValueStr(decoded, "edCipherKey", ""), "9F3B6D1E8A4C7F25B0E9D3A61C8F4B72");
}

// Each case puts a known byte into an otherwise zero image, encodes a single row over it and
// compares the whole byte. Bits outside the row must come through whether they were set or clear.
TEST(QX652Defs, ARowSharingAByteKeepsItsNeighboursBits) {
    InitQX652Defs();
    // Before has bits of the neighbours set, After shows them kept. For cmWeRR1 the value 19 is
    // 0x13 and goes into the low five bits: 0x60 becomes 0x73. For cmWeTyp2 a 0 clears the upper
    // three bits: 0x7F becomes 0x1F. For edDlugoscCLIP 63 fills the low six bits and leaves bit 7:
    // 0x80 becomes 0xBF.
    const struct {
        const char* Key;
        const char* Value;
        int Address;
        uint8_t Before, After;
    } cases[] = {
        {"cmWeRR1", "19", 0x0018, 0x60, 0x73},       {"cmWeTyp2", "0", 0x0019, 0x7F, 0x1F},
        {"cmAPNProto2", "1", 0x0031, 0x01, 0x03},    {"cbUseCipher1", "0", 0x0032, 0x03, 0x02},
        {"rbAccessSrv", "2", 0x0033, 0x0F, 0x2F},    {"cbRoaming", "1", 0x02DE, 0x14, 0x34},
        {"edDlugoscCLIP", "63", 0x02DF, 0x80, 0xBF}, {"cbTestOnRing", "0", 0x02DF, 0xBC, 0x3C},
        {"cbSN", "1", 0x02E8, 0x03, 0x43},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> image(ImageSize, 0);
        image[c.Address] = c.Before;
        const TDataRec* rec = FindDataRec(DataRecs, c.Key);
        ASSERT_NE(rec, nullptr) << c.Key;
        // A list holding just this row is encoded, so no other row can write to the byte and hide
        // a lost bit.
        EncodeImage(TDataRecs{*rec}, {QString(c.Key) + "=" + c.Value}, image.data());
        EXPECT_EQ(image[c.Address], c.After) << c.Key;
    }
    // A phone description never touches its neighbours.
    std::vector<uint8_t> image(ImageSize, 0xEE);
    // Entry 2 starts at 0x0BD9 with its length byte and has room for 19 characters. Of the 40
    // given, 19 are kept; the last byte of entry 1 (0x0BD8) and the first of entry 3 (0x0BED) must
    // still hold the 0xEE fill.
    const TDataRec* name = FindDataRec(DataRecs, "edSBNazwa2");
    EncodeImage(TDataRecs{*name}, {"edSBNazwa2=" + QString(40, 'x')}, image.data());
    EXPECT_EQ(image[0x0BC5 + 19], 0xEE);
    EXPECT_EQ(image[0x0BD9], 19);
    EXPECT_EQ(image[0x0BD9 + 20], 0xEE);
}

// ---- the editor -----------------------------------------------------------------------------

class QX652Editor : public QX65xEditor {
protected:
    // The fixture only picks the model and adds no helper of its own.
    QX652Editor() : QX65xEditor(TStandaloneModel::QX652) {}
};

TEST_F(QX652Editor, EveryRowButThePhoneBookHasItsControl) {
    TFDevice& f = Form();
    ExpectEveryRowHasItsControl();
    // The number fields of the report lists have no row of their own. Each is recognised by its
    // tag, the Bit value of its list combined with tfSelfHandled.
    for (const auto& l : f.ReportLists())
        EXPECT_EQ(GetTag(f.Ctl(l.Numbers)), l.Bit | tfSelfHandled) << l.Numbers.toStdString();
    EXPECT_EQ(f.ReportLists().size(), 14);
    EXPECT_EQ(Edit("edPIN")->text(), "    ");
    // PasswordEchoOnEdit shows the characters while they are typed and hides them afterwards; the
    // APN password below stays hidden even during typing.
    EXPECT_EQ(Edit("edPIN")->echoMode(), QLineEdit::PasswordEchoOnEdit);
    EXPECT_EQ(Edit("edCipherKey")->echoMode(), QLineEdit::PasswordEchoOnEdit);
    EXPECT_EQ(Edit("edHasloAPN2")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(f.StatusPanels[7]->isHidden());
    // Hidden because the form was opened without the /sun switch, which a later test passes.
    EXPECT_TRUE(Box("cbSN")->isHidden());
    // Filling the controls while the form is built must not count as a change by the user.
    EXPECT_FALSE(f.Modified);
}

// The mended limits: the CLIP length's six bits, the account's 14 characters, the dialler
// reaction without an item.
TEST_F(QX652Editor, FieldsHoldWhatTheirDeviceFieldsHold) {
    TFDevice& f = Form();
    const QStringList loaded = {"edDlugoscCLIP=100", "edKonto=123456789012345678"};
    f.LoadConfigList(&loaded);
    auto* clip = static_cast<TSpinEdit*>(f.Ctl("edDlugoscCLIP"));
    // Six bits hold at most 63, so the loaded 100 is pulled down to it. The tooltip has to name
    // the same upper limit.
    EXPECT_EQ(clip->Value(), 63);
    EXPECT_EQ(clip->toolTip(), "15 - 63");
    EXPECT_EQ(Edit("edKonto")->text(), "12345678901234");
    QStringList list;
    auto* dialler = qobject_cast<QComboBox*>(f.Ctl("cmKomutR"));
    // Index -1 leaves the combo box without a current item. The row must then be written as "0"
    // and not as an empty value.
    dialler->setCurrentIndex(-1);
    f.BuildConfigList(list, 0);
    EXPECT_EQ(GetValueStr(list, "cmKomutR", ""), "0");
}

TEST_F(QX652Editor, LeavingTheModePagePicksTheDefaultDiallerReaction) {
    TFDevice& f = Form();
    auto* dialler = qobject_cast<QComboBox*>(f.Ctl("cmKomutR"));
    auto* mode = qobject_cast<TRadioGroup*>(f.Ctl("rgTrybKom"));
    // Every pass starts again from the mode page, because the default is picked on leaving it.
    for (const int item : {0, 1}) { // GPRS, CLIP/SMS
        f.SelectPage(f.tsMode);
        mode->SetItemIndex(item);
        // Item 0 is set beforehand so that the expected reaction can only come from leaving the
        // page, not from the previous pass.
        dialler->setCurrentIndex(0);
        f.Modified = false;
        f.bbForwardClick();
        EXPECT_EQ(f.PageControl->currentWidget(), f.tsParams);
        // The check reads the data attached to the item, not its index: 20 after GPRS, 4 after
        // CLIP/SMS.
        EXPECT_EQ(dialler->currentData().toInt(), item == 0 ? 20 : 4);
        EXPECT_FALSE(f.Modified); // the selection fires no change
    }
}

TEST_F(QX652Editor, APhoneMaskShowsInEveryListOfItsEvents) {
    // Mask 4097 is 0x1001, bits 0 and 12, so entry 3 belongs to the lists edSBNumA1 and edSBNumVA.
    // The mask "abc" counts as 0, so the number 700 of entry 2 appears in neither.
    const QString file = WriteFile("m.CEN", {"cmSBOpis3=4097", "edStacja3=600100200", "cmWeRR1=1",
                                             "cmSBOpis2=abc", "edStacja2=700"});
    TFDevice& f = Form();
    ASSERT_TRUE(f.OpenConfig(file, 0));
    EXPECT_EQ(Edit("edSBNumA1")->text(), "600100200");
    EXPECT_EQ(Edit("edSBNumVA")->text(), "600100200");
    EXPECT_EQ(Edit("edSBNumA2")->text(), "");
    EXPECT_TRUE(Box("cbWeA1")->isChecked());
    EXPECT_TRUE(Box("cbAV")->isChecked());
    EXPECT_FALSE(Box("cbPV")->isChecked());
    // PhoneBook counts from 0 while the keys in the file count from 1, so this is entry 2.
    EXPECT_EQ(f.PhoneBook[1].Mask, 0);
    EXPECT_FALSE(f.Modified);
    // Two numbers for one event, joined with a comma and a blank.
    f.PhoneBook[0].Mask = 0x1000;
    f.PhoneBook[0].Number = "+48500";
    // The phone book was written directly, so the fields that are derived from it have to be
    // rebuilt by hand. The numbers then appear in phone book order.
    f.RefreshDependentControls();
    EXPECT_EQ(Edit("edSBNumVA")->text(), "+48500, 600100200");
}

TEST_F(QX652Editor, TheNumberListDialogWritesTheEntriesBack) {
    // Entry 1 reports the restore of line 1, entry 2 the alarm of line 1.
    const QString file = WriteFile("n.CEN", {"cmWeRR1=3", "cmSBOpis1=16", "edStacja1=500",
                                             "cmSBOpis2=1", "edStacja2=600", "edSBNazwa2=Jan"});
    TFDevice& f = Form();
    ASSERT_TRUE(f.OpenConfig(file, 0));
    auto* button = qobject_cast<QPushButton*>(f.Ctl("bbWeA1"));
    ASSERT_NE(button, nullptr);

    // Cancel changes nothing.
    WhenModal<StandaloneNumbers::TLSBNum>([](StandaloneNumbers::TLSBNum* d) {
        // The record is changed before Cancel is pressed, so the checks below show that the edit
        // is dropped and not merely that nothing was done.
        d->taSB.Buffer().Wybrany = true;
        d->bbCancel->click();
    });
    // The click runs the dialog modally and returns once it is closed, so the handler has to be
    // set up first.
    button->click();
    EXPECT_EQ(f.PhoneBook[0].Mask, 16);
    EXPECT_FALSE(f.Modified);

    // Entry 1 chosen too and its number changed (asked: other events use it).
    QList<StandaloneNumbers::TSBRecord> offered;
    // The records are copied before anything is edited, to show what the dialog is given on
    // opening.
    WhenModal<StandaloneNumbers::TLSBNum>([&offered](StandaloneNumbers::TLSBNum* d) {
        for (int i = 0; i < d->taSB.RecordCount(); ++i)
            offered << d->taSB.Record(i);
        // Buffer() works on the current row, so the row is chosen first.
        d->GoToRow(0);
        d->taSB.Buffer().Wybrany = true;
        d->taSB.Buffer().Numer = "501";
        d->bbOK->click();
    });
    // The answer is queued before the click because the question comes up while the click is still
    // running.
    session.Boxes.Answer(idYes);
    button->click();
    ASSERT_EQ(offered.size(), 10);
    EXPECT_FALSE(offered[0].Wybrany);
    // Maska carries the events other than the one being edited. Entry 1 keeps its 16; entry 2 had
    // only mask 1, the event of this list, so it is offered with 0 and is marked through Wybrany
    // instead.
    EXPECT_EQ(offered[0].Maska, 16);
    EXPECT_TRUE(offered[1].Wybrany);
    EXPECT_EQ(offered[1].Opis, "Jan");
    EXPECT_EQ(offered[1].Maska, 0);
    EXPECT_EQ(Edit("edSBNumA1")->text(), "501, 600");
    EXPECT_EQ(Edit("edSBNumP1")->text(), "501"); // rebuilt with the new number
    // The restore bit stays and the alarm bit is added: 16 + 1 = 0x11.
    EXPECT_EQ(f.PhoneBook[0].Mask, 0x11);
    EXPECT_TRUE(f.PhoneBook[0].NumberChanged);
    EXPECT_TRUE(f.PhoneBook[0].EventsChanged);
    EXPECT_TRUE(f.Modified);
    // An accepted change withdraws the valid state, which the saving test below regains with
    // Walk().
    EXPECT_FALSE(f.ConfigValid);
}

TEST_F(QX652Editor, SavedFilesCarryTheHeaderThirtyPhoneLinesAndTheCodeLast) {
    TFDevice& f = Form();
    // Walk() leaves the configuration valid, and that is what the first line of the saved file,
    // "Valid=1", records.
    Walk();
    ASSERT_TRUE(f.ConfigValid);
    ASSERT_TRUE(f.SaveConfig(Path("s.CEN"), true, 0));
    const QStringList lines = FileLines(Path("s.CEN"));
    ASSERT_GT(lines.size(), 10);
    EXPECT_EQ(lines.mid(0, 5),
              (QStringList{"Valid=1", "Application=Tolvern2009", "ConfigID=" + f.edConfigID->text(),
                           "CfgVersion=1", "Device=34"}));
    // Ten entries with three keys each. Unused entries are written too, with mask 0 and an empty
    // description, as the next lines check.
    EXPECT_EQ(lines.filter(QRegularExpression("^(cmSBOpis|edStacja|edSBNazwa)\\d+=")).size(), 30);
    EXPECT_TRUE(lines.contains("cmSBOpis10=0"));
    EXPECT_TRUE(lines.contains("edStacja1=+48"));
    EXPECT_TRUE(lines.contains("edSBNazwa10="));
    EXPECT_EQ(lines.last(), "CACode=D4B8");

    // A mask that is no number opens and saves as 0.
    const QString bad = WriteFile("abc.CEN", {"cmSBOpis2=abc"});
    ASSERT_TRUE(f.OpenConfig(bad, 0));
    ASSERT_TRUE(f.SaveConfig(Path("abc2.CEN"), true, 0));
    EXPECT_TRUE(FileLines(Path("abc2.CEN")).contains("cmSBOpis2=0"));
}

// After each refused file both the current file name and an unsaved edit must be as before, so a
// file has to be judged before anything of it reaches the form.
TEST_F(QX652Editor, RefusedFilesKeepTheConfigurationAndTheName) {
    TFDevice& f = Form();
    Walk();
    ASSERT_TRUE(f.SaveConfig(Path("keep.CEN"), true, 0));
    f.SetFileName(Path("keep.CEN"), QString(), false);
    // Differs from what was just saved, so a form reset or reloaded by a refused file would show.
    Edit("edKonto")->setText("777");
    const struct {
        const char* Name;
        QStringList Lines;
        QString Message;
    } cases[] = {
        {"v2.CEN",
         {"Application=Tolvern2009", "CfgVersion=2", "Device=34"},
         U("Niewłaściwa wersja pliku")},
        {"d27.CEN",
         {"Application=Tolvern2009", "CfgVersion=1", "Device=27"},
         U("Błędny typ urządzenia")},
        {"d35.CEN",
         {"Application=Tolvern2009", "CfgVersion=1", "Device=35"},
         U("Błędny typ urządzenia")},
    };
    for (const auto& c : cases) {
        badfiles::ExpectRefusedFile(f, session.Boxes, Path(c.Name), c.Lines, c.Message);
        EXPECT_EQ(f.FileName, Path("keep.CEN"));
        EXPECT_EQ(Edit("edKonto")->text(), "777");
    }
}

TEST_F(QX652Editor, GetAllReadsSeventeenBlocks) {
    // The length byte is a string of its own because in "\x044321" the digits would all be taken
    // into the hex escape.
    session.Device.WriteMemory(0x02BA, std::string("\x04") + "4321");
    session.Device.WriteMemory(0x0004, "+2026122610203040506");
    TFDevice& f = Form();
    // A read request ends in address and length. The first block is 0xC8 = 200 bytes from 0x0018;
    // sixteen such steps lead to 0x0C98, where the seventeenth reads the last 0x1D = 29 bytes.
    ExpectGetAll(17, "01D4B80018C8", "01D4B80C981D", "4321", "+2026122610203040506");
    EXPECT_FALSE(f.Modified);
    // After Get all: Connect off, Disconnect on.
    EXPECT_FALSE(f.acConnect->isEnabled());
    EXPECT_TRUE(f.acDisconnect->isEnabled());
}

TEST_F(QX652Editor, SendAllMarksTheDeviceWritesSixteenBlocksAndResumesAfterAFailure) {
    TFDevice& f = Form();
    f.ConnectDirect(TRANSPORT_LOCAL, false);
    ASSERT_TRUE(f.Connected);
    Walk();
    // Blocks of 200 bytes from 0x0018 put the sixteenth at 0x0018 + 15 * 200 = 0x0BD0. It carries
    // the remaining 170 bytes and ends at 0x0C7A, the length of the encoded image.
    ExpectSendAll(16, "00D4B80BD0", 170, 17, 0x0C7A);
    // The "?" written to 0x0004 at the start must have been replaced by the 20 characters of the
    // configuration's identifier once everything is sent.
    EXPECT_EQ(session.Device.ReadMemory(0x0004, 20), f.edConfigID->text().toStdString());

    // The fifth block is answered with an error; Yes resumes there without the clock.
    ExpectSendResumesAtTheFailedBlock("00D4B800043F", "00D4B80338");

    // A key that is no hex text stops the send before the "?", naming it.
    Edit("edCipherKey")->setText("XYZ");
    // Emptied so that the checks below see only what this attempt sends and shows.
    session.Device.ClearRecord();
    session.Boxes.shown.clear();
    EXPECT_FALSE(f.SendAll());
    EXPECT_TRUE(session.Device.Requests().empty());
    ASSERT_EQ(session.Boxes.Texts().size(), 1);
    EXPECT_TRUE(session.Boxes.Texts()[0].contains("edCipherKey"));
}

TEST_F(QX652Editor, SupervisionOfALocalLinkFillsTheSevenPanels) {
    session.Device.WriteMemory(0x0004, "+2026122610203040506");
    // The text is cut by position: 1F is 31 for the signal, then come 15 characters of IP address
    // and 15 digits of IMEI, and 125 is shown as 12,5.
    session.Device.SetStatus("1F1F192.168.001.010356938035643809125011001101");
    TFDevice& f = Form();
    f.ConnectDirect(TRANSPORT_LOCAL, false);
    ASSERT_TRUE(f.Connected);
    EXPECT_TRUE(f.Timer->isActive());
    session.Device.ClearRecord();
    // The tick is called directly, so the test does not wait for the timer interval.
    f.TimerTimer();
    ASSERT_GE(session.Device.Requests().size(), 2u);
    // Each tick first reads the 20 (0x14) characters of the identifier at 0x0004 and only then
    // asks for the status.
    EXPECT_EQ(session.Device.Requests()[0], "01D4B8000414");
    EXPECT_EQ(session.Device.Requests()[1].substr(0, 2), "0E");
    // Lets queued events run before the panels are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.StatusPanels[0]->text(), U("Sygnał GSM: 31/31"));
    EXPECT_EQ(f.StatusPanels[1]->text(), U("IP:192.168.001.010"));
    EXPECT_EQ(f.StatusPanels[2]->text(), U("IMEI: 356938035643809"));
    EXPECT_EQ(f.StatusPanels[4]->text(), U("Wyjścia: 01"));
    EXPECT_EQ(f.StatusPanels[5]->text(), U("Aku: 12,5"));
    EXPECT_EQ(f.StatusPanels[6]->text(), U("Połączenie lokalne"));

    // The transmission window shown: the tick only empties the panels.
    TransmitForm->show();
    session.Device.ClearRecord();
    f.TimerTimer();
    EXPECT_TRUE(session.Device.Requests().empty());
    EXPECT_EQ(f.StatusPanels[0]->text(), "");
    EXPECT_TRUE(f.Connected);
    TransmitForm->hide();

    // The identifier in the device now differs from the one the link was made with, and the next
    // tick must break the link.
    session.Device.WriteMemory(0x0004, "+2026122699999999999");
    ExpectLinkBrokenAtTick();
}

TEST_F(QX652Editor, SunOnTheCommandLineShowsTheExtendedReportAndF1OpensTheHelp) {
    const QString file = WriteFile("sun.CEN", {"cbSN=1"});
    Form({"/sun", file});
    EXPECT_FALSE(Box("cbSN")->isHidden());
    EXPECT_TRUE(Box("cbSN")->isChecked());
    // A second form with the same file but without the switch: the row is hidden again, and the
    // cbSN=1 of the file does not check it.
    TFDevice& g = Form({file});
    EXPECT_TRUE(Box("cbSN")->isHidden());
    EXPECT_FALSE(Box("cbSN")->isChecked());

    bool shown = false;
    WhenModal<THintWnd>([&shown](THintWnd* w) {
        shown = true;
        w->reject();
    });
    // The hint window is modal, so its handler is set up first and closes it; otherwise the call
    // would not return.
    g.Hooks.Help();
    EXPECT_TRUE(shown);
}

TEST_F(QX652Editor, TheFactoryCodeAndKeyComeFromTheSettingsFile) {
    SettingsFile().WriteString("QX-652", "FactoryAccessCode", "7A7A");
    SettingsFile().WriteString("QX-652", "FactoryCipherKey", "00112233445566778899AABBCCDDEEFF");
    // The settings are read here, so they must be written before this call, and the form built
    // after it to start from the new values.
    InitQX652Defs();
    EXPECT_EQ(GetValueStr(FactoryValues, "CACode", ""), "7A7A");
    Form();
    EXPECT_EQ(Edit("edKodDostepu")->text(), "7A7A");
    EXPECT_EQ(Edit("edCipherKey")->text(), "00112233445566778899AABBCCDDEEFF");
}

// A network link is never supervised, whatever the library's description says, and shows no
// status when it is made.
TEST(QX652EditorNetwork, OnlyLocalLinksAreSupervised) {
    // Set before the session and the form exist, so that it is in place when the link is made.
    setenv("TESTNET_FLAGS", "0x0A", 1);
    {
        TStandaloneSession session(TStandaloneModel::QX652, true);
        session.Device.SetAccessCode("D4B8");
        session.Device.SetStatus("1F1F192.168.001.010356938035643809125011001101");
        InitQX652Defs();
        // Declared after the session and therefore destroyed before it, so the simulated device
        // outlives the form.
        TFDevice form({});
        form.RunCommandLine();
        form.SelectPage(form.tsFinish);
        ASSERT_TRUE(form.acNetConnect->isEnabled());
        form.ConnectDirect(TRANSPORT_NETWORK, false);
        ASSERT_TRUE(form.Connected);
        EXPECT_FALSE(form.Timer->isActive());
        // The device has a full status ready, so the empty panel shows that it was not asked for
        // or not shown.
        EXPECT_EQ(form.StatusPanels[0]->text(), "");
        form.Disconnect();
        form.Modified = false;
    }
    // Removed only after the block has destroyed the form and the session; left set, it would
    // carry over to later tests in the same process.
    unsetenv("TESTNET_FLAGS");
}

} // namespace
