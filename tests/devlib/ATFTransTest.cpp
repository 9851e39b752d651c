// The AT transmission window and its configuration walk over a table fixture, with a protocol
// library of recording entry points handed over by the protocol request.
#include "devlib/ATFTrans.h"
#include "ProbeLibraryFixture.h"
#include "devlib/ATFTools.h"
#include "devlib/BlockFields.h"
#include "foundation/CommonTools.h"
#include "foundation/Folders.h"
#include "foundation/IniFile.h"
#include "foundation/ModTools.h"
#include "foundation/TransShell.h"
#include "platform/SpinEdit.h"
#include "platform/Win1250.h"

#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>

#include <cstring>
#include <dlfcn.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// ---- the recording protocol library --------------------------------------------------------

struct TRecorder {
    // Also takes the version query, which FakeVersion logs without Code or Data, so index 0 is
    // normally AT+POVER.
    std::vector<std::string> Lines; // Cmd + Code + Data of every session
    std::vector<TConnectionParams> Opened;
    // A command without an entry gets its own Data back, so a write is answered with what it sent.
    std::map<std::string, std::string> Answers; // by Cmd: the answer; else the data echoed
    std::map<std::string, int> Results;         // by Cmd: a result code
    int32_t DevType = 250;
    uint16_t Transport = 1;
    // Runs inside FakeSession after the line is logged and before the result and answer are looked
    // up, so a test can press a key mid-transfer or change the answer to this very session.
    std::function<void()> DuringSession;
};
// The entry points are plain function pointers without a context argument, so they reach the
// running test's recorder through this pointer. SetUp points it at the fixture's member and
// TearDown clears it.
TRecorder* Rec = nullptr;

int32_t FakeVersion(int32_t* DevType, std::string* Version) {
    Rec->Lines.push_back("AT+POVER");
    *DevType = Rec->DevType;
    *Version = "010203";
    return 0;
}
// Keeps a copy of the record, so a test can compare what the window handed to the library byte for
// byte.
bool FakeOpen(TConnectionParams Params) {
    Rec->Opened.push_back(Params);
    return true;
}
void FakeClose() {}
// The order matters: log, hook, result code, answer. A command listed in Results returns its code
// at once and leaves Answer untouched, as a failed session would.
int32_t FakeSession(const std::string& Cmd, const std::string&, const std::string& Code, int32_t,
                    int32_t, const std::string& Data, std::string* Answer) {
    Rec->Lines.push_back(Cmd + Code + Data);
    if (Rec->DuringSession) Rec->DuringSession();
    if (const auto r = Rec->Results.find(Cmd); r != Rec->Results.end()) return r->second;
    if (Answer) {
        const auto a = Rec->Answers.find(Cmd);
        *Answer = a == Rec->Answers.end() ? Data : a->second;
    }
    return 0;
}
// Code 7 has the text of a break by the user; a code other than 0 and 7 gets its number in the
// text, so a status line shows which result reached it.
void FakeDesc(std::string* Desc, int32_t Code) {
    *Desc = Code == 0   ? "OK"
            : Code == 7 ? "Transmisja przerwana przez użytkownika"
                        : "Błąd " + std::to_string(Code);
}

void HandOver(void*, uint32_t, TProtocolLibRecord* Out) {
    // dlopen with a null name gives a real handle on the running program, so the record carries a
    // handle that can be closed although no library file is loaded.
    Out->Handle = dlopen(nullptr, RTLD_NOW);
    Out->Info.ProtocolId = 4;
    SetShortString(Out->Info.Name, "AT");
    // Copied at the moment of the handover, so a test that wants another Transport must change the
    // recorder beforehand.
    Out->Info.Transport = Rec->Transport;
    Out->PL_GetDeviceVersion = FakeVersion;
    Out->PL_OpenConnection1 = FakeOpen;
    Out->PL_CloseConnections = FakeClose;
    Out->PL_DoCommSession = FakeSession;
    Out->PL_GetResultDesc = FakeDesc;
}

