// The QX539 and QX547 libraries (and QX286 where it behaves as they do) end to end: the built
// module in DevLibHost, the AT protocol library of the run tree and the simulated transmitter
// as COM1.
#include "GsmHostFixture.h"
#include "foundation/ConfigFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using testsupport::Matching;
using testsupport::PacketList;
using testsupport::TDevLibHost;

// Runs the built libraries in a host process and judges them from outside, by the host's replies,
// the requests that reach the simulator and the files left in the run folder. A test starts a
// library, loads the defaults with "LoadConfig -", edits through the form's controls and then
// sends, reads or saves. Answers to a dialog are queued with "Modal" before the call that opens
// it, in the order the dialogs appear. Requests() hands over what has arrived and starts a new
// list, so tests call it once to drop earlier traffic and again to collect their own.
class GsmLibraryTest : public TGsmHostFixture {
protected:
    // 0x12 is 18, the device number QX539 reports and saves as "Device=18". A test of another
    // library that talks to the simulator has to set the version itself.
    GsmLibraryTest() : TGsmHostFixture(0x12, "010203") {}

    TDevLibHost& Start(const std::string& Library = "QX539") {
        return StartLibrary(Library, false);
    }
};

TEST_F(GsmLibraryTest, BothLibrariesDescribeTheirDevices) {
    struct TCase {
        const char* Library;
        const char* Info;
    };
    for (const TCase& c :
         {TCase{"QX539", "18 0x3E 0x0C QX-539"}, TCase{"QX547", "15 0x06 0x04 QX-547"}}) {
        // The host is made directly here, because the reply to "Load" is itself under test. Its "1
        // 4" is the kind and version of the library's id record.
        TDevLibHost host(testsupport::DeviceLibrary(c.Library), App.path());
        EXPECT_EQ(host.Value("Load"), "1 4");
        EXPECT_EQ(host.Value("GetDevLibraryInfo"), c.Info);
    }
}

TEST_F(GsmLibraryTest, TheDefaultsSaveEachNameOnceWithTheHeaderLast) {
    for (const char* library : {"QX539", "QX547"}) {
        SCOPED_TRACE(library);
        TDevLibHost& host = Start(library);
        host.Ok("LoadConfig -");
        EXPECT_EQ(host.Value("SaveConfig " + File("saved.txt")), "1");
        const QStringList saved = Lines("saved.txt");
        QSet<QString> names;
        // The name is what stands before the first "=", so a second line for a name fails even
        // when its value differs.
        for (const QString& line : saved) {
            const QString name = line.section(u'=', 0, 0);
            EXPECT_FALSE(names.contains(name)) << line.toStdString();
            names.insert(name);
        }
        const bool is539 = std::string(library) == "QX539";
        // The last four lines are compared as a block, which fixes the order of the header lines
        // as well as their place at the end.
        EXPECT_EQ(saved.mid(saved.size() - 4),
                  QStringList({"CfgVersion=1", "InfoCount=0", "CACode=D4B8",
                               is539 ? "Device=18" : "Device=15"}));
        EXPECT_FALSE(names.contains("InfoText0"));
        // With no activity test chosen, the test message is blanked to two spaces, so this is
        // saved and not the factory text.
        EXPECT_TRUE(saved.contains("edSBKod8=  "));
        EXPECT_EQ(host.Value("GetDataChanged"), "0");
        // The next library needs a fresh host, and the old file must go so that a failed save
        // can't be checked against it.
        host_.reset();
        std::filesystem::remove(App / "saved.txt");
    }
}

TEST_F(GsmLibraryTest, TheChangedPacketsNameTheGroupsOnce) {
    TDevLibHost& host = Start();
    host.Ok("LoadConfig -");
    // A load shows one station row, so four clicks bring up rows 2 to 5 and edStacja5 can be typed
    // into.
    for (int i = 0; i < 4; ++i)
        host.Ok("Click bbAdd");
    host.Ok("Type edStacja5 +48601000005");
    // The number in brackets is the packet's sub-number, counted from zero: the fifth station is
    // 4. The clicks that added the rows list nothing.
    EXPECT_EQ(PacketList(host), QString::fromUtf8("Zapis numerów stacji bazowych (4)"));
    host.Ok("LoadConfig -");
    // Two edits of one control fall into one group, which must be listed once.
    host.Ok("Type edWePob3 7");
    host.Ok("Type edWePob3 8");
    EXPECT_EQ(PacketList(host), QString::fromUtf8("Zapis grupy \"Wejścia\""));
    // Clicks that change nothing mark nothing.
    host.Ok("LoadConfig -");
    host.Ok("Click gbRemoteHost1");
    host.Ok("Click edCipherKey");
    EXPECT_EQ(PacketList(host), "");
    EXPECT_EQ(host.Value("GetDataChanged"), "0");
}

