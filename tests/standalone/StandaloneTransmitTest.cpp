// The standalone programs' transmission window against the simulated transmitter: scan and
// connection, connection errors, image reads and writes with resume, the wrong-code back-off,
// the user break, events with their phone numbers, status, clock, access code and compare,
// and the network paths through the test network library.
#include "StandaloneFixture.h"
#include "foundation/Folders.h"
#include "foundation/ProtTools.h"
#include "platform/SpinEdit.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using sim::TSimFault;

// The event records of a transmitter, newest first: code 3, second byte the index.
std::vector<std::string> Events(int Count) {
    std::vector<std::string> out;
    for (int i = 0; i < Count; ++i)
        out.push_back(std::string{char(3), char(i)});
    return out;
}

// A length-prefixed text as the device stores it.
std::string LengthText(const std::string& Text) {
    // "+48600100200" has 12 characters and so takes 13 bytes; a 16-byte field has room for 15
    // characters after the length.
    return std::string(1, static_cast<char>(Text.size())) + Text;
}

TEST(StandaloneScan, MaskE0AtInterface4FindsOnlyMemwire4) {
    TStandaloneSession session(TStandaloneModel::QX391);
    // The folder holds four libraries, and just one passes the mask and interface number given by
    // the session.
    ASSERT_EQ(ProtLibraries.size(), 1u);
    EXPECT_EQ(ProtLibraries[0].FileName, "Memwire4.so");
    EXPECT_EQ(ProtLibraries[0].Version, 4u);
}

TEST(StandaloneConnect, QX391IdentifiesReadsTheStatusAndTheIdentifierOnThePortOfTheSettings) {
    TStandaloneSession session(TStandaloneModel::QX391);
    session.AccessCode = "Q7Z9";
    session.Device.SetAccessCode("Q7Z9");
    SettingsFile().WriteInteger("Port", "Port", 1);
    TConnectionParams caller{};
    caller.LocalPort = 7; // the settings file decides
    QString configId;
    ASSERT_TRUE(session.Connect(PROT_MEMCABLE, caller, &configId));
    // The version request carries no code. The status request adds the code, and the read adds
    // address 0x3F0E and the length 0x14, which is 20 bytes.
    EXPECT_EQ(session.Device.Requests(),
              (std::vector<std::string>{"07", "0EQ7Z9", "01Q7Z93F0E14"}));
    EXPECT_EQ(session.Window()->edVer->text(), "QX-391 010203");
    const QStringList log = session.Log();
    EXPECT_TRUE(log.contains(U("Kod dostępu: ****")));
    EXPECT_TRUE(log.contains("<QX-391 010203>"));
    EXPECT_TRUE(log.contains(U("Numer portu szeregowego: 1")));
    // The code must not show up anywhere in the log, not even within another line.
    for (const QString& line : log)
        EXPECT_FALSE(line.contains("Q7Z9")) << line.toStdString();
    EXPECT_TRUE(TransmitFormConnected());
    EXPECT_TRUE(session.ModalLogs.isEmpty());
}

TEST(StandaloneConnect, EachErrorLeavesNoWindow) {
    {
        // The braces end this session before the loop makes others, since sessions share global
        // state.
        TStandaloneSession session(TStandaloneModel::QX391);
        session.Device.SetVersion(34, "010203");
        EXPECT_FALSE(session.Connect());
        EXPECT_EQ(TransmitForm, nullptr);
        ASSERT_EQ(session.ModalLogs.size(), 1);
        EXPECT_TRUE(session.ModalLogs[0].contains(U("<-- Niewłaściwe urządzenie (ID:34)-->")));
        // The foreign device is recognised from its version reply, so the access code is never
        // sent to it.
        EXPECT_TRUE(session.RequestsOf("0E").empty());
    }
    const struct {
        uint16_t ProtocolId;
        bool Libraries;
        const char* Error;
    } cases[] = {
        {PROT_MEMCABLE, false, "Brak bibliotek obsługi transmisji!"},
        {0x80, true, "Brak odpowiedniego protokołu transmisji!"},
    };
    for (const auto& c : cases) {
        TStandaloneSession session(TStandaloneModel::QX391);
        // The constructor has already scanned the folder, so the list is emptied afterwards to
        // stand for a program without libraries.
        if (!c.Libraries) ProtLibraries.clear();
        EXPECT_FALSE(session.Connect(c.ProtocolId));
        EXPECT_EQ(session.Boxes.Texts(), QStringList{U(c.Error)});
        EXPECT_EQ(TransmitForm, nullptr);
        // These two errors come before any link is opened: a message box appears, but no modal
        // window and no request to the device.
        EXPECT_TRUE(session.ModalLogs.isEmpty());
        EXPECT_TRUE(session.Device.Requests().empty());
    }
}

