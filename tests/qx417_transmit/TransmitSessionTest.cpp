// The QX417 transmission window against the simulated transmitter: connecting and
// identifying, whole reads and writes with resume, the wrong-code back-off, the user break,
// the status on the editor's status bar, the restart wait and a link lost mid-transfer.
#include "ScriptedMessages.h"
#include "TransmitFixture.h"
#include "foundation/CommonTools.h"
#include "foundation/FEvents.h"
#include "foundation/Folders.h"
#include "foundation/ProtTools.h"
#include "platform/SpinEdit.h"
#include "qx417/QX417Defs.h"
#include "qx417/QX417Messages.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using sim::TSimFault;

// Leaves connecting to each test, because many must prepare the device, the settings or the events
// beforehand.
class TransmitTest : public ::testing::Test {
protected:
    // Needs an open window; a test that expects the link to fail reads ModalLogs instead.
    QStringList Log() const { return session.Window()->StatusLines(); }
    // The factory configuration, as the editor would hand it over.
    static QStringList Configuration() { return QX417DefaultConfigText().split(u'\r'); }
    // Calls Action the first time the progress bar of the window reaches Value.
    void AtProgress(int Value, std::function<void()> Action) {
        // Shared between the copies of the lambda and kept alive after this method returns.
        auto done = std::make_shared<bool>(false);
        // With the window as context object the connection ends when the window is deleted.
        QObject::connect(session.Window()->ProgressBar, &QProgressBar::valueChanged,
                         session.Window(), [Value, Action, done](int v) {
                             // The flag is set before Action runs, so a change of the bar caused
                             // by Action cannot start it again.
                             if (v != Value || *done) return;
                             *done = true;
                             Action();
                         });
    }