// The access code changes only through its button, in every GSM library (the simulator as
// the library's device).
struct TAccessCodeCase {
    const char* Library;
    // The type the simulator has to report for the library to accept it as its own device.
    uint8_t Type;
};
const TAccessCodeCase AccessCodeCases[] = {{"QX539", 0x12}, {"QX286", 0x0E}};

TEST_F(GsmLibraryTest, TheAccessCodeEditTakesNoTypedKeyAndAClickMarksNothing) {
    for (const TAccessCodeCase& c : AccessCodeCases) {
        SCOPED_TRACE(c.Library);
        TDevLibHost& host = Start(c.Library);
        host.Ok("LoadConfig -");
        // The keys must leave the shown code alone, and the click after them must not flag a
        // change either.
        host.Ok("Type edKodDostepu 12");
        EXPECT_EQ(host.Text("edKodDostepu"), "D4B8");
        host.Ok("Click edKodDostepu");
        EXPECT_EQ(host.Value("GetDataChanged"), "0");
        host_.reset();
    }
}

TEST_F(GsmLibraryTest, AChangedOnlySendWritesTheOneGroupAndKeepsTheSet) {
    TDevLibHost& host = Start();
    host.Ok("LoadConfig -");
    for (int i = 0; i < 4; ++i)
        host.Ok("Click bbAdd");
    host.Ok("Type edStacja5 +48601000005");
    // Drops whatever was sent so far, so that the count below covers this send alone.
    Requests();
    host.Ok("Modal Click rbZmiany;Click OK");
    EXPECT_EQ(host.Value("SendAll"), "1");
    const std::vector<std::string> r = Requests();
    // The version check and the clock come before a send of any size; the third request is the one
    // changed group.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0], "AT+POVER");
    // 13 characters are the 9 of "AT+PZTIME" and the 4 of the access code. The time after them
    // differs from run to run.
    EXPECT_EQ(r[1].substr(0, 13), "AT+PZTIMED4B8");
    // After the access code comes the sub-number in two digits, 04 for the fifth row, then the
    // number itself.
    EXPECT_EQ(r[2], "AT+PZGSMD4B804+48601000005");
    // 512 is 0x200, the bit of the station numbers' data set on the QX539.
    EXPECT_TRUE(Ini().contains("[QX-539]\r\nSet=512")) << Ini().toStdString();
    EXPECT_EQ(PacketList(host), "");
}