// Gives each test a new connected session and an empty request record, so the counts in a test
// cover its own operations and not the connection.
class QX652Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.Connect());
        session.Device.ClearRecord();
    }
    TStandaloneSession session{TStandaloneModel::QX652};
};

TEST_F(QX652Test, AReadTakesSeventeenBlocksAndAFailedOneLeavesTheListAlone) {
    session.Device.WriteMemory(StacjaAddress(2), LengthText("+48600100200"));
    QStringList list;
    // Addresses 24 to 3252 are 3229 bytes: 16 blocks of 200 (0xC8) and a last one of 29 (0x1D) at
    // 24 + 3200 = 3224 (0x0C98).
    ASSERT_TRUE(session.Window()->ReadMemory(list, 24, 3252));
    const auto reads = session.RequestsOf("01");
    ASSERT_EQ(reads.size(), 17u);
    EXPECT_EQ(reads.front(), "0112340018C8");
    EXPECT_EQ(reads.back(), "0112340C981D");
    EXPECT_TRUE(list.contains("edStacja2=+48600100200"));

    QStringList kept{"X=1"};
    // Fails the read about halfway. The caller's list must then keep its old line, with nothing
    // from the blocks already read mixed in.
    session.AtProgress(8, [this] { session.Device.InjectFault(TSimFault::OutOfRange); });
    EXPECT_FALSE(session.Window()->ReadMemory(kept, 24, 3252));
    EXPECT_EQ(kept, QStringList{"X=1"});
}

TEST_F(QX652Test, AWriteGoesShortAtTheImageEndAndResumesAtTheFailedBlock) {
    // Fills 3194 to 3252, the 59 bytes behind the image end, with a marker that shows whether a
    // write runs past it.
    const std::string tail(3252 - 3194 + 1, 'Z');
    session.Device.WriteMemory(3194, tail);
    QStringList list{"edStacja1=+48111222333", "cbFlag=1"};
    int start = 24;
    ASSERT_TRUE(session.Window()->WriteMemory(list, true, 3252, start));
    const auto clock = session.RequestsOf("09");
    ASSERT_EQ(clock.size(), 1u);
    EXPECT_EQ(clock[0].substr(0, 6), "091234");
    EXPECT_EQ(clock[0].size(), 6u + 12u);
    const auto writes = session.RequestsOf("00");
    // The image ends at 3193, so the sixteenth block starts at 24 + 15 * 200 = 3024 (0x0BD0) and
    // carries 170 bytes, two hex digits each.
    ASSERT_EQ(writes.size(), 16u);
    EXPECT_EQ(writes[15].substr(6, 4), "0BD0");
    EXPECT_EQ(writes[15].size(), 10u + 2 * 170);
    // The label's total fits the whole range up to 3252, 3229 bytes or 17 blocks, although 16
    // write requests are enough for the image.
    EXPECT_EQ(session.Window()->laPacket->text(), "17/17");
    EXPECT_EQ(session.Device.ReadMemory(3194, tail.size()), tail);
    EXPECT_EQ(session.Device.ReadMemory(StacjaAddress(1), 13), LengthText("+48111222333"));

    session.Device.ClearRecord();
    start = 24;
    // Four blocks are through when the fifth is refused. The start address, passed by reference,
    // comes back as that block's address: 24 + 4 * 200 = 824 (0x0338).
    session.AtProgress(4, [this] { session.Device.InjectFault(TSimFault::WrongCode); });
    EXPECT_FALSE(session.Window()->WriteMemory(list, false, 3252, start));
    EXPECT_EQ(start, 0x0338);
    session.Device.ClearRecord();
    // Passing start on unchanged is what resumes the write. From 824 to 3252 there are 2429 bytes,
    // counted as 13 blocks.
    ASSERT_TRUE(session.Window()->WriteMemory(list, false, 3252, start));
    EXPECT_EQ(session.RequestsOf("00").front().substr(6, 4), "0338");
    EXPECT_EQ(session.Window()->laPacket->text(), "13/13");
}

