// The AT transmission window end to end: the AT probe libraries in DevLibHost, the AT protocol
// library of the run tree, the simulated transmitter as COM1.
#include "tests/devices/GsmHostFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using testsupport::TDevLibHost;

// The simulated transmitter answers with device id 0xFA, the one the interface 4 probe accepts.
// The host is kept in host_ of the base, and each Start puts a new one there.
class ATFTransHostTest : public TGsmHostFixture {
protected:
    ATFTransHostTest() : TGsmHostFixture(0xFA, "010203") {}

    // Loads the probe built for the given interface and checks that it reports that same number.
    // The protocol handler is set for interface 4 only; the interface 6 cases register their
    // protocol libraries themselves after Start. The form is created last.
    TDevLibHost& Start(int Interface) {
        host_ = std::make_unique<TDevLibHost>(
            testsupport::ProbeLibrary("DevProbeAT" + std::to_string(Interface)), App.path());
        EXPECT_EQ(host_->Value("Load"), QStringLiteral("1 %1").arg(Interface));
        if (Interface == 4) host_->Ok("SetProtocolHandler");
        host_->Ok("CreateLibForm");
        return *host_;
    }

    // A whole send through the chooser.
    testsupport::TDevLibReply SendWhole(TDevLibHost& Host) {
        // The chooser's answer is queued first, because SendAll does not return until its windows
        // are closed.
        Host.Ok("Modal Click OK");
        return Host.Run("SendAll");
    }
};

TEST_F(ATFTransHostTest, TheToolsDialogReadsTheVersionAndKeepsThePortSettings) {
    TDevLibHost& host = Start(4);
    // One script serves the whole dialog: it asks for the version, reads the field and closes the
    // window.
    host.Ok("Modal Click bbGetVer;Read edVer;Click bbClose");
    const testsupport::TDevLibReply tools = host.Run("ExecuteAction 3");
    EXPECT_EQ(Requests(), std::vector<std::string>{"AT+POVER"});
    EXPECT_EQ(Matching(tools.Events, "status "),
              QStringList({QString::fromUtf8("Protokół: AT"), "Połączenie otwarte",
                           "Odczyt wersji - OK", "<Probe-4 010203>"}));
    EXPECT_EQ(Matching(tools.Events, "read edVer "), QStringList{"0 1 Probe-4 010203"});
    // The section is matched as one run of text with its CRLF line ends, so the order of the keys
    // counts as well.
    EXPECT_TRUE(
        Ini().contains("[Port]\r\nPort=1\r\nTimeout=0\r\nRemoteIP=\r\nFlags=0\r\nTwoFish=0"))
        << Ini().toStdString();
}

TEST_F(ATFTransHostTest, AWholeSendWritesTheClockAndEveryBlock) {
    TDevLibHost& host = Start(4);
    host.Ok("LoadConfig -");
    const testsupport::TDevLibReply send = SendWhole(host);
    EXPECT_EQ(send.Result, "ok 1");
    const std::vector<std::string> r = Requests();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0], "AT+POVER");
    EXPECT_EQ(r[1].substr(0, 13), "AT+PZTIMED4B8");
    // The clock's 17 characters are checked by length only, since their content changes from run
    // to run.
    EXPECT_EQ(r[1].size(), 13u + 17u);
    EXPECT_EQ(r[2], "AT+PZUSTD4B801140131323A333050726F6265200000");
    EXPECT_EQ(r[3], "AT+PZSTD4B80005");
    EXPECT_EQ(r[4], "AT+PZSTD4B8013139322E3136382E3030302E303031");
    EXPECT_EQ(LastStatus(send.Events), "Stacja bazowa (01) - OK.");
}