    // The Esc key reaches a control of the window once the block is done.
    void PressEscAfterBlock(int Block, QWidget* Target) {
        // Posted, not sent: the key waits in the queue until the running transfer lets events
        // through. The queue takes ownership of the event.
        AtProgress(Block, [Target] {
            QCoreApplication::postEvent(
                Target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        });
    }

    // The order matters: members are destroyed in reverse, so the session closes its window while
    // the clock and the message script still exist.
    TFakeClock clock;
    ScriptedMessages boxes;
    TTransmitSession session;
};

TEST_F(TransmitTest, ConnectingIdentifiesTheDeviceAndReadsTheIdentifier) {
    // The identifier is 20 characters long, trailing spaces included, which is the 0014 in the
    // request below: command 01, code D4B8, address 3F6C, length 0014.
    session.Device.WriteMemory(0x3F6C, "+20261221120000000  ");
    QString configId;
    ASSERT_TRUE(session.Connect(&configId));
    ASSERT_NE(session.Window(), nullptr);
    EXPECT_TRUE(IsConnected());
    EXPECT_NE(session.Device.Received().find("01D4B83F6C0014\r"), std::string::npos);
    // The trailing spaces are kept.
    EXPECT_EQ(configId, "+20261221120000000  ");
    EXPECT_EQ(session.Window()->edVer->text(), "QX-417 29.01.0203");
    const QStringList log = Log();
    EXPECT_TRUE(log.contains(QString::fromUtf8("Odczyt wersji: <QX-417, 29.01.0203>")));
    // The access code is masked in the log.
    EXPECT_TRUE(log.contains(QString::fromUtf8("Kod dostępu: ****")));
    // The masked line alone would not prove that the code stays out of the other lines.
    for (const QString& line : log)
        EXPECT_FALSE(line.contains("D4B8")) << line.toStdString();
    EXPECT_EQ(session.Editor.LastLampColour(), QColor(0, 255, 0));
    EXPECT_TRUE(session.ModalLogs.isEmpty());
}

TEST_F(TransmitTest, TheLogNamesTheComPortThatIsOpened) {
    // The caller's record names COM 1; the settings file says COM 3, where the device is.
    std::filesystem::remove(session.Folder / "COM1");
    session.Device.LinkAs(session.Folder.path(), 3);
    SettingsFile().WriteInteger("Port", "Port", 3);
    // Connect still asks for port 1, whose link is gone, so success shows that the setting
    // decides.
    ASSERT_TRUE(session.Connect());
    const QStringList log = Log();
    EXPECT_TRUE(log.contains(QString::fromUtf8("Numer portu szeregowego: 3")));
    EXPECT_FALSE(log.contains(QString::fromUtf8("Numer portu szeregowego: 1")));
}

TEST_F(TransmitTest, TheWindowShowsItsLogWithoutTheConnectionPages) {
    ASSERT_TRUE(session.Connect());
    // A child widget counts as visible only once its window is shown, so the checks below need
    // this.
    session.Window()->show();
    QCoreApplication::processEvents();
    QTabWidget* pages = session.Window()->pcCfg;
    EXPECT_EQ(pages->count(), 1);
    EXPECT_FALSE(pages->findChild<QTabBar*>()->isVisible());
    EXPECT_TRUE(session.Window()->RxDBGrid1->isVisible());
}

// The identity is checked before any memory is read; a wrong one closes the window and leaves its
// reason in the log.
TEST_F(TransmitTest, AnotherDeviceTypeIsRefused) {
    session.Device.SetVersion(0x2A, "010203");
    EXPECT_FALSE(session.Connect());
    EXPECT_EQ(TransmitForm, nullptr);
    EXPECT_FALSE(IsConnected());
    // The window stayed up modally with its log before it went.
    ASSERT_EQ(session.ModalLogs.size(), 1);
    EXPECT_EQ(session.ModalLogs[0].back(),
              QString::fromUtf8("Odczyt wersji: <-- Niewłaściwe urządzenie (ID:002A)-->"));
    // No read request was sent, so the refusal came before the first access to memory.
    EXPECT_TRUE(session.RequestsOf("01").empty());
}

// Calls OpenTransmitForm directly, because the session's Connect always asks for the cable
// protocol.
TEST_F(TransmitTest, WithoutAMatchingLibraryNothingIsOpened) {
    const struct {
        uint16_t ProtocolId;
        bool Libraries;
        const char* Error;
    } cases[] = {
        {PROT_MEMNET, true, "Brak odpowiedniego protokołu transmisji!"},
        {PROT_MEMCABLE, false, "Brak bibliotek obsługi transmisji!"},
    };
    // The case that clears the libraries must stay last, since nothing loads them again within the
    // test.
    for (const auto& c : cases) {
        if (!c.Libraries) ProtLibraries.clear();
        ScriptedMessages shown;
        EXPECT_FALSE(OpenTransmitForm(c.ProtocolId, TConnectionParams{}, false, {}, nullptr, 0, 0,
                                      {}, &session.Editor));
        EXPECT_EQ(shown.Texts(), QStringList{QString::fromUtf8(c.Error)});
        EXPECT_EQ(TransmitForm, nullptr);
    }
    // Both errors are found before a byte is sent.
    EXPECT_TRUE(session.Device.Requests().empty());
}

// Blocks are 0x1C2 = 450 bytes. From 0004 seventeen full blocks reach 4 + 17 * 450 = 7654 = 1DE6,
// and the last takes the remaining 1D = 29 bytes up to 1E02.
TEST_F(TransmitTest, AWholeReadTakesEighteenBlocksAndGivesTheWrittenConfiguration) {
    ASSERT_TRUE(session.Connect());
    int first = MemoryMap.FirstAddress;
    ASSERT_TRUE(
        session.Window()->WriteMemory(Configuration(), 0, false, MemoryMap.LastAddress, first));
    // The start address is also an output: after a full write it stands one past the last address.
    EXPECT_EQ(first, MemoryMap.LastAddress + 1);
    session.Device.ClearRecord();

    QStringList list;
    ASSERT_TRUE(session.Window()->ReadMemory(list, MemoryMap.FirstAddress, MemoryMap.LastAddress));
    const std::vector<std::string> reads = session.RequestsOf("01");
    ASSERT_EQ(reads.size(), 18u);
    EXPECT_EQ(reads.front(), "01D4B8000401C2");
    EXPECT_EQ(reads.back(), "01D4B81DE6001D");
    // What was read is what was written, value by value.
    QString written, read;
    // An image has two hex digits per byte counted from address 0, so the data from address 4
    // start at character 8.
    ListToImage(Configuration(), written);
    ListToImage(list, read);
    const int length = 2 * (MemoryMap.LastAddress + 1 - MemoryMap.FirstAddress);
    EXPECT_EQ(read.mid(8, length), written.mid(8, length));
    EXPECT_EQ(Log().back(), QString::fromUtf8("Przetwarzanie danych..."));
}

// The start address passed by reference is what makes resuming work: a failure leaves it at the
// block that failed, and the next call goes on from there.
TEST_F(TransmitTest, AFailedWriteResumesAtItsBlockAfterTheBackOff) {
    ASSERT_TRUE(session.Connect());
    auto* window = session.Window();
    // The device stops taking the code in the fifth block.
    AtProgress(4, [&] { session.Device.SetAccessCode("0000"); });
    int first = MemoryMap.FirstAddress;
    EXPECT_FALSE(window->WriteMemory(Configuration(), 0, false, MemoryMap.LastAddress, first));
    // 4 + 4 * 450 = 1804 = 070C, the address the resumed write begins with further down.
    const int failed = MemoryMap.FirstAddress + 4 * MemoryMap.BlockSize;
    EXPECT_EQ(first, failed);
    EXPECT_EQ(Log().back(), QString::fromUtf8("Zapis danych - Błąd: Błędny kod dostępu"));

    // Six more failed attempts: the pause doubles up to 64 ms and stays there.
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(window->WriteMemory(Configuration(), 0, false, MemoryMap.LastAddress, first));
    // Seven sleeps for seven failures, the first of them from the write that broke off.
    EXPECT_EQ(clock.Sleeps, (std::vector<int>{2, 4, 8, 16, 32, 64, 64}));
    EXPECT_EQ(first, failed);

    session.Device.SetAccessCode("D4B8");
    session.Device.ClearRecord();
    ASSERT_TRUE(window->WriteMemory(Configuration(), 0, false, MemoryMap.LastAddress, first));
    const std::vector<std::string> writes = session.RequestsOf("00");
    // 18 blocks less the four already written.
    ASSERT_EQ(writes.size(), 14u);
    EXPECT_EQ(writes.front().substr(0, 10), "00D4B8070C");
    EXPECT_EQ(TModTransmitForm::BackoffDelay(), 0) << "a success with a code resets the pause";
    QString image;
    ListToImage(Configuration(), image);
    // 1DFF bytes from 0004 end at 1E02, so blocks from both the broken and the resumed write are
    // compared with the source.
    EXPECT_EQ(session.Device.ReadMemory(0x0004, 0x1DFF), [&] {
        std::string bytes;
        for (int a = 4; a <= MemoryMap.LastAddress; ++a)
            bytes += static_cast<char>(GetHexByte(image, a));
        return bytes;
    }());
}

// A device that needs no code also accepts an empty one, so that success says nothing about the
// code and must leave the pause alone.
TEST_F(TransmitTest, OnlyASuccessSentWithACodeResetsThePause) {
    ASSERT_TRUE(session.Connect());
    auto* window = session.Window();
    // The device now expects another code than the session sends, so the write fails and the pause
    // starts at 2 ms.
    session.Device.SetAccessCode("0000");
    EXPECT_FALSE(window->WriteMemoryText(0x3F6C, "?"));
    EXPECT_EQ(TModTransmitForm::BackoffDelay(), 2);
    session.Device.SetCodeRequired(false);
    session.AccessCode.clear();
    EXPECT_TRUE(window->WriteMemoryText(0x3F6C, "?"));
    EXPECT_EQ(TModTransmitForm::BackoffDelay(), 2);
    session.AccessCode = "D4B8";
    session.Device.SetAccessCode("D4B8");
    session.Device.SetCodeRequired(true);
    EXPECT_TRUE(window->WriteMemoryText(0x3F6C, "+"));
    EXPECT_EQ(TModTransmitForm::BackoffDelay(), 0);
    // The text is sent as hex bytes: the plus sign is 2B.
    EXPECT_EQ(session.RequestsOf("00").back(), "00D4B83F6C2B");
    // The pause is served once, with the failure; the later writes add no sleep though it still
    // stood at 2.
    EXPECT_EQ(clock.Sleeps, std::vector<int>{2});
}

// The key goes to the log grid here and to the window itself in the next test, so both routes are
// covered.
TEST_F(TransmitTest, EscAndYesStopATransferAfterTheRunningBlock) {
    ASSERT_TRUE(session.Connect());
    auto* window = session.Window();
    // Queued before the read, because the question comes up in the middle of it.
    boxes.Answer(idYes);
    PressEscAfterBlock(2, window->RxDBGrid1);
    QStringList list;
    EXPECT_FALSE(window->ReadMemory(list, MemoryMap.FirstAddress, MemoryMap.LastAddress));
    EXPECT_EQ(session.RequestsOf("01").size(), 2u) << "the running block completes";
    ASSERT_EQ(boxes.Texts(), QStringList{QString::fromUtf8("Przerwać transmisję?")});
    EXPECT_EQ(Log().back(), QString::fromUtf8("Transmisja przerwana przez użytkownika"));
    // A broken read hands over nothing, not even the two blocks that arrived.
    EXPECT_TRUE(list.isEmpty());
    EXPECT_TRUE(window->ErrorFlag());
}

TEST_F(TransmitTest, EscAndNoLetTheTransferGoOn) {
    ASSERT_TRUE(session.Connect());
    auto* window = session.Window();
    boxes.Answer(idNo);
    PressEscAfterBlock(2, window);
    QStringList list;
    // The question interrupts the transfer only while it is open; the read still finishes with
    // success.
    EXPECT_TRUE(window->ReadMemory(list, MemoryMap.FirstAddress, MemoryMap.LastAddress));
    EXPECT_EQ(boxes.Texts().size(), 1);
}

// Connecting alone must fill the panels; the test sends no further request and lets no time pass.
TEST_F(TransmitTest, TheStatusReadAtConnectionShowsOnTheStatusBar) {
    ASSERT_TRUE(session.Connect());
    const QStringList panels = session.Editor.PanelTexts();
    EXPECT_EQ(panels[0], QString::fromUtf8("Sygnał GSM: 31/31"));
    EXPECT_EQ(panels[1], "IP:192.168.001.010");
    EXPECT_EQ(panels[2], "IMEI: 356938035643809");
    EXPECT_EQ(panels[3], QString::fromUtf8("Wejścia: 00000000000000"));
    EXPECT_EQ(panels[4], QString::fromUtf8("Wyjścia: 0000"));
    EXPECT_EQ(panels[5], "Uzbrojenie: 0/0");
    EXPECT_EQ(panels[6], "Aku: 12,5");
    EXPECT_EQ(panels[7], QString::fromUtf8("Połączenie lokalne"));
    EXPECT_GE(session.Editor.Count(WM_STATUSCHANGED), 1);
}

// A poll spans two ticks: one sends the request and the next collects the reply, so the window
// never waits for the device inside the timer.
TEST_F(TransmitTest, SupervisionPollsTheStatusAndShowsTheLamp) {
    ASSERT_TRUE(session.Connect());
    auto* window = session.Window();
    // Drops the status request of the connection, so that only polls are counted below.
    session.Device.ClearRecord();
    // Goes through the hook of the fake clock, which moves the time and then runs the window's
    // timer method.
    TransmitClock().Sleep(1000); // a tick sends the request
    EXPECT_TRUE(window->PollPending());
    TransmitClock().Sleep(1000); // the next takes its reply
    EXPECT_FALSE(window->PollPending());
    EXPECT_EQ(window->FailureCount(), 0);
    EXPECT_EQ(window->IndicatorColour(), QColor(0, 255, 0));
    for (int i = 0; i < 3; ++i)
        TransmitClock().Sleep(1000);
    // Five seconds have passed, but the request went out at the first, so only four lie between.
    // Two more seconds bring the second request.
    EXPECT_EQ(session.RequestsOf("0E"), std::vector<std::string>{"0ED4B8"})
        << "the next request only five seconds after the last";
    TransmitClock().Sleep(2000);
    EXPECT_EQ(session.RequestsOf("0E").size(), 2u);
}

TEST_F(TransmitTest, ASilentDeviceMakesTheRestartWaitEndFalseAfterTheFullTime) {
    ASSERT_TRUE(session.Connect());
    auto* window = session.Window();
    // Far longer than the wait, so no answer comes before it ends.
    session.Device.SetRestartTime(std::chrono::hours(1));
    ASSERT_TRUE(window->RestartDevice());
    EXPECT_EQ(session.RequestsOf("14"), std::vector<std::string>{"14D4B8"});
    const double start = clock.ElapsedSeconds();
    EXPECT_FALSE(window->WaitRestart(15));
    const double waited = clock.ElapsedSeconds() - start;
    EXPECT_GE(waited, 15.0);
    // The wait may overrun its limit by less than half a second.
    EXPECT_LT(waited, 15.5);
    EXPECT_FALSE(window->txRestart->isVisible());
    EXPECT_GT(window->FailureCount(), 0);
    // Red after a failed poll, maroon while the next one is out.
    EXPECT_TRUE(session.Editor.LampWas(QColor(255, 0, 0)));
    // The wait can end with a poll still out or just failed, so either colour is right.
    EXPECT_TRUE(session.Editor.LastLampColour() == QColor(255, 0, 0) ||
                session.Editor.LastLampColour() == QColor(128, 0, 0));
    EXPECT_FALSE(window->DeviceStatus.Valid);
    EXPECT_TRUE(session.Editor.PanelTexts()[0].isEmpty()) << "the status bar is cleared";
}

// The simulator keeps its own restart time here, so the wait must end on the first good answer and
// not at the limit of 15 seconds.
TEST_F(TransmitTest, ADeviceBackAfterItsRestartEndsTheWaitEarly) {
    ASSERT_TRUE(session.Connect());
    auto* window = session.Window();
    ASSERT_TRUE(window->RestartDevice());
    const double start = clock.ElapsedSeconds();
    EXPECT_TRUE(window->WaitRestart(15));
    const double waited = clock.ElapsedSeconds() - start;
    // The lower bound shows that an answer is not accepted straight after the restart request.
    EXPECT_GE(waited, 2.0);
    EXPECT_LT(waited, 5.0);
    EXPECT_EQ(window->FailureCount(), 0);
}

TEST_F(TransmitTest, ALinkLostMidTransferIsReportedAndTheEditorToldByItsMessages) {
    ASSERT_TRUE(session.Connect());
    auto* window = session.Window();
    // The version counts because a read asks the device for its identity before the first block.
    session.Device.CutAfter(4); // the version and three blocks
    QStringList list;
    EXPECT_FALSE(window->ReadMemory(list, MemoryMap.FirstAddress, MemoryMap.LastAddress));
    EXPECT_EQ(Log().back(), QString::fromUtf8("Odczyt danych - Błąd: Błąd odczytu"));
    // The supervision finds the silent device and tells the editor.
    for (int i = 0; i < 30; ++i)
        TransmitClock().Sleep(1000);
    // The failed polls add up until the window warns the user and clears the status.
    EXPECT_GE(window->FailureCount(), 5);
    EXPECT_TRUE(boxes.Texts().contains(QString::fromUtf8(
        "Wystąpił problem w komunikacji z nadajnikiem.\r\nJeżeli problem będzie się utrzymywał, "
        "rozłącz bieżące połączenie i nawiąż nowe.")));
    EXPECT_FALSE(window->DeviceStatus.Valid);
    QCoreApplication::processEvents();
    // At least one message from connecting and one from the loss.
    EXPECT_GE(session.Editor.Count(WM_STATUSCHANGED), 2);
    EXPECT_TRUE(session.Editor.PanelTexts()[0].isEmpty()) << "the status bar is cleared";
    // The next operation refuses with the link text and touches no device.
    EXPECT_FALSE(window->ReadMemory(list, MemoryMap.FirstAddress, MemoryMap.LastAddress));
    EXPECT_EQ(Log().back(), QString::fromUtf8("Brak komunikacji z nadajnikiem!"));
}

// The version is asked again before a transfer. The device connected as 29.01.0203 and now answers
// 010204, so the read fails before any block.
TEST_F(TransmitTest, ADeviceThatChangesItsIdentityClosesTheLink) {
    ASSERT_TRUE(session.Connect());
    session.Device.SetVersion(0x29, "010204");
    QStringList list;
    EXPECT_FALSE(session.Window()->ReadMemory(list, MemoryMap.FirstAddress, MemoryMap.LastAddress));
    EXPECT_TRUE(boxes.Texts().contains(QString::fromUtf8(
        "Nadajnik podał niezgodne dane identyfikacyjne. Połączenie zostanie zamknięte.")));
    QCoreApplication::processEvents(); // WM_LINKLOST: the editor disconnects
    EXPECT_EQ(session.Editor.Count(WM_LINKLOST), 1);
    // The message is posted, so the window closes only when the events are processed, after
    // ReadMemory has returned and is done with it.
    EXPECT_EQ(TransmitForm, nullptr);
    TTransmitSession::DeleteFreed();
}

// The fake clock starts at 46000.0 days, which is 20431 days after the Unix epoch: 1765238400
// seconds, or 69376680 in hex.
TEST_F(TransmitTest, TheClockIsSetAsUnixSecondsInHex) {
    ASSERT_TRUE(session.Connect());
    clock.Sleeps.clear();
    // The fake clock stands at a whole second; its local time is the device's wall clock.
    QString text;
    ASSERT_TRUE(session.Window()->SetClockToNow(text));
    EXPECT_EQ(text, HexDigits(static_cast<uint32_t>(DateTimeToUnix(TransmitClock().Now())), 8));
    EXPECT_EQ(session.Device.Clock(), text.toUInt(nullptr, 16));
    // Reads the time back from the device into the field; 46000 falls in December 2025.
    session.Window()->bbGetTimeClick();
    EXPECT_TRUE(session.Window()->edCzas->text().startsWith("2025"));
}

// Event memory of 10 records, each marked by its first byte.
class EventDownloadTest : public TransmitTest {
protected:
    // A record is 29 bytes: its number and 28 filler bytes. The text function turns the first byte
    // into the row's ID, so the IDs shown tell which records arrived and in what order.
    void SetUp() override {
        std::vector<std::string> records;
        for (int i = 0; i < 10; ++i)
            records.push_back(std::string(1, static_cast<char>(i)) + std::string(28, '\x11'));
        session.Device.SetEvents(records);
        MemoryMap.EventTextFunc = [](void*, QList<TEventRow>* Rows, const uint8_t* Event, bool,
                                     int32_t) {
            TEventRow row;
            row.ID = QString::number(Event[0]);
            Rows->append(row);
        };
        // Replaces the session's runner, so ModalLogs stays empty in these tests; the IDs are
        // taken from the first column of the event list.
        TransmitModalRunner() = [this](QDialog* Window) {
            if (auto* list = qobject_cast<T_FEvents*>(Window))
                for (int r = 0; r < list->dgEvents->model()->rowCount(); ++r)
                    shownIds << list->dgEvents->model()->index(r, 0).data().toString();
            return 0;
        };
    }
    // The memory map is global, so the function must not remain for other tests.
    void TearDown() override { MemoryMap.EventTextFunc = nullptr; }
    QStringList shownIds;
};

TEST_F(EventDownloadTest, TheLastTenEventsComeInTwoRequests) {
    ASSERT_TRUE(session.Connect());
    ASSERT_TRUE(session.Window()->DownloadEvents(10));
    // After the code come four digits for the first event and two for the count. Ten events are
    // split into 8 from 0000 and 2 from 0008.
    EXPECT_EQ(session.RequestsOf("05"), (std::vector<std::string>{"05D4B8000008", "05D4B8000802"}));
    EXPECT_EQ(shownIds, (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
}

// The fault is set once the first request is done, so it strikes the second. The download still
// returns true and shows the 8 events it has.
TEST_F(EventDownloadTest, AFailedSecondRequestStillShowsTheFirstBlock) {
    ASSERT_TRUE(session.Connect());
    AtProgress(1, [&] { session.Device.InjectFault(TSimFault::OutOfRange, 1); });
    ASSERT_TRUE(session.Window()->DownloadEvents(10));
    EXPECT_EQ(shownIds.size(), 8);
}

TEST_F(EventDownloadTest, ADeviceClaimingMoreRecordsThanAskedGivesOnlyThoseAsked) {
    // With only the first-event number compared, the count byte is the device's own claim.
    TCommOpRec& row = CommOpRecs[QX417MemoryMapDefs.OpSlots[osGetEvent]];
    // The table is global, so the old length is kept and put back after the download.
    const int32_t cmpLen = row.CmpLen;
    // Four digits cover the first-event number 0008 and leave out the count behind it.
    row.CmpLen = 4;
    ASSERT_TRUE(session.Connect());
    // The second answer claims 9 records where 2 were asked for and 2 arrived.
    AtProgress(1, [&] {
        // 2 * 29 * 2 = 116 digits are two records of 29 bytes. With every digit a 3 each byte is
        // 33 hex, or 51, which is the last ID expected below.
        session.Device.QueueRawReply("06"
                                     "000809" +
                                     std::string(2 * 29 * 2, '3') + "\r");
    });
    const bool ok = session.Window()->DownloadEvents(10);
    // Put back before the result is asserted, since a failed ASSERT leaves the test at once.
    row.CmpLen = cmpLen;
    ASSERT_TRUE(ok);
    // Trusting the claim would give 8 + 9 = 17 rows; the number asked for sets the limit.
    EXPECT_EQ(shownIds.size(), 10);
    EXPECT_EQ(shownIds.back(), "51");
}

// An empty memory is a success: one request with count 00, and no event reaches the list.
TEST_F(EventDownloadTest, AnEmptyEventMemorySendsOneRequestForNone) {
    session.Device.SetEvents({});
    ASSERT_TRUE(session.Connect());
    ASSERT_TRUE(session.Window()->DownloadEvents(10));
    EXPECT_EQ(session.RequestsOf("05"), std::vector<std::string>{"05D4B8000000"});
    EXPECT_TRUE(shownIds.isEmpty());
}

} // namespace

namespace {

// The count goes through the settings file: closing the first window writes it and the constructor
// of the next one reads it.
TEST_F(TransmitTest, TheEventCountIsKeptWhenTheWindowCloses) {
    ASSERT_TRUE(session.Connect());
    session.Window()->edEvCount->SetValue(25);
    session.Window()->txCanBreak->hide();
    session.Window()->bbCloseClick();
    // Closing does not free the window, so it can still be asked for its log here;
    // FreeTransmitForm below does that.
    EXPECT_TRUE(session.Window()->StatusLines().isEmpty()) << "closing empties the log";
    EXPECT_EQ(SettingsFile().ReadInteger("Port", "Events", 0), 25);
    FreeTransmitForm();
    TTransmitSession::DeleteFreed();
    // Built without a link, so the value can only come from the settings.
    TQX417TransmitForm next;
    EXPECT_EQ(next.edEvCount->Value(), 25);
}

} // namespace