// ---- the table fixture ---------------------------------------------------------------------

const TCommOpRec FixtureOps[] = {
    {"Ver", "AT+POVER", 8, "+PVER: ", 0, 0, okVersionRead, "Wersja", 0, 1, 0},
    {"SetA", "AT+PZA", 0, "+PA: ", opInDataSets, 1, okGroupWrite, "A", 0, 1, 1},
    {"GetA", "AT+POA", 0, "+PA: ", opInDataSets, 1, okGroupRead, "Odczyt A", 0, 1, 1},
    {"SetB", "AT+PZB", 0, "+PB: ", opInDataSets, 2, okGroupWrite, "B", 1, 1, 1},
    {"GetB", "AT+POB", 0, "+PB: ", opInDataSets, 2, okGroupRead, "Odczyt B", 1, 1, 1},
    {"SetTime", "AT+PZTIME", 17, "+PTIME: ", 0, 0, okSpecialWrite, "Czas", 0, 0, 1},
    {"SetC", "AT+PZC", 0, "+PC: ", 0, 0, okGroupWrite, "C", 0, 0, 1},
    {"GetC", "AT+POC", 0, "+PC: ", 0, 0, okGroupRead, "Odczyt C", 0, 0, 1},
    {"GetMac", "AT+POMAC", 0, "+PMAC: ", opInDataSets, 1, okGroupRead, "MAC", 0, 1, 1},
    {"GetEventCnt", "AT+POIZ", 4, "+PIZ: ", 0, 0, okSpecialRead, "Liczba", 0, 1, 1},
    {"GetLastEvents", "AT+POBZ", 1, "+PBZ: ", 0, 0, okSpecialRead, "Zdarzenia", 0, 1, 1},
};

// Replaces the global tables, the protocol handler and the clock for each test, and collects what
// the window sends in recorder and what it asks the user in boxes.
class ATFTransTest : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace ATFTools;
        Rec = &recorder;
        CommOps.assign(std::begin(FixtureOps), std::end(FixtureOps));
        // Each entry holds the index of the write operation, that of the read operation and the
        // block length. {1, 2, 8} is SetA, GetA and 8 bytes; -1 in the last entry means that the
        // MAC group has no write operation.
        DataGroups = {{1, 2, 8}, {3, 4, 0}, {6, 7, 6}, {-1, 8, 0}};
        DataRecs = {{QStringLiteral("a"), dkByte, 0, 0, 0, 0, 255, 1},
                    {QStringLiteral("c"), dkPaddedText, 0, ' ', 2, 2, 255, 0},
                    {QStringLiteral("mac"), dkByte, 0, 0, 0, 3, 255, 1}};
        // Sixty rows share group 1 and differ in SubIndex, 0 to 59, which makes sixty separate B
        // blocks.
        for (int s = 0; s < 60; ++s)
            DataRecs.push_back(
                {QStringLiteral("b%1").arg(s), dkByte, 0, 0, 0, 1, static_cast<uint16_t>(s), 2});
        // -1 marks a special operation that the table lacks; the others are indexes into
        // FixtureOps, so 5, 9 and 10 must move with SetTime, GetEventCnt and GetLastEvents when
        // rows are inserted.
        SpecialOps.fill(-1);
        SpecialOps[soSetTime] = 5;
        SpecialOps[soEventCount] = 9;
        SpecialOps[soLastEvents] = 10;
        ClearChangedPackets();
        SetProtocolHandler(HandOver, nullptr);
        // The whole part counts days and the fraction is the time of day: 0.57303240741 × 86400 is
        // 49510 seconds, or 13:45:10. A fixed clock makes the time command an exact string.
        TransmitClock().Now = [] { return 45443.57303240741; }; // 2024-05-31 13:45:10
        // Waits return at once, so a send of more than sixty sessions takes no real time.
        TransmitClock().Sleep = [](int) {};
    }
    // The window is a local of the test body and is gone before this runs, so no entry point is
    // called through the cleared Rec.
    void TearDown() override {
        ResetTransmitClock();
        SetProtocolHandler(nullptr, nullptr);
        ClearChangedPackets();
        Rec = nullptr;
    }
    // The version query precedes the transfers and is left out here; a test that cares about it
    // looks at recorder.Lines.
    std::vector<std::string> Sessions() const {
        std::vector<std::string> s;
        for (const std::string& l : recorder.Lines)
            if (l != "AT+POVER") s.push_back(l);
        return s;
    }

    TProbeLibraryStarted library;
    TRecorder recorder;
    ScriptedMessages boxes;
};

