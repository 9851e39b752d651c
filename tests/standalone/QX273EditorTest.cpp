// The QX273 definitions and editor end to end: the factory image, the memory map of each
// firmware, Get all and Send all through Memwire4 against the simulated QX273 on a
// pseudo-terminal, the code change, the firmware check before programming, supervision and
// files with the firmware controls' visibility.
#include "CutLinks.h"
#include "EditorFixture.h"
#include "StandaloneBadFiles.h"
#include "StandaloneFixture.h"
#include "foundation/CommonTools.h"
#include "foundation/ConfigFiles.h"
#include "foundation/ConnWizard.h"
#include "foundation/FileDialogs.h"
#include "foundation/FoundationOptions.h"
#include "foundation/MAFTools.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "platform/RadioGroup.h"
#include "standalone/qx273/QX273Defs.h"
#include "standalone/qx273/QX273Form.h"

#include "../dialogs/ModalScript.h"
#include "foundation/FCode.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Copies by length, so zero bytes inside the range are kept. The range is not checked: Address +
// Count must stay within Image.
std::string Bytes(const std::vector<uint8_t>& Image, int Address, int Count) {
    return std::string(reinterpret_cast<const char*>(Image.data()) + Address,
                       static_cast<size_t>(Count));
}

TEST(QX273Defs, CountsTheFactoryImageAndTheMaps) {
    InitQX273Defs();
    EXPECT_EQ(DataRecs.size(), 218u);
    EXPECT_EQ(FactoryValues.size(), 148);
    EXPECT_EQ(DefaultValues.size(), 19);
    EXPECT_EQ(DeviceRecord.DeviceCode, 23);
    // This is also where map B keeps its access code, so the field lies outside map B; in map C,
    // whose code starts at 0x14DA, it lies inside.
    EXPECT_EQ(FindDataRec(DataRecs, "edNrTech")->Address, 0x14C6);
    // The names are 20 bytes apart: the 36th starts at 0x11F6 + 700 = 0x14B2 and its 20 bytes end
    // right where edNrTech begins, at 0x14C6.
    EXPECT_EQ(FindDataRec(DataRecs, "edSBNazwa36")->Address, 0x11F6 + 35 * 20);
    std::vector<uint8_t> image(ImageSize, 0);
    EncodeImage(DataRecs, FactoryValues, image.data());
    EXPECT_EQ(Bytes(image, 0x0000, 8), std::string(8, '\x40'));
    EXPECT_EQ(Bytes(image, 0x0008, 8), std::string(8, '\0'));
    EXPECT_EQ(image[0x0037], 0x01);
    EXPECT_EQ(image[0x04EF], 0x02);
    // The first byte is the length, 7 for "ALARM 1". The literal is split because "\x07A" would be
    // read as one longer hex escape, A being a hex digit.
    EXPECT_EQ(Bytes(image, 0x0746, 8), "\x07"
                                       "ALARM 1");
    EXPECT_EQ(Bytes(image, 0x0522, 5), std::string(5, '\0'));

    const struct {
        const char* Firmware;
        TQX273Map Map;
        int Code;
    } maps[] = {{"0205", TQX273Map::A, 0x1156}, {"0206", TQX273Map::B, 0x14C6},
                {"0207", TQX273Map::B, 0x14C6}, {"0208", TQX273Map::C, 0x14DA},
                {"0209", TQX273Map::C, 0x14DA}, {"020B", TQX273Map::C, 0x14DA}};
    for (const auto& m : maps) {
        EXPECT_EQ(QX273MapOf(m.Firmware), m.Map) << m.Firmware;
        const RMemoryMap map = QX273MemoryMap(m.Map);
        EXPECT_EQ(map.AccessCodeAddress, m.Code) << m.Firmware;
        // The configuration ends one byte below the access code, so a transfer bounded by
        // LastAddress cannot reach the code.
        EXPECT_EQ(map.LastAddress, m.Code - 1) << m.Firmware;
        EXPECT_EQ(map.ConfigIdLength, 0);
    }
    // The first two characters of the reported version are dropped; the four that remain choose
    // the map, as "0208" chooses map C.
    EXPECT_EQ(QX273Firmware("02020B"), "020B");
}