TEST_F(ATFTransHostTest, WhatIsTypedTravelsAndComesBack) {
    TDevLibHost& host = Start(4);
    // As typed: the editor's list of them (a test types no Polish letters).
    {
        std::ofstream out(App / "typed.txt", std::ios::binary);
        // The stream is binary, so the line ends reach the file as written.
        out << "cbFlag=0\ncmMode=30\nrgKind=0\nmeTime=07:15\nedName=\u0141\u00f3d\u017a12\n"
               "edCount=77\nedIP=167838211\nCACode=D4B8\n";
    }
    host.Ok("LoadConfig " + QString::fromStdString((App / "typed.txt").string()));
    EXPECT_EQ(SendWhole(host).Result, "ok 1");
    const std::vector<std::string> r = Requests();
    ASSERT_EQ(r.size(), 5u);
    // The block is sent as hex bytes: flag 0 as 00, mode 30 as 1E, kind 0 as 00, then the time's
    // characters. The name takes one byte a letter, as in Windows-1250, so the first letter is A3,
    // and zeros fill the rest of its field.
    EXPECT_EQ(r[2].substr(r[2].size() - 32), "001E0030373A3135A3F3649F31320000");
    EXPECT_EQ(r[3], "AT+PZSTD4B8004D");
    EXPECT_EQ(r[4], "AT+PZSTD4B8013031302E3030312E3030322E303033");

    // This load replaces the typed values in the form, so what is found there after GetAll has
    // come from the transmitter. The read asks for the same three blocks and leaves the clock
    // alone.
    host.Ok("LoadConfig -");
    host.Ok("Modal Click OK");
    EXPECT_EQ(host.Value("GetAll"), "1");
    EXPECT_EQ(Requests(), (std::vector<std::string>{"AT+POVER", "AT+POUSTD4B8", "AT+POSTD4B800",
                                                    "AT+POSTD4B801"}));
    EXPECT_EQ(host.Text("meTime"), "07:15");
    EXPECT_EQ(host.Text("edName"), QString::fromUtf8("Łódź12"));
    EXPECT_EQ(host.Text("edCount"), "77");
    EXPECT_EQ(host.Text("edIP"), "10.1.2.3");
    EXPECT_FALSE(host.Checked("cbFlag"));
}

TEST_F(ATFTransHostTest, AChangedOnlySendWritesTheChangedBlockAfterTheClock) {
    TDevLibHost& host = Start(4);
    host.Ok("LoadConfig -");
    host.Ok("Type edIP 1");
    // The focus leaves edIP as a user's would, so the typing is finished before the send.
    host.Ok("Focus edName");
    host.Ok("Modal Click OK"); // the chooser opens on the changes
    EXPECT_EQ(host.Value("SendAll"), "1");
    const std::vector<std::string> r = Requests();
    // Version, clock and one block make three requests, against five for a whole send.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1].substr(0, 9), "AT+PZTIME");
    EXPECT_EQ(r[2].substr(0, 13), "AT+PZSTD4B801"); // the address's block only
}

TEST_F(ATFTransHostTest, AnotherDeviceIsNamedAndNothingElseGoesOut) {
    // 0x10 is not the probe's id and appears as ID:16 in the status. The version query is the one
    // request that goes out, and the form keeps the name it had.
    Sim.SetVersion(0x10, "010203");
    TDevLibHost& host = Start(4);
    host.Ok("LoadConfig -");
    host.Ok("Modal Tick Ustawienia;Tick Stacje bazowe;Click OK");
    host.Ok("Modal Click OK"); // the box of the failed read
    const testsupport::TDevLibReply read = host.Run("GetAll");
    EXPECT_EQ(read.Result, "ok 0");
    EXPECT_EQ(LastStatus(read.Events), QString::fromUtf8("<-- Niewłaściwe urządzenie (ID:16)-->"));
    EXPECT_EQ(Requests(), std::vector<std::string>{"AT+POVER"});
    EXPECT_EQ(host.Text("edName"), "Probe");
}

TEST_F(ATFTransHostTest, ANewAccessCodeIsSentWithTheOldOneAndUsedAfterwards) {
    TDevLibHost& host = Start(4);
    host.Ok("LoadConfig -");
    host.Ok("Type edNowyKod AB12");
    const QStringList change = host.Ok("Click bbChangeKodDostepu");
    // The request holds the old code and then the new one, D4B8 and AB12; the old one proves the
    // right to change it.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"AT+POVER", "AT+PZKDD4B8AB12"}));
    // The host is told the new code as a number made of its four characters, the first in the
    // lowest byte: A, B, 1 and 2 are 41, 42, 31 and 32, which gives 0x32314241.
    EXPECT_TRUE(change.contains("message 0x8001 0 0x32314241")) << change.join('\n').toStdString();
    host.Ok("Modal Tick Ustawienia;Click OK");
    EXPECT_EQ(host.Value("GetAll"), "1");
    // The first request is the version query, which carries no code, so the second is the one that
    // shows the new code in use.
    EXPECT_EQ(Requests().at(1), "AT+POUSTAB12");
}