// Each b value is one more than its index, so a block that swapped index and value, or took a
// neighbour's value, would not match.
QStringList Values() {
    QStringList list{QStringLiteral("a=7"), QStringLiteral("c=X"), QStringLiteral("mac=9")};
    for (int s = 0; s < 60; ++s)
        list << QStringLiteral("b%1=%2").arg(s).arg(s + 1);
    return list;
}

TEST_F(ATFTransTest, WholeSendWalksEveryWrittenBlockInGroupOrder) {
    DevLib::TModTransmitForm window;
    window.SetManualMode(false);
    ASSERT_TRUE(window.SendConfig(Values(), false));
    const std::vector<std::string> s = Sessions();
    // The last group has -1 for its write operation, so mac=9 in the list leaves no session.
    ASSERT_EQ(s.size(), 63u); // clock, A, 60 × B, C; the MAC group is never written
    EXPECT_EQ(s[0], "AT+PZTIMED4B824/05/31,13:45:10");
    // Padded with byte 0 to the group's length.
    EXPECT_EQ(s[1], "AT+PZAD4B80700000000000000");
    // Each B block is its index and its value as two hex bytes: i = 10 gives 0A0B and the last, i
    // = 59, gives 3B3C.
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(s[2 + i], QStringLiteral("AT+PZBD4B8%1%2")
                                .arg(i, 2, 16, QLatin1Char('0'))
                                .arg(i + 1, 2, 16, QLatin1Char('0'))
                                .toUpper()
                                .toStdString());
    // A text block is padded with blanks.
    EXPECT_EQ(s[62], "AT+PZCD4B8X     ");
    // The block without a data-set bit steps the counter past the total.
    EXPECT_EQ(window.laPacket->text(), "62/61");
    EXPECT_EQ(window.StatusLines().last(), "C - OK.");
}

TEST_F(ATFTransTest, ChangedOnlySendsTheChangedAndTheUnlistedBlocks) {
    // The sum puts 255, the SubIndex of row a, in the high half and 1 in the low half. This one
    // entry lets the A block through and none of the sixty B blocks.
    ChangedPackets = {1 + 255 * 65536};
    DevLib::TModTransmitForm window;
    window.SetManualMode(false);
    ASSERT_TRUE(window.SendConfig(Values(), true));
    const std::vector<std::string> s = Sessions();
    // The clock goes first even when only changes are sent, so three sessions are the clock, A and
    // C.
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[1].substr(0, 6), "AT+PZA");
    EXPECT_EQ(s[2].substr(0, 6), "AT+PZC"); // no data-set bit: written, not counted
    // The total counts A alone, while the counter steps for A and again for C.
    EXPECT_EQ(window.laPacket->text(), "2/1");
}

TEST_F(ATFTransTest, ReadOfTheChosenSetsDecodesIntoTheList) {
    // The answers are hex: 2A is 42 and 11 is 17. The one for AT+POB must stay unused, because the
    // mask below does not select set 2.
    recorder.Answers = {{"AT+POA", "2A00000000000000"}, {"AT+POB", "0309"}, {"AT+POMAC", "11"}};
    DevLib::TModTransmitForm window;
    window.SetManualMode(false);
    QStringList list;
    // Mask 1 picks GetA and GetMac, which carry set 1. GetB belongs to set 2 and GetC to no set,
    // so neither is read, and a read sends no clock.
    ASSERT_TRUE(window.ReadConfig(list, 1));
    EXPECT_EQ(GetValueStr(list, "a", {}), "42");
    EXPECT_EQ(GetValueStr(list, "mac", {}), "17");
    EXPECT_EQ(Sessions(), (std::vector<std::string>{"AT+POAD4B8", "AT+POMACD4B8"}));

    // A mask that selects no operation: true with no session.
    recorder.Lines.clear();
    ASSERT_TRUE(window.ReadConfig(list, 0x40));
    EXPECT_TRUE(Sessions().empty());
}