// The editor beside the simulated QX273 (firmware Version).
class QX273Editor : public TEditorFixture<TFDevice> {
protected:
    // The base constructor has already made the session for this model when the QX273 definitions
    // are set up; the editor comes later, with Form().
    QX273Editor() : TEditorFixture(TStandaloneModel::QX273) {
        InitQX273Defs();
        FoundationOptions.AddValueSetsValue = true; // as the program's start-up sets it
        MemoryMap.EventDescFunc = nullptr;
    }
    ~QX273Editor() override {
        // The base destructor also resets the form, but it runs after this body. Doing it here
        // destroys the editor while FoundationOptions still hold the values it ran with.
        form.reset();
        FoundationOptions = TFoundationOptions{};
    }
    // Each call replaces the editor of the call before, so a reference kept from an earlier call
    // dangles. The new editor is built before the old one is destroyed.
    TFDevice& Form() { return Start(std::make_unique<TFDevice>(QStringList{})); }
    // Connected to a device of firmware Version, whose access code is at the map's address.
    void ConnectTo(const char* Version) {
        // For "010208" the firmware is "0208", its map C and the code address 0x14DA.
        const RMemoryMap map = QX273MemoryMap(QX273MapOf(QX273Firmware(Version)));
        session.Device.SetVersion(23, Version);
        // The simulator keeps the code where the first map has it: the first description.
        if (map.AccessCodeAddress != 0x1156)
            session.Device.WriteMemory(0x1156, std::string(4, '\0'));
        // The address is moved before the code is set, so that the code belongs to the new place.
        // Form() must have been called by now, because the connection is made through form.
        session.Device.SetAccessCodeAddress(map.AccessCodeAddress);
        session.Device.SetAccessCode("D4B8");
        form->ConnectDirect(TRANSPORT_LOCAL, false);
        // A failed ASSERT leaves just this helper; the calling test goes on, with an editor that
        // is not connected.
        ASSERT_TRUE(form->Connected) << Version;
    }
    // The mandatory fields of the GPRS parameters filled, then to the last page.
    void Walk() {
        // These overwrite what a test put into the same fields before, edKonto among them; other
        // fields keep their values.
        const std::pair<const char*, const char*> mandatory[] = {{"edPIN", "1234"},
                                                                 {"edKonto", "12345"},
                                                                 {"edRemoteIP1", "10.0.0.1"},
                                                                 {"edNazwaAPN1", "apn"}};
        for (const auto& m : mandatory)
            Edit(m.first)->setText(m.second);
        // The bound of 10 steps keeps a page that refuses to be left from hanging the test. The
        // loop then ends short of tsFinish without a failure of its own.
        for (int i = 0; i < 10 && form->PageControl->currentWidget() != form->tsFinish; ++i)
            form->bbForwardClick();
    }
    // isHidden() tells whether the control itself was hidden, while isVisible() would also need
    // all its ancestors on the screen.
    bool Shown(const char* Name) const { return !form->Ctl(Name)->isHidden(); }
    // The check box is hidden through the panel around it, so the parent is asked.
    bool MsisdnShown() const { return !form->Ctl("cbMSISDN")->parentWidget()->isHidden(); }
};

TEST_F(QX273Editor, EveryRowHasItsControlAndNoIdentifierShows) {
    TFDevice& f = Form();
    ExpectEveryRowHasItsControl();
    EXPECT_NE(f.Ctl("V6"), nullptr);
    EXPECT_TRUE(f.edConfigID->isHidden());
    EXPECT_FALSE(Shown("cbRoaming"));
    EXPECT_FALSE(MsisdnShown());
    // The factory's code of an input without a reaction is not shown.
    EXPECT_EQ(GetValueStr(FactoryValues, "edSBLongWeA3", ""), "ALARM 3");
    EXPECT_EQ(Edit("edSBLongWeA3")->text(), "");
    EXPECT_EQ(f.FillConnectionParams().Flags & 0x10, 0x10);
}