TEST_F(ATFTransHostTest, ARefusedAccessCodeChangeSaysSoAndTellsTheHostNothing) {
    // The transmitter now expects another code than the D4B8 the editor sends, so it rejects the
    // request.
    Sim.SetAccessCode("ZZZZ");
    TDevLibHost& host = Start(4);
    host.Ok("LoadConfig -");
    host.Ok("Type edNowyKod AB12");
    host.Ok("Modal Click OK");
    const QStringList change = host.Ok("Click bbChangeKodDostepu");
    EXPECT_EQ(LastStatus(change), QString::fromUtf8("Ustawienie kodu CA - Błąd: Błąd kodu"));
    EXPECT_EQ(Matching(change, "box ").size(), 1);
    EXPECT_TRUE(Matching(change, "box ")[0].endsWith(
        QString::fromUtf8("Podczas zmiany kodu wystąpił błąd")));
    EXPECT_TRUE(Matching(change, "message").isEmpty());
}

TEST_F(ATFTransHostTest, SilenceEndsTheSendAndTheRepeatStartsAgain) {
    TDevLibHost& host = Start(4);
    host.Ok("LoadConfig -");
    // Three requests are answered and the fourth, block 00, meets silence. The first attempt
    // therefore makes four requests and the repeat all five, nine together, with the repeat's
    // version query at index 4.
    Sim.InjectFault(sim::TAtFault::Silence, 1, 3);
    host.Ok("Modal Click OK");
    host.Ok("Modal Click Yes"); // repeat
    const testsupport::TDevLibReply send = host.Run("SendAll");
    EXPECT_EQ(send.Result, "ok 1");
    EXPECT_TRUE(Matching(send.Events, "status ")
                    .contains(QString::fromUtf8("Stacja bazowa (00) - Błąd: Błąd odczytu")));
    const std::vector<std::string> r = Requests();
    ASSERT_EQ(r.size(), 9u);
    EXPECT_EQ(r[4], "AT+POVER"); // from the first block again
}

TEST_F(ATFTransHostTest, TheEventsComeInPagesOfFive) {
    std::vector<std::string> events(12, "0100050403020109");
    Sim.SetEvents(events);
    TDevLibHost& host = Start(4);
    host.Ok("LoadConfig -");
    // The first script works in the tools dialog and opens the events window from there; the
    // second one closes that window.
    host.Ok("Modal Click bbGetEventCnt;Read edEventCnt;Click bbGetEvents;Click bbClose");
    host.Ok("Modal Click bbClose");
    const testsupport::TDevLibReply tools = host.Run("ExecuteAction 3");
    EXPECT_EQ(Matching(tools.Events, "read edEventCnt "), QStringList{"0 0 12"});
    std::vector<std::string> r = Requests();
    // The version queries are taken out, so the comparison holds just the event requests.
    std::erase(r, "AT+POVER");
    // The count is asked first, then each page by the index of its first event in four hex digits.
    // Twelve events need three pages, from 0, 5 and 10, and 10 is written 000A.
    EXPECT_EQ(r, (std::vector<std::string>{"AT+POIZD4B8", "AT+POBZD4B80000", "AT+POBZD4B80005",
                                           "AT+POBZD4B8000A"}));
}

// ---- interface 6 -----------------------------------------------------------------------------

class ATFTransHost6Test : public ATFTransHostTest {
protected:
    // The base constructor has already set id 0xFA, so this runs after it and replaces it with the
    // id and firmware the interface 6 probe accepts.
    ATFTransHost6Test() { Sim.SetVersion(0xFB, "010612"); }
};

TEST_F(ATFTransHost6Test, TheRegisteredLibrariesAreListedLocalOnesFirstAndTheLastOnTop) {
    TDevLibHost& host = Start(6);
    host.Ok("RegisterProtocol 4 1 10 AT Cmdwire.so");
    host.Ok("Modal Read cmDevProto;Click bbClose");
    EXPECT_EQ(Matching(host.Ok("ExecuteAction 3"), "read cmDevProto "),
              QStringList{"0 0 Lokalna (AT)"});
    // The library registered last becomes the selected one, so AT2 now stands where AT stood.
    host.Ok("RegisterProtocol 8 1 10 AT2 Cmdwire.so");
    host.Ok("Modal Read cmDevProto;Click bbClose");
    EXPECT_EQ(Matching(host.Ok("ExecuteAction 3"), "read cmDevProto "),
              QStringList{"0 1 Lokalna (AT2)"});
    // The settings' choice, when registered.
    WriteIni({"[Port]", "Port=1", "[Probe-6]", "Protocol=4"});
    // Protocol=4 in the settings names the id AT was registered under, so AT is selected although
    // AT2 was registered later.
    host.Ok("Modal Read cmDevProto;Click bbClose");
    EXPECT_EQ(Matching(host.Ok("ExecuteAction 3"), "read cmDevProto "),
              QStringList{"0 1 Lokalna (AT)"});
}