TEST_F(QX652Test, AWrongCodeBacksOffProgramWideUpTo64Ms) {
    // The device still expects 1234, so each click below is refused. The waits recorded while
    // connecting are dropped to leave one per click.
    session.AccessCode = "9999";
    session.Sleeps.clear();
    for (int i = 0; i < 7; ++i)
        session.Window()->bbSynchronizeClick();
    // The pause doubles with each refusal until it reaches 64 ms and then stays there, as the
    // seventh click shows.
    EXPECT_EQ(session.Sleeps, (std::vector<int>{2, 4, 8, 16, 32, 64, 64}));
    EXPECT_TRUE(session.Log().contains(U("Ustawienie czasu - Błąd: Błędny kod dostępu")));
    // A success with the right code clears the pause.
    session.AccessCode = "1234";
    session.Window()->bbSynchronizeClick();
    EXPECT_EQ(TModTransmitForm::BackoffDelay(), 0);
}

TEST_F(QX652Test, EscDuringAWriteLetsTheBlockFinishAndYesStopsIt) {
    // The answer is queued beforehand because the question comes up inside WriteMemory, which does
    // not return until it is settled.
    session.Boxes.Answer(idYes);
    session.AtProgress(3, [this] {
        // Posted rather than sent, so the key is handled when the window next processes its events
        // and not inside the progress signal.
        QCoreApplication::postEvent(
            session.Window()->edVer,
            new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    int start = 24;
    EXPECT_FALSE(session.Window()->WriteMemory(QStringList{}, false, 3252, start));
    EXPECT_EQ(session.RequestsOf("00").size(), 3u);
    // Three blocks went out, so start is 624, the first address not yet written, and the write
    // could be continued from there.
    EXPECT_EQ(start, 24 + 3 * 200);
    EXPECT_EQ(session.Log().back(), U("Transmisja przerwana przez użytkownika"));
    EXPECT_TRUE(session.Window()->Aborted);
}

TEST_F(QX652Test, TheStatusReportAndItsMessage) {
    // The log lines below show the fields: 1F is signal 31, 125 is 12,5 V, and the closing 0110,
    // 01, 1, 0 and 1 are the inputs, the outputs, the two supplies and the handset.
    session.Device.SetStatus("1F1F192.168.001.010356938035643809125011001101");
    // Connecting has already asked for the status once, so the receiver is emptied to tie the
    // message below to this click.
    session.Editor.Received.clear();
    session.Window()->Button1Click();
    QCoreApplication::processEvents();
    const QStringList log = session.Log();
    for (const char* line : {"Poziom sygnału GSM: 31", "Napięcie akumulatora: 12,5",
                             "Stan wejść: 0110", "Stan wyjść: 01", "Zasilanie główne: OK",
                             "Zasilanie centralki: Nie", "Słuchawka podniesiona: Tak"})
        EXPECT_TRUE(log.contains(U(line))) << line;
    EXPECT_TRUE(session.Editor.Received.contains(0xB801));
    EXPECT_EQ(session.Window()->Status.ConnectionKind, U("Połączenie lokalne"));
}

TEST_F(QX652Test, TheClockShowsTwelveDigitsAndRefusesABadDate) {
    // Two digits each for year, month, day, hour, minute and second; year 09 is shown as 2009.
    session.Device.SetClockText("091231235958");
    session.Window()->bbGetTimeClick();
    EXPECT_EQ(session.Window()->edCzas->text(), "2009-12-31, 23:59:58");
    EXPECT_EQ(session.Window()->edDate->date(), QDate(2009, 12, 31));
    // Month 13 is no date: the user gets a message and the last good time stays on display.
    session.Device.SetClockText("091331235958");
    session.Window()->bbGetTimeClick();
    EXPECT_EQ(session.Boxes.Texts().back(), U("Niewłaściwe dane w polu daty i czasu!"));
    EXPECT_EQ(session.Window()->edCzas->text(), "2009-12-31, 23:59:58");
}

TEST_F(QX652Test, ClosingTheWindowInsideAnOperationFreesItAfterwards) {
    // Becomes null when the window is destroyed, while session.Window() is already null once the
    // window has been given up.
    QPointer<TModTransmitForm> window = session.Window();
    bool clickedDuringRead = false;
    session.AtProgress(2, [&] {
        window->bbGetTimeClick(); // does nothing while the read runs
        clickedDuringRead = true;
        // Frees the window from within its own read and even runs the pending deletions. The
        // object must survive this, because ReadMemory is still on the stack and will go on using
        // it.
        FreeTransmitForm();
        TStandaloneSession::DeleteFreed();
    });
    QStringList list;
    EXPECT_FALSE(window->ReadMemory(list, 24, 3252));
    EXPECT_TRUE(clickedDuringRead);
    EXPECT_TRUE(session.RequestsOf("0A").empty());
    EXPECT_EQ(TransmitForm, nullptr);
    ASSERT_FALSE(window.isNull()) << "freed while its operation ran";
    EXPECT_FALSE(window->OperationRunning());
    // With the operation over, nothing holds the window any more and the deletion goes through.
    TStandaloneSession::DeleteFreed();
    EXPECT_TRUE(window.isNull());
}

TEST(StandaloneEvents, QX391AsksInBlocksOfFiveAndAddsThePhoneNumbers) {
    TStandaloneSession session(TStandaloneModel::QX391);
    ASSERT_TRUE(session.Connect());
    std::vector<std::string> events = Events(100);
    // Event 12 has a code that is shown with a phone number; its second byte 3 points to
    // edStacja3.
    events[12] = std::string{char(0x24), char(3)};
    session.Device.SetEvents(events);
    session.Device.WriteMemory(StacjaAddress(3), LengthText("+48500600700"));
    session.Device.ClearRecord();
    session.Sleeps.clear();
    ASSERT_TRUE(session.Window()->DownloadEvents(23));
    std::vector<std::string> asked;
    for (const std::string& r : session.RequestsOf("05"))
        asked.push_back(r.substr(6));
    // After the command and code, each request holds a four-digit index and a two-digit count, all
    // in hex: 23 events make four blocks of five and, from 20 (0x14), one of three.
    EXPECT_EQ(asked, (std::vector<std::string>{"000005", "000505", "000A05", "000F05", "001403"}));
    // The number of edStacja3, read from the device.
    EXPECT_EQ(session.RequestsOf("01"), std::vector<std::string>{"0112340120"
                                                                 "10"});
    ASSERT_EQ(session.EventLists.size(), 1);
    const QStringList& rows = session.EventLists[0];
    ASSERT_EQ(rows.size(), 23);
    EXPECT_EQ(rows[0], U("    Pobudzenie linii wejściowej #0"));
    EXPECT_TRUE(rows[12].endsWith(" #3 [+48500600700]")) << rows[12].toStdString();
    EXPECT_EQ(session.Sleeps.back(), 2000);
}

TEST(StandaloneEvents, AReplyClaimingMoreEventsThanItHoldsGivesOnlyThoseItHolds) {
    TStandaloneSession session(TStandaloneModel::QX391);
    ASSERT_TRUE(session.Connect());
    session.Device.SetEvents(Events(100));
    // Version, count, version, then five events whose count byte claims nine.
    std::string records;
    // One event record is eight bytes, written as 16 hex digits, the first byte being the code 3.
    for (int i = 0; i < 5; ++i)
        records += "0300000000000000";
    // Queued after connecting, so the download takes them in this order. 0x64 reports 100 stored
    // events; the last reply gives index 0 and count 9 but holds 40 bytes, enough for five
    // records.
    for (const std::string& reply : {std::string("081A010203\r"), std::string("040064\r"),
                                     std::string("081A010203\r"), "06000009" + records + "\r"})
        session.Device.QueueRawReply(reply);
    ASSERT_TRUE(session.Window()->DownloadEvents(5));
    ASSERT_EQ(session.EventLists.size(), 1);
    EXPECT_EQ(session.EventLists[0].size(), 5);
}

TEST(StandaloneEvents, QX273AsksOneAtATimeAndNothingWithoutEvents) {
    TStandaloneSession session(TStandaloneModel::QX273);
    ASSERT_TRUE(session.Connect());
    session.Device.SetEvents(Events(3));
    ASSERT_TRUE(session.Window()->DownloadEvents(2));
    std::vector<std::string> asked;
    for (const std::string& r : session.RequestsOf("05"))
        asked.push_back(r.substr(6));
    // This model's requests hold the index alone, with no count after it.
    EXPECT_EQ(asked, (std::vector<std::string>{"0000", "0001"}));
    session.Device.SetEvents({});
    session.Device.ClearRecord();
    ASSERT_TRUE(session.Window()->DownloadEvents(10));
    EXPECT_TRUE(session.RequestsOf("05").empty());
    // An empty memory counts as success: no event is requested, and the list is still shown,
    // without rows.
    ASSERT_EQ(session.EventLists.size(), 2);
    EXPECT_TRUE(session.EventLists[1].isEmpty());
}

TEST(StandaloneCode, TheAccessCodeGoesToItsAddressAndTheCompareIsSilent) {
    TStandaloneSession session(TStandaloneModel::QX391);
    ASSERT_TRUE(session.Connect());
    session.Device.ClearRecord();
    // The first character sits in the lowest byte, so the code goes out in reading order as 41 42
    // 31 32.
    const uint32_t code = 'A' | 'B' << 8 | '1' << 16 | uint32_t('2') << 24;
    ASSERT_TRUE(session.Window()->WriteDWord(code, MemoryMap.AccessCodeAddress));
    // The write itself is still sent with the old code 1234, to address 0x3F22.
    EXPECT_EQ(session.RequestsOf("00"), std::vector<std::string>{"0012343F2241423132"});
    // The device now expects the new code, so the session has to use it for the requests that
    // follow.
    session.AccessCode = "AB12";
    session.Device.WriteMemory(0x3F0E, "+2026122112000000000");
    session.Device.ClearRecord();
    const QStringList before = session.Log();
    EXPECT_TRUE(session.Window()->CompareMemory(0x3F0E, "+2026122112000000000"));
    // Differs in the first character alone. Each compare reads the 20 bytes from the device
    // afresh, as the two equal requests below show.
    EXPECT_FALSE(session.Window()->CompareMemory(0x3F0E, "-2026122112000000000"));
    EXPECT_EQ(session.Device.Requests(),
              (std::vector<std::string>{"01AB123F0E14", "01AB123F0E14"}));
    EXPECT_EQ(session.Log(), before);
}

TEST(StandaloneNetwork, APendingOpenShowsTheSmsHintAndEscGivesUp) {
    // Set before the session is made, because its constructor scans the libraries; its destructor
    // clears these variables again.
    setenv("TESTNET_FLAGS", "0x08", 1);
    setenv("TESTNET_PENDING", "1", 1);
    TStandaloneSession session(TStandaloneModel::QX391, true);
    session.Boxes.Answer(idYes);
    bool hintShown = false;
    session.OnSleep = [&] {
        // The hook runs at every wait, also when no window exists. It acts on the third one only,
        // when the open is still pending.
        if (!TransmitForm || session.Sleeps.size() != 3) return;
        hintShown = TransmitForm->txSMS->isVisibleTo(TransmitForm);
        TransmitForm->Shell->EscRequested = true;
    };
    EXPECT_FALSE(session.Connect(0x80));
    EXPECT_TRUE(hintShown);
    EXPECT_EQ(TransmitForm, nullptr);
    ASSERT_EQ(session.ModalLogs.size(), 1);
    const QStringList& log = session.ModalLogs[0];
    // Guards the access to the last line but one below.
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log[log.size() - 2], U("Transmisja przerwana przez użytkownika"));
    EXPECT_EQ(log.back(), U("Błąd otwarcia połączenia"));
}

TEST(StandaloneNetwork, TheLogShowsTheParametersTheLibraryIsOpenedWith) {
    setenv("TESTNET_FLAGS", "0x08", 1);
    TStandaloneSession session(TStandaloneModel::QX391, true);
    const std::string params = (session.Folder / "params.txt").string();
    setenv("TESTNET_PARAMS", params.c_str(), 1);
    // The settings replace the caller's host and timeout. The ports 7000 and 7001 are not set
    // here, so the caller's values stay.
    SettingsFile().WriteString("Port", "RemoteIP", "10.0.0.5");
    SettingsFile().WriteInteger("Port", "Timeout", 20);
    SettingsFile().WriteInteger("Port", "Flags", 1);
    TConnectionParams caller{};
    SetShortString(caller.Host, "1.2.3.4");
    caller.Timeout = 5;
    caller.RemotePort = 7000;
    caller.LocalPort = 7001;
    ASSERT_TRUE(session.Connect(0x80, caller));
    const QStringList log = session.Log();
    for (const char* line :
         {"Rodzaj połączenia: Połączenie zdalne (Sieć)",
          "Sposób komunikacji: TestNet (serwer - APN publiczny)", "Adres IP nadajnika: 10.0.0.5",
          "Użyj protokołu TCP",
          "Numer portu w komputerze, na którym będą odbierane pakiety z nadajnika: 7001",
          "Timeout: 20s"})
        EXPECT_TRUE(log.contains(U(line))) << line;
    // The device's port is passed to the library, as the file below shows, but gets no line in the
    // log.
    for (const QString& line : log)
        EXPECT_FALSE(line.startsWith(U("Numer portu w nadajniku"))) << line.toStdString();
    // The test library leaves the parameters it was opened with in this file, so the log can be
    // held against what was really used.
    std::ifstream in(params);
    std::stringstream opened;
    opened << in.rdbuf();
    EXPECT_EQ(opened.str(),
              "Host=10.0.0.5\nRemotePort=7000\nLocalPort=7001\nFlags=1\nTimeout=20\n");
    // On a network link the version read brings the status along.
    EXPECT_EQ(session.Window()->Status.ConnectionKind, U("Połączenie sieciowe"));
}

} // namespace