// Both added rows belong to group 0, next to row a. The send reports each of them once and still
// returns true, so an unknown kind is no failed block.
TEST_F(ATFTransTest, AKindWithoutCodecGivesOneBoxPerRowAndTheSendGoesOn) {
    ATFTools::DataRecs.push_back({QStringLiteral("x"), dkHexBlock, 1, 0, 0, 0, 255, 1});
    ATFTools::DataRecs.push_back({QStringLiteral("y"), dkHexBlock, 2, 0, 0, 0, 255, 1});
    DevLib::TModTransmitForm window;
    window.SetManualMode(false);
    ASSERT_TRUE(window.SendConfig(Values(), false));
    EXPECT_EQ(boxes.Texts(),
              QStringList({"Opcja niezaimplementowana", "Opcja niezaimplementowana"}));
}

TEST_F(ATFTransTest, AFailedBlockEndsTheSendAndTheRepeatStartsAtTheFirstGroup) {
    // All B blocks would fail with code 2, but the first failure ends the walk, so the status
    // names block 00 and AT+PZB is the last session.
    recorder.Results = {{"AT+PZB", 2}};
    DevLib::TModTransmitForm window;
    window.SetManualMode(false);
    EXPECT_FALSE(window.SendConfig(Values(), false));
    EXPECT_EQ(window.StatusLines().last(), "B (00) - Błąd: Błąd 2");
    EXPECT_EQ(Sessions().back().substr(0, 6), "AT+PZB");
    recorder.Lines.clear();
    recorder.Results.clear();
    EXPECT_TRUE(window.SendConfig(Values(), false));
    EXPECT_EQ(recorder.Lines[0], "AT+POVER");
    // The second send does not resume at the failed block: it queries the version and sends the
    // clock again.
    EXPECT_EQ(recorder.Lines[1].substr(0, 9), "AT+PZTIME");
}

TEST_F(ATFTransTest, ABlockOfTheInterfaceSixBuildMayBeLongerThanTheSmallBuffer) {
    // Larger than the second family's 4609 bytes and smaller than the first one's 16384, so just
    // one of them has to cut the block.
    ATFTools::DataGroups[0].BlockLength = 5000;
    DevLib::TATTransferFamily six(16384), four(4609);
    // The transfer object needs a sessions object to be built; encoding a block is pure
    // conversion, so these stubs only agree to everything.
    struct TNoSessions : TTransferSessions {
        bool OpenConnection() override { return true; }
        bool SendClock() override { return true; }
        bool RunOp(int, const std::string&, std::string*) override { return true; }
        void StepProgress(int&, int, int) override {}
    } sessions;
    // Two hex digits stand for each byte: 5000 bytes give 10000 characters, and the block cut at
    // 4609 bytes gives 9218.
    EXPECT_EQ(TConfigTransfer(six, sessions).EncodeGroupBlock(0, 255, Values()).size(), 10000);
    EXPECT_EQ(TConfigTransfer(four, sessions).EncodeGroupBlock(0, 255, Values()).size(), 9218);
}

