// The panel transmission window in-process: the Probe-P definitions built in, the panel
// protocol library of the run tree handed over by the protocol request, the simulated panel
// as COM1, an injected clock.
#include "devlib/PanelTrans.h"
#include "PanelSim.h"
#include "PanelWire.h"
#include "ProbeLibraryFixture.h"
#include "devices/QX2950k/QX2950kDefs.h"
#include "devices/QX2950k/QX2950kTrans.h"
#include "devlib/ATFTools.h"
#include "foundation/CommonTools.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "foundation/ProtIface3.h"
#include "foundation/TransShell.h"
#include "platform/SpinEdit.h"

#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>

#include <fstream>
#include <string>
#include <vector>

namespace {

using PanelTrans::TModTransmitForm;

// Takes ints so that values from 0x80 up need no cast where they are listed, and appends byte by
// byte so that zeros count: Bytes({7, 0}) is two bytes long, where a C string would end at the
// zero.
std::string Bytes(std::initializer_list<int> Values) {
    std::string s;
    for (const int v : Values)
        s += static_cast<char>(v);
    return s;
}

// The protocol request: the run tree's panel library, or nothing (the record left empty).
std::string LibraryFile;
// LibraryFile is read at each request, so a test takes the library away by clearing the string,
// without registering another handler.
void ProvideLibrary(void*, uint32_t, TProtocolLibRecord* Rec) {
    if (!LibraryFile.empty()) RebindProtLibrary(QString::fromStdString(LibraryFile), *Rec);
}

// 2025-02-03 09:05:07 as days since 1899-12-30.
double Moment() {
    // Milliseconds over 86400000 give days with the time of day as the fraction: 09:05:07 is 32707
    // of 86400 seconds, about 0.3786.
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    return static_cast<double>(epoch.msecsTo(QDateTime(QDate(2025, 2, 3), QTime(9, 5, 7)))) /
           86400000.0;
}

// Holds the process-wide hooks for the length of one test. The members are declared in the order
// they depend on each other: library comes first, because the INI file and the port link both live
// in its folder.
class PanelTransTest : public ::testing::Test {
public:
    // The INI file, the protocol handler and the clock are in place before a window exists, since
    // Window() builds it on the first call in the test body.
    PanelTransTest() {
        WriteIni({"[Port]", "Port=1", "[Probe-P]", "AccessCode=D4B8"});
        LibraryFile = (testsupport::DistDir() / "Program" / "Protocols" / "Tolvwire.so").string();
        SetProtocolHandler(ProvideLibrary, nullptr);
        TransmitClock().Now = Moment;
        // Pauses asked for through this clock return at once, so waiting costs the tests no real
        // time.
        TransmitClock().Sleep = [](int) {};
        // Stands in for showing a dialog, which would block the test. It notes the row count and
        // the first event while the list is still filled, then returns at once. It reads the
        // fixture's own window, so a test of events has to use Window().
        TransmitModalRunner() = [this](QDialog*) {
            EventRows = Window().taEvents->rowCount();
            if (EventRows > 0) FirstEvent = Window().taEvents->item(0)->text();
            return 0;
        };
        ClearChangedPackets();
        Sim.SetVersion(0xFC, 1, 2, 3);
        Sim.SetOperations(QX2950kDefs::CommOps.data(), QX2950kDefs::CommOps.size());
        // The number has to agree with Port=1 in the INI file written above, or the window would
        // open a port that no simulator answers.
        Sim.LinkAs(library.App.path(), 1);
        Sim.Start();
    }
    // The window goes first, while the simulator and the hooks it may use still stand. The hooks
    // outlive the fixture unless they are reset, and the modal runner holds this fixture's
    // address.
    ~PanelTransTest() override {
        window_.reset();
        Sim.Stop();
        SetProtocolHandler(nullptr, nullptr);
        ResetTransmitClock();
        TransmitModalRunner() = nullptr;
        ClearChangedPackets();
    }