TEST_F(QX273Editor, GetAllReadsTheMapOfTheFirmware) {
    // A read request is "01", the code, the address and the length, both in hex. Map A has 0x1156
    // = 4438 bytes: 100 blocks of 44 and a last one of 38 at 4400, hence 101 reads ending in
    // "1130" "26". Map B has 5318 bytes, 121 reads, the last also 38 long. Map C has 5338 bytes,
    // 122 reads, with 14 bytes (0x0E) left at 0x14CC.
    const struct {
        const char* Version;
        size_t Reads;
        const char* Last;
        bool Roaming, Msisdn;
    } cases[] = {{"010205", 101, "01D4B8113026", false, false},
                 {"010206", 121, "01D4B814A026", true, false},
                 {"010208", 122, "01D4B814CC0E", true, true},
                 {"02020B", 122, "01D4B814CC0E", true, true}};
    for (const auto& c : cases) {
        TFDevice& f = Form();
        ConnectTo(c.Version);
        session.Device.ClearRecord();
        ASSERT_TRUE(f.GetAllAction()) << c.Version;
        const auto reads = session.RequestsOf("01");
        ASSERT_EQ(reads.size(), c.Reads) << c.Version;
        EXPECT_EQ(reads.front(), "01D4B800002C");
        EXPECT_EQ(reads.back(), c.Last);
        EXPECT_TRUE(session.RequestsOf("0E").empty());
        EXPECT_EQ(Shown("cbRoaming"), c.Roaming) << c.Version;
        EXPECT_EQ(MsisdnShown(), c.Msisdn) << c.Version;
        // The first description starts at 0x1156. Map A stops reading just below it, and for the
        // other maps ConnectTo has zeroed the code kept there, so "D4B8" must not turn up as a
        // description.
        EXPECT_EQ(Edit("edWeOpis1")->text(), "");
        EXPECT_FALSE(f.Modified);
        f.Disconnect();
    }
}

TEST_F(QX273Editor, SendAllOfMapCWritesTheBlocksWithoutAnIdentifier) {
    TFDevice& f = Form();
    ConnectTo("010208");
    // This field is the last one in map C, so its text decides where the final block ends.
    Edit("edNrTech")->setText("+48600100200");
    Walk();
    session.Device.ClearRecord();
    ASSERT_TRUE(f.SendAll());
    const auto requests = session.Device.Requests();
    // At least 124 requests: "07", the clock and 122 blocks.
    ASSERT_GE(requests.size(), 124u);
    EXPECT_EQ(requests[0], "07");
    EXPECT_EQ(requests[1].substr(0, 6), "09D4B8");
    // Six characters of command and code, then twelve hex digits, which are six bytes of time.
    EXPECT_EQ(requests[1].size(), 18u);
    const auto sets = session.RequestsOf("00D4B8");
    ASSERT_EQ(sets.size(), 122u);
    EXPECT_EQ(sets.front().substr(0, 10), "00D4B80000");
    EXPECT_EQ(sets.back().substr(0, 10), "00D4B814CC");
    // The last block carries 7 bytes, not the 14 a read of the map ends with: the 12 characters of
    // the number and one byte more, from 0x14C6, end at 0x14D3, which is 0x14CC + 7.
    EXPECT_EQ(sets.back().size(), 10u + 2 * 7);
    std::vector<uint8_t> image(ImageSize, 0);
    QStringList list;
    f.BuildConfigList(list, 0);
    EncodeImage(DataRecs, list, image.data());
    EXPECT_EQ(session.Device.ReadMemory(0, 0x14D3), Bytes(image, 0, 0x14D3));
    // The access code lies past the last byte sent and has to survive the send.
    EXPECT_EQ(session.Device.ReadMemory(0x14DA, 4), "D4B8");

    // A failed block and Yes: the send resumes there, without the clock.
    session.Device.ClearRecord();
    // Four blocks have gone through when the fault is set, so the fifth one fails.
    session.AtProgress(4, [this] { session.Device.InjectFault(sim::TSimFault::OutOfRange); });
    session.Boxes.Answer(idYes);
    ASSERT_TRUE(f.SendAll());
    EXPECT_TRUE(session.Boxes.Texts().contains(
        U("Nie wszystkie dane zostały poprawnie przesłane do centralki.\rPowtórzyć transmisję?")));
    const auto again = session.Device.Requests();
    size_t at = 0;
    // The search skips the "07" that opens the first attempt and keeps the last one found, which
    // opens the repeat. With no identifier written, "07" is the landmark to look for.
    for (size_t i = 1; i < again.size(); ++i)
        if (again[i] == "07") at = i;
    ASSERT_GT(at, 0u);
    EXPECT_EQ(again[at + 1].substr(0, 10), "00D4B800B0"); // the fifth block, 4 * 44
    // The record covers both attempts, so a single "09" means that the repeat did not set the
    // clock again.
    EXPECT_EQ(session.RequestsOf("09").size(), 1u);
}

