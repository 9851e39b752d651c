// The QX658 definitions and editor end to end: the QX652 editor with the QX658 switches and
// tables, against the simulated QX658; its connection wizard variant with the test network
// library.
#include "../dialogs/ModalScript.h"
#include "QX65xFixture.h"
#include "StandaloneBadFiles.h"
#include "foundation/ConnWizard.h"
#include "foundation/Folders.h"
#include "foundation/IniFile.h"
#include "foundation/MAFTrans.h"
#include "foundation/ProtTools.h"
#include "platform/RadioGroup.h"
#include "standalone/common/StandaloneMain.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>

#include <fstream>
#include <sstream>

namespace {

// Checks the QX658 tables, editor and wizard from key=value lines down to bytes sent and saved.
// Lines are encoded into a zero-filled memory image and compared at fixed addresses, while the
// fixture tests drive a live form and compare its controls and files with what the simulated
// device received. The tables are global, so InitQX658Defs has to run before they are read. The
// wizard tests change global options too and put them back at the end. This helper hands back
// through End the address just past the last encoded byte.
std::vector<uint8_t> EncodedImage(const TDataRecs& Recs, const QStringList& List, int* End) {
    std::vector<uint8_t> image(ImageSize, 0);
    *End = EncodeImage(Recs, List, image.data());
    return image;
}

TEST(QX658Defs, TheQX652TablesWithoutTheMainsReports) {
    InitQX658Defs();
    EXPECT_EQ(DataRecs.size(), 107u);
    EXPECT_EQ(FactoryValues.size(), 100);
    EXPECT_EQ(DefaultValues.size(), 12);
    EXPECT_EQ(DeviceRecord.DeviceCode, 27);
    EXPECT_EQ(CommOpRecs[7].AnsLen, 43);
    for (const char* key : {"edOpRaportu230", "edSBKodA230", "edSBKodP230", "edSBNumA230"}) {
        EXPECT_EQ(FindDataRec(DataRecs, key), nullptr) << key;
        EXPECT_EQ(GetValueStr(FactoryValues, key, "<none>"), "<none>") << key;
    }
    EXPECT_EQ(FindDataRec(DataRecs, "edSBNazwa10")->Address, 0x0B36);

    int end = 0;
    const std::vector<uint8_t> image = EncodedImage(DataRecs, FactoryValues, &end);
    // The last text sits at 0x0B36 and is empty, so it takes one length byte and the end is 0x0B36
    // + 1 = 0x0B37. The buffer starts as zeros, so the zero checked below proves a written length
    // only together with this end.
    EXPECT_EQ(end, 0x0B37);
    // A text is stored as a length byte and then its characters: 2, 'F', 'F'. The literal is split
    // because "\x02FF" would be read as one long hex escape.
    EXPECT_EQ(Bytes(image, 0x0347, 3), "\x02"
                                       "FF");
    // Nine characters follow the length byte, with 0x9C standing for the single-byte Windows-1250
    // "ś". The split keeps the 'c' of "cie" out of the hex escape.
    EXPECT_EQ(Bytes(image, 0x0A32, 10), "\x09Wej\x9C"
                                        "cie 1");
    EXPECT_EQ(image[0x0B36], 0);
    int end652 = 0;
    const std::vector<uint8_t> qx652 = EncodedImage(
        QX652DataRecs(), QX65xFactoryLines(QX652FactoryAccessCode, QX652FactoryCipherKey, true),
        &end652);
    // From 0x0018 up to but not including 0x0347 both devices must hold the same factory bytes, so
    // a change to a shared record that reaches one table and not the other shows up here.
    EXPECT_EQ(Bytes(image, 0x0018, 0x0347 - 0x0018), Bytes(qx652, 0x0018, 0x0347 - 0x0018));
}

class QX658Editor : public QX65xEditor {
protected:
    // The base constructor fills the QX658 tables and sets the foundation options before a test
    // can call Form(), which builds its controls from them.
    QX658Editor() : QX65xEditor(TStandaloneModel::QX658) {}
};

TEST_F(QX658Editor, GetAllReadsFifteenBlocksAndAnEmptyTextStaysEmpty) {
    TFDevice& f = Form();
    EXPECT_EQ(f.ReportLists().size(), 12);
    EXPECT_EQ(f.Ctl("cbA230"), nullptr);
    EXPECT_EQ(f.Ctl("edOpRaportu230"), nullptr);
    EXPECT_EQ(Edit("edWeOpis1")->text(), U("Wejście 1"));
    f.ConnectDirect(TRANSPORT_LOCAL, false);
    ASSERT_TRUE(f.Connected);
    // Connecting has already produced requests. Dropping them leaves the fifteen reads below to
    // GetAllAction alone.
    session.Device.ClearRecord();
    ASSERT_TRUE(f.GetAllAction());
    const auto reads = session.RequestsOf("01");
    ASSERT_EQ(reads.size(), 15u);
    // A read request is "01", the access code D4B8, the address and the byte count. Fourteen full
    // blocks of 0xC8 = 200 bytes from 0x0018 lead to 0x0018 + 2800 = 0x0B08, where the shorter
    // fifteenth begins.
    EXPECT_EQ(reads.front(), "01D4B80018C8");
    EXPECT_EQ(reads.back(), "01D4B80B0842");
    // The device's 0x0A32 is 00: an empty description, not the factory text.
    EXPECT_EQ(Edit("edWeOpis1")->text(), "");
    EXPECT_EQ(Edit("edSMSCenter")->text(), "");
}

TEST_F(QX658Editor, SendAllWritesFifteenBlocksTheLastOneShort) {
    TFDevice& f = Form();
    f.ConnectDirect(TRANSPORT_LOCAL, false);
    ASSERT_TRUE(f.Connected);
    Walk();
    // The last block starts at 0x0B08 and stops at the image's end: 0x0B37 - 0x0B08 = 47 bytes.
    // The progress bar counts blocks, so it ends at 15 as well.
    ExpectSendAll(15, "00D4B80B08", 47, 15, 0x0B37);
}

TEST_F(QX658Editor, FilesKeepValidatedAndRefuseOtherDevices) {
    TFDevice& f = Form();
    Walk();
    ASSERT_TRUE(f.SaveConfig(Path("v.CEN"), true, 0));
    const QStringList lines = FileLines(Path("v.CEN"));
    EXPECT_EQ(lines.mid(0, 5),
              (QStringList{"Validated=1", "Application=Tolvern2009",
                           "ConfigID=" + f.edConfigID->text(), "CfgVersion=1", "Device=27"}));
    EXPECT_TRUE(f.edConfigID->text().startsWith('+'));
    // The '=' straight after "Valid" keeps the expression from matching "Validated=1", which has
    // to be there.
    EXPECT_TRUE(lines.filter(QRegularExpression("^Valid=")).isEmpty());
    EXPECT_EQ(lines.last(), "CACode=D4B8");
    // The ID is copied out now because the next Form() call replaces the editor, after which f and
    // its controls may not be touched.
    const QString id = f.edConfigID->text();

    TFDevice& g = Form(); // f goes
    ASSERT_TRUE(g.OpenConfig(Path("v.CEN"), 0));
    EXPECT_TRUE(g.ConfigValid);
    EXPECT_EQ(g.edConfigID->text(), id);
    g.ConnectDirect(TRANSPORT_LOCAL, false);
    ASSERT_TRUE(g.Connected);
    EXPECT_TRUE(g.acSendAll->isEnabled());
    g.Disconnect();

    // "Valid" alone is no validity mark here.
    QStringList valid = lines;
    // This overwrites the "Validated=1" line, so the file carries the other mark and no Validated
    // line. It still opens, but ConfigValid stays false.
    valid[0] = "Valid=1";
    ASSERT_TRUE(SaveConfigFile(Path("valid.CEN"), valid));
    ASSERT_TRUE(g.OpenConfig(Path("valid.CEN"), 0));
    EXPECT_FALSE(g.ConfigValid);

    // Gives the editor a known name and caption to hold on to. A refused file must change neither,
    // which the loop checks after both refusals.
    g.SetFileName(Path("v.CEN"), QString(), false);
    const QString caption = g.windowTitle();
    const struct {
        const char* Name;
        const char* Header;
        QString Message;
    } cases[] = {{"qx652.CEN", "Device=34", U("Błędny typ urządzenia")},
                 {"v2.CEN", "CfgVersion=2", U("Niewłaściwa wersja pliku")}};
    for (const auto& c : cases) {
        QStringList other = lines;
        // The header is cut at its '=' into key and value, "Device=34" giving "Device" and "34".
        // Starting from a fresh copy of the good lines leaves one wrong header per file.
        SetValueStr(other, QString(c.Header).section('=', 0, 0), QString(c.Header).section('=', 1));
        badfiles::ExpectRefusedFile(g, session.Boxes, Path(c.Name), other, c.Message);
        EXPECT_EQ(g.FileName, Path("v.CEN"));
        EXPECT_EQ(g.windowTitle(), caption);
    }
}

TEST_F(QX658Editor, EmptiedTextsTabsAndUnshownMaskBitsSurviveTheFile) {
    // The last two keys belong to the mains reports, which the QX658 tables lack. The file must
    // open in spite of them, and they must be gone from the next save.
    const QString file =
        WriteFile("t.CEN", {"cmWeRR1=16", "edSBLongWeA1=A\tB", "cmSBOpis1=3072",
                            "edStacja1=600100200", "edOpRaportu230=7", "edSBKodA230=E2"});
    TFDevice& f = Form();
    ASSERT_TRUE(f.OpenConfig(file, 0));
    EXPECT_EQ(Edit("edSBLongWeA1")->text(), "A\tB");
    EXPECT_EQ(f.PhoneBook[0].Mask, 3072);
    // The mask 3072 is 0x0C00, bits 10 and 11. No report list of this editor uses those bits, so
    // the number appears in none of them, yet the mask has to be kept.
    for (const auto& l : f.ReportLists())
        EXPECT_EQ(Edit(l.Numbers)->text(), "") << l.Numbers.toStdString();
    Edit("edWeOpis1")->setText("");
    Walk();
    ASSERT_TRUE(f.SaveConfig(Path("t2.CEN"), true, 0));
    const QStringList saved = FileLines(Path("t2.CEN"));
    EXPECT_TRUE(saved.contains("cmSBOpis1=3072"));
    // An emptied text is saved as a key with nothing after the '='. Were the line left out, the
    // reopened form could not tell it from a text that still has its factory value.
    EXPECT_TRUE(saved.contains("edWeOpis1="));
    EXPECT_EQ(GetValueStr(saved, "edOpRaportu230", "<none>"), "<none>");
    EXPECT_EQ(GetValueStr(saved, "edSBKodA230", "<none>"), "<none>");
    ASSERT_TRUE(f.OpenConfig(Path("t2.CEN"), 0));
    EXPECT_EQ(Edit("edWeOpis1")->text(), "");

    f.ConnectDirect(TRANSPORT_LOCAL, false);
    ASSERT_TRUE(f.Connected);
    ASSERT_TRUE(f.SendAll());
    // 3072 = 0x0C00 goes to the device low byte first, as 00 0C. The explicit length 2 is needed
    // because the string begins with a zero byte, which would otherwise end it.
    EXPECT_EQ(session.Device.ReadMemory(0x001C, 2), std::string("\x00\x0C", 2));
}

TEST_F(QX658Editor, TheFortyThreeCharacterStatusFillsTheSevenPanels) {
    // The 43 characters match the answer length in the command table. Reading from the left, 1F1F
    // becomes 31/31 because the digits are hexadecimal, and the 125 after the address and the
    // fifteen-digit number becomes 12,5.
    session.Device.SetStatus("1F1F192.168.001.010356938035643809125011001");
    TFDevice& f = Form();
    f.ConnectDirect(TRANSPORT_LOCAL, false);
    ASSERT_TRUE(f.Connected);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.StatusPanels[0]->text(), U("Sygnał GSM: 31/31"));
    EXPECT_EQ(f.StatusPanels[5]->text(), U("Aku: 12,5"));
    EXPECT_EQ(f.StatusPanels[6]->text(), U("Połączenie lokalne"));
    // "Odczytaj stan" in the transmission window: no mains line.
    ASSERT_NE(TransmitForm, nullptr);
    TransmitForm->Button1Click();
    const QString log = TransmitForm->StatusLines().join('\n');
    // Finding the battery line first shows that the status was really logged, so the missing mains
    // line below cannot come from an empty log.
    EXPECT_TRUE(log.contains(U("Napięcie akumulatora: ")));
    EXPECT_FALSE(log.contains(U("Zasilanie główne")));
}