// Edited, saved as a file, reopened and sent whole; then read back whole after the defaults:
// the list is the file's but for what the device does not hold.
TEST_F(GsmLibraryTest, AWholeSendAndAWholeReadCarryTheConfiguration) {
    TDevLibHost& host = Start();
    host.Ok("LoadConfig -");
    host.Ok("Type edWeOpis1 Drzwi");
    host.Ok("Type edSMSCenter +48111");
    host.Ok("Type edNazwaAPN1 internet");
    host.Ok("Type edKonto konto7");
    host.Ok("Click bbAdd");
    host.Ok("Type edStacja2 +48602000002");
    host.Ok("Focus edKonto");
    EXPECT_EQ(host.Value("SaveConfig " + File("edited.txt")), "1");
    host.Ok("LoadConfig " + Reopened(Lines("edited.txt"), "TolvernIII"));
    EXPECT_EQ(host.Text("edStacja2"), "+48602000002");
    Requests();
    host.Ok("Modal Click OK");
    EXPECT_EQ(host.Value("SendAll"), "1");
    const std::vector<std::string> sent = Requests();
    ASSERT_GT(sent.size(), 10u);
    EXPECT_EQ(sent[0], "AT+POVER");
    EXPECT_EQ(sent[1].substr(0, 13), "AT+PZTIMED4B8");
    EXPECT_TRUE(QRegularExpression("^AT\\+PZTIMED4B8\\d\\d/\\d\\d/\\d\\d,\\d\\d:\\d\\d:\\d\\d$")
                    .match(QString::fromStdString(sent[1]))
                    .hasMatch())
        << sent[1];
    // The groups in the order of the group table, each indexed one once per sub-number.
    QStringList order;
    // Starts after the version and the clock. Cutting at the access code leaves the bare command,
    // and neighbouring repeats count once, so a group that came back later would appear twice and
    // fail the comparison.
    for (size_t i = 2; i < sent.size(); ++i) {
        const QString command = QString::fromStdString(sent[i]).section("D4B8", 0, 0);
        if (order.isEmpty() || order.back() != command) order << command;
    }
    EXPECT_EQ(order, WholeSendGroups());
    // The form shows two station rows here, yet all 36 numbers go out, the unused ones included.
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                            [](const std::string& r) { return r.rfind("AT+PZGSM", 0) == 0; }),
              36);
    // The sub-number is hexadecimal: edSBKod8 has 32, which is sent as 20, and the two blanks
    // after it are its value.
    EXPECT_NE(std::find(sent.begin(), sent.end(), "AT+PZSMSD4B820  "), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), "AT+PZAPNNAMEAD4B8internet"), sent.end());

    // The defaults wipe the edited values first, so what is saved next can only have come from the
    // device.
    host.Ok("LoadConfig -");
    host.Ok("Modal Click rbAll;Click OK");
    EXPECT_EQ(host.Value("GetAll"), "1");
    EXPECT_EQ(host.Value("SaveConfig " + File("read.txt")), "1");
    EXPECT_EQ(DeviceHeld(Lines("read.txt")), DeviceHeld(Lines("edited.txt")));
    // A completed read leaves the data flagged as changed for the host.
    EXPECT_EQ(host.Value("GetDataChanged"), "1");
}

TEST_F(GsmLibraryTest, TheAccessCodeChangeTellsTheHostOnlyOnSuccess) {
    for (const TAccessCodeCase& c : AccessCodeCases) {
        SCOPED_TRACE(c.Library);
        // The pass before left the simulator with another type and with the changed code, so both
        // are set again.
        Sim.SetVersion(c.Type, "010203");
        Sim.SetAccessCode("D4B8");
        TDevLibHost& host = Start(c.Library);
        host.Ok("LoadConfig -");
        Requests();
        // Two dialogs follow one click: the new code is entered first and then confirmed.
        host.Ok("Modal Type edKod 1234;Click OK");
        host.Ok("Modal Click Yes");
        const QStringList events = host.Ok("Click bbChangeKodDostepu");
        // The request carries the old code and right behind it the new one.
        EXPECT_EQ(Requests(), std::vector<std::string>({"AT+POVER", "AT+PZKDD4B81234"}));
        // The new code travels as four ASCII bytes with the first character lowest: "1" is 0x31
        // and "4" is 0x34, which gives 0x34333231.
        EXPECT_EQ(Matching(events, "message 0x8001 "), QStringList{"0 0x34333231"});
        EXPECT_EQ(host.Text("edKodDostepu"), "1234");

        // The last argument is how many requests pass before the fault: the version is answered,
        // and the change itself gets the error.
        Sim.InjectFault(sim::TAtFault::Error, 1, 1);
        host.Ok("Modal Type edKod 5678;Click OK");
        host.Ok("Modal Click Yes");
        // A third answer is needed this time, for the error box.
        host.Ok("Modal Click OK");
        const QStringList failed = host.Ok("Click bbChangeKodDostepu");
        EXPECT_TRUE(Matching(failed, "message ").isEmpty());
        EXPECT_TRUE(
            failed.contains(QString::fromUtf8("box Błąd: Podczas zmiany kodu wystąpił błąd")))
            << failed.join('\n').toStdString();
        EXPECT_EQ(host.Text("edKodDostepu"), "1234");
        host_.reset();
    }
}