// Map A ends where the access code lies: the descriptions past it are never sent.
TEST_F(QX273Editor, SendAllOfMapAStopsBeforeTheAccessCode) {
    TFDevice& f = Form();
    ConnectTo("010205");
    // This text belongs at 0x1156, where map A has the access code. Were it sent, it would
    // overwrite the code checked at the end.
    Edit("edWeOpis1")->setText("Drzwi");
    Walk();
    session.Device.ClearRecord();
    ASSERT_TRUE(f.SendAll());
    const auto sets = session.RequestsOf("00D4B8");
    ASSERT_EQ(sets.size(), 101u);
    // Block 101 starts at 100 * 44 = 4400 = 0x1130, and the map leaves it 38 bytes, up to 0x1155.
    EXPECT_EQ(sets.back().substr(0, 10), "00D4B81130");
    EXPECT_EQ(session.Device.ReadMemory(0x1156, 4), "D4B8");
}

TEST_F(QX273Editor, TheCodeGoesToTheAddressOfTheMap) {
    // A write request is "00", the current code, the address and the data in hex: 31323334 is
    // "1234" in ASCII. The old code still authorises the change.
    const struct {
        const char* Version;
        const char* Request;
    } cases[] = {{"010208", "00D4B814DA31323334"}, {"010205", "00D4B8115631323334"}};
    for (const auto& c : cases) {
        TFDevice& f = Form();
        ConnectTo(c.Version);
        session.Device.ClearRecord();
        // The dialog's script is set up before the click that opens it, because a modal dialog
        // holds up the test until it closes.
        WhenModal<TDevCodeForm>([](TDevCodeForm* Code) {
            Code->edKod->setText("1234");
            Code->bbOK->click();
        });
        session.Boxes.Answer(idYes);
        f.bbChangeKodDostepuClick();
        ASSERT_EQ(session.RequestsOf("00").size(), 1u) << c.Version;
        EXPECT_EQ(session.RequestsOf("00")[0], c.Request);
        EXPECT_EQ(Edit("edKodDostepu")->text(), "1234");
        f.Disconnect();
        session.AccessCode = "1234";
    }
}

TEST_F(QX273Editor, RemoteAccessTheFirmwareLacksIsSwitchedOffBeforeProgramming) {
    // OK switches the client access to item 0 and sends, Cancel sends nothing and leaves item 1,
    // and firmware "020B" sends item 1 without a question.
    const struct {
        const char* Version;
        int Answer;
        bool Asked, Sent;
        int ClientItem;
    } cases[] = {{"010208", idOk, true, true, 0},
                 {"010208", idCancel, true, false, 1},
                 {"02020B", idOk, false, true, 1}};
    for (const auto& c : cases) {
        TFDevice& f = Form();
        ConnectTo(c.Version);
        qobject_cast<TRadioGroup*>(f.Ctl("rbAccessCln"))->SetItemIndex(1);
        Walk();
        ASSERT_TRUE(f.ConfigValid);
        DialogFile = Path("before.CEN");
        session.Device.ClearRecord();
        session.Boxes.shown.clear();
        // An answer is prepared just where the question is expected.
        if (c.Asked) session.Boxes.Answer(c.Answer);
        f.acSendAllExecute();
        const QString warning = U("Funkcjonalność dostępu zdalnego przez APN publiczny dla tej "
                                  "wersji firmware nie jest dostępna i zostanie zdeaktywowana.");
        EXPECT_EQ(session.Boxes.Texts().contains(warning), c.Asked) << c.Version;
        EXPECT_EQ(!session.RequestsOf("00D4B8").empty(), c.Sent) << c.Version;
        EXPECT_EQ(qobject_cast<TRadioGroup*>(f.Ctl("rbAccessCln"))->ItemIndex(), c.ClientItem);
        EXPECT_TRUE(f.ConfigValid) << c.Version;
        if (c.Sent) {
            // The item index is in the upper four bits of this byte, so item 1 gives 0x1n >> 4 =
            // 1. The cast to uint8_t keeps a byte of 0x80 or more from shifting as a negative
            // number. Without a send the device's byte says nothing about the editor, so it is not
            // checked.
            EXPECT_EQ(uint8_t(session.Device.ReadMemory(0x0037, 1)[0]) >> 4, c.ClientItem);
        }
        f.Disconnect();
    }
}