TEST_F(ATFTransTest, TheLocalRecordIsZeroButTheComPort) {
    SettingsFile().WriteInteger("Port", "Port", 3);
    SettingsFile().WriteString("Port", "RemoteIP", "10.0.0.9");
    DevLib::TModTransmitForm window;
    window.SetManualMode(false);
    TConnectionParams params;
    // Fills the caller's record with a visible pattern, so a byte that leaks from it into the
    // opened record fails the comparison below.
    std::memset(static_cast<void*>(&params), 0x5A, sizeof params);
    window.SetConnectionParams(params);
    ASSERT_TRUE(window.OpenConnection());
    ASSERT_EQ(recorder.Opened.size(), 1u);
    TConnectionParams expected;
    // memcmp also compares padding and unused string bytes, so the expected record is zeroed as a
    // whole before its one field is set.
    std::memset(static_cast<void*>(&expected), 0, sizeof expected);
    // The stored RemoteIP must not appear: with Transport 1 the record holds the port number
    // alone.
    expected.LocalPort = 3;
    EXPECT_EQ(std::memcmp(&recorder.Opened[0], &expected, sizeof expected), 0);
    EXPECT_EQ(window.StatusLines(), QStringList({"Protokół: AT", "Połączenie otwarte",
                                                 "Odczyt wersji - OK", "<Probe-4 010203>"}));
    EXPECT_EQ(window.edVer->text(), "Probe-4 010203");
}

TEST_F(ATFTransTest, AnotherDeviceIsRefusedAndNothingIsTransferred) {
    // The fixture's usual 250 is accepted as Probe-4; 16 is read from the library without error
    // but refused afterwards.
    recorder.DevType = 16;
    DevLib::TModTransmitForm window;
    window.SetManualMode(false);
    QStringList list;
    EXPECT_FALSE(window.ReadConfig(list, 0xFFFF));
    EXPECT_EQ(window.StatusLines().last(), "<-- Niewłaściwe urządzenie (ID:16)-->");
    // The version query itself did take place; Sessions() leaves it out.
    EXPECT_TRUE(Sessions().empty());
    EXPECT_TRUE(window.edVer->text().isEmpty());
}

TEST_F(ATFTransTest, NoLibraryFromTheHostGivesNoLineAndNoTraffic) {
    SetProtocolHandler(nullptr, nullptr);
    DevLib::TModTransmitForm window;
    window.SetManualMode(false);
    EXPECT_FALSE(window.SendConfig(Values(), false));
    EXPECT_TRUE(window.StatusLines().isEmpty());
    // Looks at the raw lines, because without a library even the version query must not happen.
    EXPECT_TRUE(recorder.Lines.empty());
}

TEST_F(ATFTransTest, EscAsksBeforeTheNextSessionAndAYesKeepsAsking) {
    DevLib::TModTransmitForm window;
    window.SetManualMode(false);
    // Esc during the clock session.
    recorder.DuringSession = [&window] {
        // The hook runs in every session, so it acts only when two lines are logged: the version
        // and the clock. Clearing Lines before the next send arms it again.
        if (Rec->Lines.size() != 2) return;
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // The key goes to a child field, as when the user has the focus there, and must still
        // reach the window's break handling.
        QCoreApplication::sendEvent(window.edVer, &esc);
    };
    // After a No the send runs to its end and the flag is cleared.
    boxes.Answer(idNo);
    ASSERT_TRUE(window.SendConfig(Values(), false));
    EXPECT_EQ(boxes.Texts(), QStringList({"Przerwać transmisję?"}));
    EXPECT_FALSE(window.BreakFlag);

    recorder.Lines.clear();
    boxes.Answer(idYes);
    EXPECT_FALSE(window.SendConfig(Values(), false));
    EXPECT_EQ(window.StatusLines().last(), "Transmisja przerwana przez użytkownika");
    // The flag outlives the failed send, which is why the next one asks before it transfers.
    EXPECT_TRUE(window.BreakFlag);
    // The repeat asks again, after the version and before the clock.
    recorder.Lines.clear();
    boxes.Answer(idYes);
    EXPECT_FALSE(window.SendConfig(Values(), false));
    EXPECT_EQ(recorder.Lines, std::vector<std::string>{"AT+POVER"});
    // Texts() adds up over the whole test: one question for each of the three sends.
    EXPECT_EQ(boxes.Texts().size(), 3);
}