// The QX658 wizard: the transmitter's address asked for TCP too and always in the summary;
// UDP sets no flag bit.
TEST(QX658Wizard, TheRemoteAddressForTcpAndUdpWithoutFlagBits) {
    setenv("TESTNET_FLAGS", "0", 1);
    TStandaloneSession session(TStandaloneModel::QX658, true);
    ASSERT_FALSE(ProtLibraries.empty());
    bool network = false;
    // The wizard run needs a network library with at least one of the bits 5 to 7 set in its
    // ProtocolId. Checking this first makes a failed load stop here and not inside the dialog.
    for (const RProtLibraryInfoEx& l : ProtLibraries)
        network = network || (l.Info.Transport == TRANSPORT_NETWORK && (l.Info.ProtocolId & 0xE0));
    ASSERT_TRUE(network);
    ConnWizardOptions = TConnWizardOptions{};
    ConnWizardOptions.RemoteIPForTCP = true;
    SettingsFile().WriteString("Port", "RemoteIP", "10.0.0.5");
    for (const int tcp : {1, 0}) {
        SettingsFile().WriteInteger("Port", "TCP", tcp);
        QString code = "D4B8";
        int32_t id = 0;
        TConnectionParams params{};
        bool addressShown = false;
        QStringList summary;
        // The handler is set up before the wizard starts, because RunConnectionWizard does not
        // return until the dialog closes.
        WhenModal<TConnWizardForm>([&](TConnWizardForm* w) {
            // The count limits the clicks, so a wizard that never reaches the address page fails
            // the checks below and does not loop for ever.
            for (int i = 0; i < 5 && w->ActivePage() != w->wpIPParams; ++i)
                w->bbNext->click();
            // isVisibleTo asks whether the panel would show once its page does, so the answer does
            // not depend on the state of the windows around it.
            addressShown = w->paRIP->isVisibleTo(w->wpIPParams);
            w->bbNext->click();
            summary = w->Memo->toPlainText().split('\n');
            w->bbNext->click();
        });
        ASSERT_TRUE(RunConnectionWizard(code, id, params, true)) << tcp;
        EXPECT_TRUE(addressShown) << tcp;
        EXPECT_TRUE(summary.contains("Adres IP nadajnika: 10.0.0.5")) << tcp;
        // The mask leaves bits 0 and 1: TCP must give 1 and UDP must give 0. Other flag bits are
        // not looked at here.
        EXPECT_EQ(params.Flags & 0x03, tcp ? 0x01u : 0u) << tcp;
    }
    ConnWizardOptions = TConnWizardOptions{};
    unsetenv("TESTNET_FLAGS");
}