    // Replaces the whole file, so a section left out of Lines is gone afterwards. Binary mode
    // keeps the written CR LF as it is, which the exact text compared through Ini() relies on.
    void WriteIni(const std::vector<std::string>& Lines) const {
        std::ofstream out(library.App / "TOLVERN.INI", std::ios::binary);
        for (const std::string& line : Lines)
            out << line << "\r\n";
    }
    std::string Ini() const {
        std::ifstream in(library.App / "TOLVERN.INI", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Built on the first call and kept for the rest of the test. Whatever the window should find
    // at its start, such as ChangedPackets, can therefore be set up before that call.
    TModTransmitForm& Window() {
        if (!window_)
            window_ =
                std::make_unique<TModTransmitForm>(QX2950kTrans::Device(), ATFTools::DataRecs);
        return *window_;
    }
    // Each request after its wake-up, as hex; the record is cleared.
    std::vector<std::string> Requests() {
        // The record is cleared after the copy, so a second call in the same test sees only the
        // later packets, and its index 0 is the first request since this call.
        std::vector<std::string> r;
        for (const std::string& q : Sim.Requests())
            r.push_back(Hex(q));
        Sim.ClearRecord();
        return r;
    }
    // The command byte of each request.
    std::vector<std::string> Commands() {
        // Use either this or Requests() for one action, not both: the first of them empties the
        // record for the other.
        const std::vector<std::string> c = CommandsOf(Sim.Requests());
        Sim.ClearRecord();
        return c;
    }

    TProbeLibraryStarted library;
    sim::TPanelSim Sim;
    ScriptedMessages boxes;
    // Stays at -1 until the modal runner has run, which tells "no dialog came up" from a dialog
    // with 0 rows.
    int EventRows = -1;
    QString FirstEvent;

private:
    std::unique_ptr<TModTransmitForm> window_;
};

// The request reads as length 06, the access code D4B8 in ASCII, command 9C and a checksum. The
// length counts the bytes after itself, and the checksum is the sum of all bytes before it modulo
// 256: 06+44+34+42+38+9C is 0x194, sent as 94.
TEST_F(PanelTransTest, TheToolsDialogReadsTheVersionAndWritesThePortAtOnce) {
    TModTransmitForm& w = Window(); // as FormCreate leaves it: no mode call
    EXPECT_TRUE(w.bbClose->isVisibleTo(&w));
    EXPECT_TRUE(w.bbGetVer->isVisibleTo(&w));
    EXPECT_TRUE(w.gbTime->isVisibleTo(&w));
    w.bbGetVer->click();
    EXPECT_EQ(Requests(), std::vector<std::string>{"06 44 34 42 38 9C 94"});
    EXPECT_EQ(w.StatusLines(), QStringList({QString::fromUtf8("Połączenie otwarte"),
                                            "Odczyt wersji - OK", "<Probe-P 1.2.3>"}));
    EXPECT_EQ(w.edVer->text(), "Probe-P 1.2.3");
    EXPECT_EQ(Ini().find("Port=2"), std::string::npos);
    w.edPort->stepBy(1);
    EXPECT_NE(Ini().find("[Port]\r\nPort=2\r\n"), std::string::npos) << Ini();
}

// Fifteen requests are expected: the version check, the clock and 13 pairs. The packet label
// counts the pairs alone, hence 13/13.
TEST_F(PanelTransTest, AWholeSendWritesTheClockAndThePairsInTheirFixedOrder) {
    TModTransmitForm& w = Window();
    w.SetManualMode(false);
    ASSERT_TRUE(w.SendConfig(FactoryValues, false));
    const std::vector<std::string> r = Requests();
    std::vector<std::string> commands;
    // A byte takes three characters in the hex text, so the command, byte 5 of the packet, starts
    // at character 15.
    for (const std::string& q : r)
        commands.push_back(q.substr(15, 2));
    EXPECT_EQ(commands, Split("9C 63 41 3F 3D 3B 33 33 65 39 54 9F 77 5C 6B"));
    EXPECT_EQ(w.laPacket->text(), "13/13");
    // The data carries cmMode as 14, which is 20 in decimal and comes back as "20" in the read
    // below, and the name "Probe " with its trailing blank. The zeros before the checksum fill the
    // pair up to its 18 bytes.
    EXPECT_EQ(r[3], "18 44 34 42 38 3F 01 14 01 31 32 3A 33 30 50 72 6F 62 65 20 00 00 00 00 77");
    EXPECT_EQ(r[9], "08 44 34 42 38 39 05 00 38");
    // edIP: sub-index 1, its length-prefixed text, padded to the pair's 62 bytes.
    std::string ip = Bytes({1, 11}) + "-1062731775";
    // The text has 11 characters, so 13 bytes are in use and 49 zeros follow.
    ip.resize(62, '\0');
    EXPECT_EQ(Sim.Stored(0x33, 1), ip);

    // What was stored comes back.
    QStringList list;
    // A read sends no clock, so there are 14 requests: the version check and 13 pairs. Commands()
    // holds just these because Requests() emptied the record after the send.
    ASSERT_TRUE(w.ReadConfig(list, 0xFFFF));
    EXPECT_EQ(Commands(), Split("9C 42 40 3E 3C 34 34 66 3A 5F 55 5D 78 6C"));
    EXPECT_EQ(GetValueStr(list, "edIP", {}), "-1062731775");
    EXPECT_EQ(GetValueStr(list, "edName", {}), "Probe ");
    EXPECT_EQ(GetValueStr(list, "cmMode", {}), "20");
}

// Clearing bit 0x40 leaves the mask 0xFFBF. Against the full read above, the commands 3A, 5F and
// 55 drop out and the others keep their order.
TEST_F(PanelTransTest, AReadWithoutTheOtherSetSkipsItsPairs) {
    TModTransmitForm& w = Window();
    w.SetManualMode(false);
    QStringList list;
    ASSERT_TRUE(w.ReadConfig(list, static_cast<uint16_t>(0xFFFF & ~0x40)));
    EXPECT_EQ(Commands(), Split("9C 42 40 3E 3C 34 34 66 5D 78 6C"));
}

TEST_F(PanelTransTest, AChangedOnlySendWritesTheChangedPairAfterTheClock) {
    // The id holds the operation 3 in its low bits and the sub-index 0xFF, 255, above bit 16. The
    // version check and the clock still go out ahead of the one changed pair.
    ChangedPackets = {0xFF0003};
    TModTransmitForm& w = Window();
    w.SetManualMode(false);
    ASSERT_TRUE(w.SendConfig(FactoryValues, true));
    EXPECT_EQ(Commands(), Split("9C 63 39"));
    EXPECT_EQ(w.laPacket->text(), "1/1");
}

TEST_F(PanelTransTest, TheClockTravelsAsBcdBytes) {
    TModTransmitForm& w = Window();
    w.bbSynchronize->click();
    // Request 0 is the version check. The clock runs from seconds to year, two decimal digits to a
    // byte: 07 05 09 is 09:05:07, 03 02 25 is 3 February 2025.
    EXPECT_EQ(Requests().at(1), "0C 44 34 42 38 63 07 05 09 03 02 25 A0");
    EXPECT_EQ(w.edCzas->text(), "2025/02/03, 09:05:07");

    // Emptied so that the next comparison can succeed only with a time read back from the panel,
    // not with the text left by the synchronization.
    w.edCzas->clear();
    Sim.SetClock(Bytes({0x07, 0x05, 0x09, 0x03, 0x02, 0x25}));
    w.bbGetTime->click();
    EXPECT_EQ(w.edCzas->text(), "2025/02/03, 09:05:07");

    // A nibble above 9: the box, and the field as it was.
    Sim.SetClock(Bytes({0x1A, 0x05, 0x09, 0x03, 0x02, 0x25}));
    w.bbGetTime->click();
    EXPECT_EQ(boxes.Texts(),
              QStringList{QString::fromUtf8("Niewłaściwe dane w polu daty i czasu!")});
    EXPECT_EQ(w.edCzas->text(), "2025/02/03, 09:05:07");
}

TEST_F(PanelTransTest, TheEventsComeInPagesOfFiveWithTwoBytePageData) {
    // Bytes 2 to 7 hold the time from seconds to year: 05 04 03 02 01 09 is shown as 2009-01-02
    // 03:04:05.
    const std::string record = Bytes({0x01, 0x00, 0x05, 0x04, 0x03, 0x02, 0x01, 0x09});
    Sim.SetEvents(std::vector<std::string>(258, record));
    TModTransmitForm& w = Window();
    w.bbGetEventCnt->click();
    // The count comes low byte first: 02 01 is 0x0102, 258. Read the wrong way round it would be
    // 513, so this number shows the byte order.
    EXPECT_EQ(Hex(Sim.Sent().substr(Sim.Sent().size() - 5)), "04 A0 02 01 A7");
    EXPECT_EQ(w.edEventCnt->text(), "258");

    Sim.SetEvents(std::vector<std::string>(12, record));
    Sim.ClearRecord();
    w.edEvCount->SetValue(12); // "Ostatnie" is preset
    w.bbGetEvents->click();
    // Twelve events take the version check and three pages, starting at 0, 5 and 10. The start is
    // two bytes, low byte first, at character 18 of the hex text.
    const std::vector<std::string> r = Requests();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[1], "08 44 34 42 38 47 00 00 41");
    EXPECT_EQ(r[2].substr(18), "05 00 46");
    EXPECT_EQ(r[3].substr(18), "0A 00 4B");
    EXPECT_EQ(EventRows, 12);
    EXPECT_EQ(FirstEvent, QStringLiteral("2009-01-02 03:04:05") + QString(13, u' ') +
                              QString::fromUtf8("Uzbrojenie systemu (wejście)"));

    // A page that claims more than it holds gives what it holds and ends the download.
    Sim.SetCommand(0x47, 0xD1, Bytes({0, 0, 200}) + record);
    w.edEvCount->SetValue(20);
    w.bbGetEvents->click();
    EXPECT_EQ(EventRows, 1);
    EXPECT_EQ(Requests().size(), 2u);
}

TEST_F(PanelTransTest, AButtonDoesNothingWhileAnActionRuns) {
    Sim.SetEvents(std::vector<std::string>(12, std::string(8, '\x01')));
    TModTransmitForm& w = Window();
    w.edEvCount->SetValue(12);
    // Clicked while the download lets messages run.
    bool clicked = false;
    // The timer is due at once but fires only when events are processed, so the clicks land inside
    // the download that the click below starts.
    QTimer::singleShot(0, &w, [&w, &clicked] {
        w.bbGetVer->click();
        w.bbGetEventCnt->click();
        clicked = true;
    });
    w.bbGetEvents->click();
    // Without this check the test would also pass if the timer had not fired during the download.
    // The commands then show the version check and three pages, and nothing from the two clicks.
    EXPECT_TRUE(clicked);
    EXPECT_EQ(Commands(), Split("9C 47 47 47"));
}

TEST_F(PanelTransTest, ANewAccessCodeGoesWithTheOldOneAndIsUsedAfterwards) {
    TModTransmitForm& w = Window();
    w.SetManualMode(false);
    // The code is passed as a number whose low byte is its first character: 0x32314241 gives 41 42
    // 31 32, "AB12". The packet itself still opens with the old code D4B8.
    ASSERT_TRUE(w.SendAccessCode(0x32314241));
    EXPECT_EQ(Requests().at(1), "0A 44 34 42 38 69 41 42 31 32 4B");
    EXPECT_EQ(Sim.AccessCode(), "AB12");
}

TEST_F(PanelTransTest, FailuresAreNamedAndNothingFollowsThem) {
    // Arrange is a plain function pointer, so its lambdas capture nothing and get the fixture as a
    // parameter.
    struct Case {
        const char* What;
        void (*Arrange)(PanelTransTest&);
        const char* Status;
    };
    const Case cases[] = {
        {"another device", [](PanelTransTest& t) { t.Sim.SetVersion(0x10, 1, 2, 3); },
         "<-- Niewłaściwe urządzenie (ID:16)-->"},
        {"no library", [](PanelTransTest&) { LibraryFile.clear(); },
         "Nie powiodło się załadowanie protokołu."},
        {"no access code",
         [](PanelTransTest& t) {
             t.WriteIni({"[Port]", "Port=1"});
         },
         "Odczyt czasu - Błąd: Błąd parametrów wywołania"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        c.Arrange(*this);
        // A window of its own for each case, because Window() would keep the one built for the
        // case before, together with what it had already loaded.
        TModTransmitForm w(QX2950kTrans::Device(), ATFTools::DataRecs);
        w.bbGetTime->click();
        EXPECT_EQ(w.StatusLines().last(), QString::fromUtf8(c.Status));
        const std::vector<std::string> r = Commands();
        // The version check may have gone out, but no clock request after it. Without a library
        // nothing may be sent, so the first entry is looked at only when there is one.
        EXPECT_LE(r.size(), 1u);
        if (!r.empty()) {
            EXPECT_EQ(r[0], "9C");
        }
        // Version and library are put back for the next case, the INI file is not. The case that
        // drops the access code therefore has to stay last.
        Sim.SetVersion(0xFC, 1, 2, 3);
        LibraryFile = (testsupport::DistDir() / "Program" / "Protocols" / "Tolvwire.so").string();
    }
}

TEST_F(PanelTransTest, APanelThatNeverWakesUpIsNotReady) {
    // Set before the first action, so the wake-up ahead of the version request already meets
    // silence. The status names the operation first and then the reason.
    Sim.InjectFault(sim::TPanelFault::Silence, -1);
    TModTransmitForm& w = Window();
    w.bbGetVer->click();
    EXPECT_EQ(w.StatusLines().last(),
              QString::fromUtf8("Odczyt wersji - Brak gotowości centralki"));
}

TEST_F(PanelTransTest, EscAndYesBreakTheSend) {
    TModTransmitForm& w = Window();
    w.SetManualMode(false);
    w.show();
    // The answer is queued before the key, since sendEvent returns only after the window has
    // handled it, box included. The break is asked for before the send starts and still makes
    // SendConfig return false.
    boxes.Answer(idYes);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&w, &esc);
    EXPECT_TRUE(w.isVisible()); // Esc never closes
    EXPECT_FALSE(w.SendConfig(FactoryValues, false));
    EXPECT_EQ(w.StatusLines().last(), QString::fromUtf8("Transmisja przerwana przez użytkownika"));
    EXPECT_EQ(boxes.Texts(), QStringList{QString::fromUtf8("Przerwać transmisję?")});
}

TEST_F(PanelTransTest, TheChooserOffersTheSetsOfTheOperationsAndNamesChangesBySevenBits) {
    // A packet id names its operation with bits 0 to 6: 0x83 is SetGrInne.
    ChangedPackets = {0x83, 0x10017};
    // Masked with 0x7F the ids name the operations 3 and 0x17; the upper half of 0x10017 is a
    // sub-index and does not count. Their two sets together give 0x140.
    TObjectStrings sets;
    uint16_t changed = 0;
    QX2950kTrans::GetTransmissionSets(sets, changed);
    QStringList captions;
    for (const TObjectString& set : sets)
        captions << set.Text;
    EXPECT_EQ(captions, QString::fromUtf8("Wejścia|Wyjścia|Powiązania|Klawiatura|Informacje "
                                          "tekstowe|Stacje bazowe - Konfiguracja|Stacje bazowe - "
                                          "Numery|Inne")
                            .split(u'|'));
    EXPECT_EQ(changed, 0x40 | 0x100);
}

// ---- the pair codec, no session --------------------------------------------------------------

TEST_F(PanelTransTest, ThePairBlocksArePaddedCutAndSkipUnknownKinds) {
    TModTransmitForm& w = Window();
    // A short block is padded with byte 0 to the pair's length.
    EXPECT_EQ(w.EncodePairBlock(4, 255, {"edCount=7"}), Bytes({7, 0}));
    // An answer longer than the block is cut to 4609 bytes: a text there ends at the cut.
    const TDataRecs saved = ATFTools::DataRecs;
    // The table is shared and is swapped after the window was built, so the codec has to see the
    // new rows through the window it already has.
    ATFTools::DataRecs = {{QStringLiteral("edEnd"), dkShortText, 4600, 0, 0, 1, 255, 2},
                          {QStringLiteral("edOdd"), 13, 0, 0, 0, 4, 255, 0x40}};
    std::string answer(5000, 'x');
    // Byte 4600 announces 20 characters, but the cut block ends with byte 4608, which leaves the
    // eight from 4601 on.
    answer[4600] = 20;
    QStringList list;
    w.DecodePairBlock(2, 255, list, answer);
    EXPECT_EQ(list, QStringList{"edEnd=xxxxxxxx"});
    // A kind without a codec: the box, the row skipped.
    EXPECT_EQ(w.EncodePairBlock(4, 255, {"edOdd=1"}), Bytes({0, 0}));
    EXPECT_EQ(boxes.Texts(), QStringList{"Opcja niezaimplementowana"});
    // Later tests use the same table. The checks above are EXPECT and not ASSERT, so a failed one
    // still gets here.
    ATFTools::DataRecs = saved;
}

} // namespace