TEST_F(ATFTransTest, AMissingEntryPointFailsTheStepInsteadOfCallingThroughNull) {
    struct Hand {
        static void Over(void*, uint32_t Mask, TProtocolLibRecord* Out) {
            HandOver(nullptr, Mask, Out);
            // Everything else in the record is valid, so the refusal can only come from the
            // missing session function.
            Out->PL_DoCommSession = nullptr;
        }
    };
    SetProtocolHandler(Hand::Over, nullptr);
    DevLib::TModTransmitForm window;
    window.SetManualMode(false);
    EXPECT_FALSE(window.OpenConnection());
    EXPECT_EQ(window.StatusLines().last(), "Błąd otwarcia połączenia");
}

TEST_F(ATFTransTest, ADeviceButtonClickedDuringAnActionDoesNothing) {
    DevLib::TModTransmitForm window;
    // The nested click comes while the synchronize action is still inside its session. If it were
    // handled, a second AT+POVER would be logged.
    recorder.DuringSession = [&window] { window.bbGetVer->click(); };
    window.bbSynchronize->click();
    EXPECT_EQ(recorder.Lines,
              (std::vector<std::string>{"AT+POVER", "AT+PZTIMED4B824/05/31,13:45:10"}));
    EXPECT_EQ(window.edCzas->text(), "2024/05/31, 13:45:10");
}

TEST_F(ATFTransTest, AClockTextThatDoesNotConvertGivesTheBoxAndKeepsTheField) {
    DevLib::TModTransmitForm window;
    window.edCzas->setText("przed");
    // The X in the hour makes the conversion fail; the text goes in directly, so no session is
    // needed.
    window.ShowDeviceTime("24/05/31,1X:45:10");
    EXPECT_EQ(boxes.Texts(), QStringList({"Niewłaściwe dane w polu daty i czasu!"}));
    EXPECT_EQ(window.edCzas->text(), "przed");
}

// The event pages as the device gives them: start, count byte, records of 8 bytes.
std::string Page(int Start, int Claimed, int Held) {
    // Claimed goes into the count byte and Held decides how many records follow, so a page can
    // promise more than it has. Page(10, 2, 2) starts with 000A02.
    std::string page = QStringLiteral("%1%2")
                           .arg(Start, 4, 16, QLatin1Char('0'))
                           .arg(Claimed, 2, 16, QLatin1Char('0'))
                           .toUpper()
                           .toStdString();
    for (int i = 0; i < Held; ++i)
        page += "0100050403020109";
    return page;
}