TEST_F(GsmLibraryTest, ACancelledChooserTouchesNothing) {
    TDevLibHost& host = Start();
    host.Ok("LoadConfig -");
    // The settings file is compared whole, so even a remembered choice of sets would show.
    const QString before = Ini();
    Requests();
    host.Ok("Modal Click bbCancel");
    EXPECT_EQ(host.Value("GetAll"), "0");
    host.Ok("Modal Click bbCancel");
    EXPECT_EQ(host.Value("SendAll"), "0");
    EXPECT_EQ(Ini(), before);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(GsmLibraryTest, ASilentGroupOffersARepeatFromTheStart) {
    TDevLibHost& host = Start();
    host.Ok("LoadConfig -");
    Requests();
    // The version, the clock, the first group, then silence at the second.
    Sim.InjectFault(sim::TAtFault::Silence, 1, 3);
    ExpectRepeatAsked(host, "Click OK", "Yes", "ok 1");
    const std::vector<std::string> r = Requests();
    // One version request for each attempt: the repeat starts over and doesn't resume at the
    // silent group.
    EXPECT_EQ(std::count(r.begin(), r.end(), "AT+POVER"), 2);

    // No: the send fails and the changes stay to be sent.
    host.Ok("Type edWePob3 7");
    // Two requests pass, the version and the clock, so the silence meets the first group.
    Sim.InjectFault(sim::TAtFault::Silence, 1, 2);
    host.Ok("Modal Click OK");
    host.Ok("Modal Click No");
    EXPECT_EQ(host.Value("SendAll"), "0");
    EXPECT_EQ(PacketList(host), QString::fromUtf8("Zapis grupy \"Wejścia\""));
}

TEST_F(GsmLibraryTest, AnotherDeviceIsRefusedAndTheValuesKept) {
    TDevLibHost& host = Start();
    host.Ok("LoadConfig -");
    host.Ok("Type edKonto abc");
    const testsupport::TDevLibReply read = ReadOfAnotherDevice(host);
    EXPECT_TRUE(read.Events.contains(QString::fromUtf8(
        "box Błąd: Nie wszystkie dane zostały poprawnie odczytane z centralki.")));
    EXPECT_EQ(host.Text("edKonto"), "abc");
    EXPECT_EQ(host.Value("GetDataChanged"), "1");
}

// A text with a line end loaded into an edit stays on one line: nothing of it goes out as a
// command of its own.
TEST_F(GsmLibraryTest, ALoadedLineEndNeverBecomesACommand) {
    TDevLibHost& host = Start();
    // The value holds a carriage return followed by a complete access code command. Sent as it
    // stands, it would end the APN command early and start a second one.
    Write("evil.txt", {"edNazwaAPN1=abc\rAT+PZKDD4B80000"});
    host.Ok("LoadConfig " + File("evil.txt"));
    Requests();
    host.Ok("Modal Click OK");
    EXPECT_EQ(host.Value("SendAll"), "1");
    for (const std::string& r : Requests())
        EXPECT_NE(r.rfind("AT+PZKD", 0), 0u) << r;
    // The simulator's own code is checked too, in case the command got through in a form the loop
    // doesn't match.
    EXPECT_EQ(Sim.AccessCode(), "D4B8");
}

TEST_F(GsmLibraryTest, ABadNumberIsRefusedWithTheLockReleased) {
    TDevLibHost& host = Start();
    Write("bad.txt", {"edWePob1=abc"});
    // Queued for the error box that the load is about to open.
    host.Ok("Modal Click OK");
    const testsupport::TDevLibReply load = host.Run("LoadConfig " + File("bad.txt"));
    EXPECT_TRUE(load.Events.contains("box Błąd: 'abc' is not a valid integer value"))
        << load.Events.join('\n').toStdString();
    // Edits are not recorded while a load holds the update lock, so a change that registers shows
    // that the refused load let it go.
    host.Ok("Type edWePob3 7");
    EXPECT_EQ(host.Value("GetDataChanged"), "1");
}

TEST_F(GsmLibraryTest, UnloadingUnmapsAndAReloadStartsClean) {
    TDevLibHost& host = Start();
    host.Ok("LoadConfig -");
    host.Ok("Type edWePob3 7");
    host.Ok("DestroyLibForm");
    host.Ok("Unload");
    // The module must really leave the process. If it stayed mapped, its globals would survive and
    // the reload below would start with the old changes.
    EXPECT_EQ(host.Value("Mapped QX539.so"), "0");
    EXPECT_EQ(host.Value("Load"), "1 4");
    // A reload needs the protocol handler and the form set up again, in this order, before the
    // state can be asked for.
    host.Ok("SetProtocolHandler");
    host.Ok("CreateLibForm");
    EXPECT_EQ(host.Value("GetDataChanged"), "0");
    EXPECT_EQ(PacketList(host), "");
}

} // namespace