TEST_F(QX273Editor, SupervisionAsksTheVersionOfALocalLink) {
    TFDevice& f = Form();
    ConnectTo("010208");
    EXPECT_TRUE(f.Timer->isActive());
    session.Device.ClearRecord();
    f.TimerTimer();
    // A tick costs one request and reads no configuration.
    EXPECT_EQ(session.Device.Requests(), std::vector<std::string>{"07"});
    EXPECT_TRUE(f.Connected);
    // Only the device type changes, to the code of the QX652; the version stays the same, so the
    // type alone must end the link.
    session.Device.SetVersion(34, "010208");
    ExpectLinkBrokenAtTick();
}

TEST_F(QX273Editor, FilesKeepTheFirmwareControlsAndRefuseOtherDevices) {
    TFDevice& f = Form();
    ConnectTo("010208");
    f.Disconnect();
    // The mandatory fields are filled after the link is gone; the controls shown for firmware
    // "0208" have to stay shown until the file is saved.
    Walk();
    ASSERT_TRUE(f.SaveConfig(Path("c.CEN"), true, 0));
    const QStringList lines = FileLines(Path("c.CEN"));
    EXPECT_EQ(lines.mid(0, 4),
              (QStringList{"Valid=1", "Application=Tolvern2009", "CfgVersion=1", "Device=23"}));
    // Three fields for each of 36 phone book entries make 108 lines.
    EXPECT_EQ(lines.filter(QRegularExpression("^(cmSBOpis|edStacja|edSBNazwa)\\d+=")).size(), 108);
    EXPECT_TRUE(lines.contains("cbRoaming.Visible=1"));
    EXPECT_TRUE(lines.contains("paMSISDN.Visible=1"));

    // Opened after a restart (map A, nothing connected): both shown; New hides both.
    InitQX273Defs();
    // The first editor is destroyed here, so f must not be used from this line on.
    TFDevice& g = Form();
    EXPECT_FALSE(Shown("cbRoaming"));
    ASSERT_TRUE(g.OpenConfig(Path("c.CEN"), 0));
    EXPECT_TRUE(Shown("cbRoaming"));
    EXPECT_TRUE(MsisdnShown());
    // Opening the file restores which controls show, but does not move the memory map, which is
    // still map A.
    EXPECT_EQ(MemoryMap.AccessCodeAddress, 0x1156);
    ASSERT_TRUE(g.NewConfiguration(0, g.tsMode));
    EXPECT_FALSE(Shown("cbRoaming"));
    EXPECT_FALSE(MsisdnShown());

    // An emptied alarm code stays empty.
    ASSERT_TRUE(g.OpenConfig(Path("c.CEN"), 0));
    Edit("edSBLongWeA1")->setText("");
    ASSERT_TRUE(g.SaveConfig(Path("e.CEN"), true, 0));
    ASSERT_TRUE(g.OpenConfig(Path("e.CEN"), 0));
    // The factory value "ALARM 1" must not come back in place of a text the user has emptied.
    EXPECT_EQ(Edit("edSBLongWeA1")->text(), "");

    const struct {
        const char* Name;
        const char* Key;
        const char* Value;
        QString Message;
    } refused[] = {{"d34.CEN", "Device", "34", U("Błędny typ urządzenia")},
                   {"v2.CEN", "CfgVersion", "2", U("Niewłaściwa wersja pliku")}};
    for (const auto& r : refused) {
        // Each bad file is the good one with a single key changed, so that key alone can bring up
        // the message.
        QStringList other = lines;
        SetValueStr(other, r.Key, r.Value);
        badfiles::ExpectRefusedFile(g, session.Boxes, Path(r.Name), other, r.Message);
    }
}