TEST_F(ATFTransHost6Test, TheEditorsGateRefusesAnOldFirmware) {
    // Firmware 010512 is below the 010612 with which the other reads of this class succeed. The
    // gate needs the version to decide, so that one query still goes out.
    Sim.SetVersion(0xFB, "010512");
    TDevLibHost& host = Start(6);
    host.Ok("RegisterProtocol 4 1 10 AT Cmdwire.so");
    host.Ok("LoadConfig -");
    host.Ok("Modal Tick Ustawienia;Click OK");
    host.Ok("Modal Click OK");
    const testsupport::TDevLibReply read = host.Run("GetAll 4");
    EXPECT_EQ(read.Result, "ok 0");
    EXPECT_EQ(LastStatus(read.Events),
              QString::fromUtf8("Do obsługi tej wersji nadajnika użyj programu TolvernIII."));
    EXPECT_EQ(Requests(), std::vector<std::string>{"AT+POVER"});
}

TEST_F(ATFTransHost6Test, AReadLoadsTheLibraryForTheWindowOnly) {
    // An unregistered "Protocol" key is ignored.
    WriteIni({"[Port]", "Port=1", "[Probe-6]", "Protocol=64"});
    TDevLibHost& host = Start(6);
    host.Ok("RegisterProtocol 4 1 10 AT Cmdwire.so");
    host.Ok("LoadConfig -");
    host.Ok("Modal Tick Ustawienia;Tick Stacje bazowe;Click OK");
    // With 0 no particular protocol is asked for, and the registered library is used, as the
    // settings' id 64 matches none.
    EXPECT_EQ(host.Value("GetAll 0"), "1");
    EXPECT_EQ(Requests(), (std::vector<std::string>{"AT+POVER", "AT+POUSTD4B8", "AT+POSTD4B800",
                                                    "AT+POSTD4B801"}));
    // After the read the library is no longer mapped in the host, so the window that loaded it has
    // also released it.
    EXPECT_EQ(host.Value("Mapped Cmdwire"), "0");
}

TEST_F(ATFTransHost6Test, WithoutASuitableLibraryNothingGoesOut) {
    struct Case {
        const char* What;
        const char* Register; // nullptr: none
        const char* Read;
        const char* Box;    // nullptr: none
        const char* Status; // nullptr: none
    };
    // The first two cases fail while a library is being chosen and explain themselves in a box.
    // The third finds a registered entry whose file can't be loaded, and that shows as a status.
    const Case cases[] = {
        {"an unregistered id", "RegisterProtocol 4 1 10 AT Cmdwire.so", "GetAll 64",
         "Brak odpowiedniego protokołu transmisji!", nullptr},
        {"none registered", nullptr, "GetAll 0", "Brak bibliotek obsługi transmisji!", nullptr},
        {"a missing file", "RegisterProtocol 4 1 10 AT Brak.so", "GetAll 0", nullptr,
         "Nie powiodło się załadowanie protokołu."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Every case gets a new host, so a registration from the case before can't reach it.
        TDevLibHost& host = Start(6);
        if (c.Register) host.Ok(c.Register);
        host.Ok("LoadConfig -");
        host.Ok("Modal Tick Ustawienia;Click OK");
        // The scripts are used in the order the windows open, so the answer for the explaining box
        // has to come before the one for the failed read.
        if (c.Box) host.Ok("Modal Click OK");
        host.Ok("Modal Click OK"); // the failed read
        const testsupport::TDevLibReply read = host.Run(c.Read);
        EXPECT_EQ(read.Result, "ok 0");
        const QStringList boxes = Matching(read.Events, "box ");
        if (c.Box) {
            // The explanation comes first and the box of the failed read second, so index 0 is the
            // one compared; the size is asserted before it is indexed.
            ASSERT_EQ(boxes.size(), 2);
            EXPECT_TRUE(boxes[0].endsWith(QString::fromUtf8(c.Box))) << boxes[0].toStdString();
        }
        if (c.Status) {
            EXPECT_EQ(LastStatus(read.Events), QString::fromUtf8(c.Status));
        }
        EXPECT_TRUE(Requests().empty());
        // The old host is ended here because Start builds the new one before the assignment to
        // host_ would destroy the old, and two hosts would exist at once.
        host_.reset();
    }
}

} // namespace