// The same through the QX658 editor with the options the program's start-up sets: Connect on
// a network link asks for the transmitter's address for TCP as for UDP, sums it up, and the
// library receives the record with flag bits 0 and 1 clear for UDP.
TEST(QX658Wizard, TheEditorConnectsThroughTheProgramsWizard) {
    for (const int tcp : {1, 0}) {
        SCOPED_TRACE(tcp);
        setenv("TESTNET_FLAGS", "0", 1);
        TStandaloneSession session(TStandaloneModel::QX658, true);
        session.Device.SetAccessCode("D4B8");
        // Unlike the test above, this one does not set RemoteIPForTCP itself, so the address shown
        // for TCP proves that the start-up options reach the wizard.
        InitStandaloneProgram(TStandaloneModel::QX658,
                              QString::fromStdString(session.Folder.path().string()));
        InitQX658Defs();
        const std::string received = (session.Folder / "params.txt").string();
        // The test library writes the record it receives into this file. The session is new in
        // each pass and so is its folder, which keeps the TCP record out of the UDP check.
        setenv("TESTNET_PARAMS", received.c_str(), 1);
        SettingsFile().WriteString("Port", "RemoteIP", "10.0.0.5");
        SettingsFile().WriteInteger("Port", "TCP", tcp);
        TFDevice form({}, QX658Switches());
        form.RunCommandLine();
        QString label;
        bool addressShown = false;
        QStringList summary;
        WhenModal<TConnWizardForm>([&](TConnWizardForm* w) {
            for (int i = 0; i < 5 && w->ActivePage() != w->wpIPParams; ++i)
                w->bbNext->click();
            label = w->laRIP->text();
            addressShown = w->paRIP->isVisibleTo(w->wpIPParams);
            w->bbNext->click();
            summary = w->Memo->toPlainText().split('\n');
            w->bbNext->click();
        });
        form.ConnectWithWizard(true);
        ASSERT_TRUE(form.Connected) << session.Boxes.Texts().join("|").toStdString();
        EXPECT_EQ(label, "Adres IP nadajnika:");
        EXPECT_TRUE(addressShown);
        EXPECT_TRUE(summary.contains("Adres IP nadajnika: 10.0.0.5"));
        std::ifstream in(received);
        std::stringstream lines;
        lines << in.rdbuf();
        EXPECT_NE(lines.str().find("Host=10.0.0.5\n"), std::string::npos) << lines.str();
        EXPECT_NE(lines.str().find(tcp ? "Flags=1\n" : "Flags=0\n"), std::string::npos)
            << lines.str();
        form.Disconnect();
        form.Modified = false;
    }
    ConnWizardOptions = TConnWizardOptions{};
    FoundationOptions = TFoundationOptions{};
}

} // namespace