// No identifier marks the device: a cut send leaves the blocks after the cut unwritten.
TEST_F(QX273Editor, ASendCutAmongTheBlocksLeavesTheRestUnwrittenAndItsRepeatCompletesIt) {
    for (const bool again : {false, true}) {
        TFDevice& f = Form();
        ConnectTo("010208");
        Walk();
        // Progress 60 is about half of the 122 blocks. The helper fills the device with a filler
        // byte first, at most up to LastAddress, so both passes start alike and the access code
        // above it stays in place.
        cutlinks::ExpectCutSend(session, f, 60, again);
        f.Disconnect();
    }
}

TEST_F(QX273Editor, AReadCutMidwayChangesNothingInTheEditor) {
    TFDevice& f = Form();
    ConnectTo("010208");
    Edit("edKonto")->setText("999");
    // The change handler is called by hand after setText() so that the editor counts as modified,
    // a state the cut read has to leave as it was.
    f.OnControlChange(Edit("edKonto"));
    cutlinks::ExpectCutRead(session, f, 60);
    // The device holds account 9876 during the cut read, so a value taken over from it would show
    // here.
    EXPECT_EQ(Edit("edKonto")->text(), "999");
    // Nothing was read: a file opened next shows the firmware controls it was saved with.
    ASSERT_TRUE(Shown("cbRoaming"));
    ASSERT_TRUE(f.SaveConfig(Path("r.CEN"), false, 0));
    QStringList lines = FileLines(Path("r.CEN"));
    SetValueStr(lines, "cbRoaming.Visible", "0");
    ASSERT_TRUE(SaveConfigFile(Path("r.CEN"), lines));
    ASSERT_TRUE(f.OpenConfig(Path("r.CEN"), 0));
    EXPECT_FALSE(Shown("cbRoaming"));
    f.Disconnect();
}

TEST_F(QX273Editor, BadFilesAreRefusedOrLoadedWithValuesOfTheirFields) {
    TFDevice& f = Form();
    Walk();
    badfiles::RunStandaloneBadFiles(f, session, 22);
}

// A remote connection reads the whole configuration: over a modified editor only when the
// user gives the changes up.
TEST(QX273EditorNetwork, ARemoteConnectionAsksBeforeReadingOverChanges) {
    for (const int answer : {idNo, idYes}) {
        // Each pass has its own session, made for a remote link. The form is declared after it and
        // is therefore destroyed first, while the session still exists.
        TStandaloneSession session(TStandaloneModel::QX273, true);
        session.Device.SetAccessCode("D4B8");
        session.Device.SetVersion(23, "010208");
        InitQX273Defs();
        TFDevice form({});
        form.RunCommandLine();
        qobject_cast<QLineEdit*>(form.Ctl("edKonto"))->setText("777");
        form.OnControlChange(form.Ctl("edKonto"));
        ASSERT_TRUE(form.Modified);
        WhenModal<TConnWizardForm>([](TConnWizardForm* w) {
            // Up to six clicks bring the wizard to its last page, and the click after the loop
            // finishes it. The bound keeps a page that will not advance from looping for ever.
            for (int i = 0; i < 6 && w->ActivePage() != w->wpFinish; ++i)
                w->bbNext->click();
            w->bbNext->click();
        });
        session.Boxes.Answer(answer);
        session.Device.ClearRecord();
        form.ConnectWithWizard(true);
        // The link stands whichever answer is given: No skips the read, it does not refuse the
        // connection.
        ASSERT_TRUE(form.Connected) << answer;
        EXPECT_TRUE(session.Boxes.Texts().contains(
            U("Dane zostały zmienione.\rCzy chcesz porzucić zmiany?")));
        // Unlike a local link, a remote one is not supervised by the timer.
        EXPECT_FALSE(form.Timer->isActive());
        // With No there must be no read at all and "777" stays; with Yes the blocks are read and
        // the device's account replaces it.
        EXPECT_EQ(session.RequestsOf("01").empty(), answer == idNo) << answer;
        EXPECT_EQ(qobject_cast<QLineEdit*>(form.Ctl("edKonto"))->text() == "777", answer == idNo);
        form.Disconnect();
        form.Modified = false;
    }
}

} // namespace