TEST_F(ATFTransTest, TheEventsComeInPagesUntilOneHoldsFewerThanFive) {
    struct Case {
        const char* What;
        int Asked;
        std::vector<std::string> Pages; // the answers in turn
        std::vector<std::string> Requests;
        int Rows;
    };
    // Each request names the first record wanted, so twelve records are asked for at 0, 5 and 10
    // (000A). A count of 0 still costs one request, and a page that yields one record ends the
    // download although 20 were asked for.
    const Case cases[] = {
        {"twelve of twelve",
         12,
         {Page(0, 5, 5), Page(5, 5, 5), Page(10, 2, 2)},
         {"AT+POBZD4B80000", "AT+POBZD4B80005", "AT+POBZD4B8000A"},
         12},
        {"none asked: one page", 0, {Page(0, 0, 0)}, {"AT+POBZD4B80000"}, 0},
        // No more records than arrived; the count that is taken ends the download.
        {"a page that claims more than it holds", 20, {Page(0, 200, 1)}, {"AT+POBZD4B80000"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        recorder.Lines.clear();
        size_t next = 0;
        recorder.DuringSession = [&c, &next] {
            // The hook runs before the answer is looked up, so the page set here answers the
            // current request. Past the last page it repeats that one: a surplus request then
            // shows up in the comparison of Requests instead of reading out of range.
            if (Rec->Lines.back().rfind("AT+POBZ", 0) == 0)
                Rec->Answers["AT+POBZ"] = c.Pages[std::min(next++, c.Pages.size() - 1)];
        };
        DevLib::TModTransmitForm window;
        QStringList rows;
        // Stands in for the modal loop, which would block the test, and copies the rows while they
        // exist; the table is empty again once DownloadEvents returns.
        TransmitModalRunner() = [&rows, &window](QDialog*) {
            for (int r = 0; r < window.taEvents->rowCount(); ++r)
                rows << window.taEvents->item(r)->text();
            return 1;
        };
        EXPECT_TRUE(window.DownloadEvents(static_cast<uint16_t>(c.Asked)));
        // Put back before the assertions, since a failing ASSERT leaves the test and the runner
        // would keep references to dead locals.
        TransmitModalRunner() = [](QDialog* Window) { return Window->exec(); };
        EXPECT_EQ(Sessions(), c.Requests);
        ASSERT_EQ(rows.size(), c.Rows);
        if (c.Rows > 0) {
            // The last six bytes of a record, 05 04 03 02 01 09, run from the second up to the
            // year. The event text starts at column 32, after 19 characters of time and 13 blanks.
            EXPECT_EQ(rows[0], QString::fromUtf8("2009-01-02 03:04:05") + QString(13, u' ') +
                                   QString::fromUtf8("Uzbrojenie systemu (wejście)"));
        }
        EXPECT_EQ(window.taEvents->rowCount(), 0); // closed again
    }
}

TEST_F(ATFTransTest, TheEventCountIsTwoHexBytes) {
    recorder.Answers = {{"AT+POIZ", "0102"}};
    DevLib::TModTransmitForm window;
    window.bbGetEventCnt->click();
    // The high byte comes first: 1 × 256 + 2 is 258.
    EXPECT_EQ(window.edEventCnt->text(), "258");
}

TEST_F(ATFTransTest, EscNeverClosesTheWindow) {
    DevLib::TModTransmitForm window;
    window.show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Esc on a child would normally travel up and reject a dialog, so the key is sent to a button
    // rather than to the window.
    QCoreApplication::sendEvent(window.bbClose, &esc);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isVisible());
    // An automatic window does not close either.
    window.SetManualMode(false);
    window.show();
    window.close();
    EXPECT_TRUE(window.isVisible());
}

TEST_F(ATFTransTest, TheNetworkRecordTakesTheWindowsSettingsOverTheCallers) {
    SettingsFile().WriteString("Port", "RemoteIP", "10.0.0.9");
    SettingsFile().WriteInteger("Port", "Flags", 1);
    SettingsFile().WriteBool("Port", "TwoFish", true);
    // Selects the network record; the fixture's default of 1 gives the local one.
    recorder.Transport = 2;
    DevLib::TModTransmitForm window;
    TConnectionParams given;
    std::memset(static_cast<void*>(&given), 0, sizeof given);
    SetShortString(given.Host, "caller");
    given.RemotePort = 5000;
    given.Flags = 4;
    given.Key[0] = 0x77;
    window.SetConnectionParams(given);
    ASSERT_TRUE(window.OpenConnection());

    const TConnectionParams net = window.OpenParams(0x38);
    EXPECT_EQ(GetShortString(net.Host), "10.0.0.9");
    EXPECT_EQ(net.Timeout, 10); // 0 stands for the default
    // 4 comes from the caller and 1 from the stored Flags; 2 is in neither and goes with the
    // stored TwoFish switch. The sources are combined, not replaced.
    EXPECT_EQ(net.Flags, 4 | 1 | 2);
    // Port and key have no stored setting here, so the caller's values stay, while the stored
    // RemoteIP displaces the caller's host.
    EXPECT_EQ(net.RemotePort, 5000);
    EXPECT_EQ(net.Key[0], 0x77);
    // Without the capabilities the caller's record goes as it is.
    const TConnectionParams plain = window.OpenParams(0);
    EXPECT_EQ(std::memcmp(&plain, &given, sizeof given), 0);
}

} // namespace
