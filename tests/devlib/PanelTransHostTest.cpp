// The panel transmission window end to end: the panel probe libraries in DevLibHost, the panel
// protocol library of the run tree, the simulated panel as COM1.
#include "PanelWire.h"
#include "devices/QX2950k/QX2950kDefs.h"
#include "devices/QX6120/QX6120Defs.h"
#include "tests/devices/PanelHostFixture.h"
#include "tests/support/DevLibHostFixture.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using testsupport::LastStatus;
using testsupport::Matching;

using testsupport::TDevLibHost;

// Each test drives a library through text commands to the host and judges it by two traces: the
// events the host reports and the requests the simulated panel recorded.
class PanelTransHostTest : public TPanelHostFixture {
protected:
    // The default panel answers as device 0xFC; a test for another device changes it before
    // starting the host.
    PanelTransHostTest() : TPanelHostFixture(0xFC, QX2950kDefs::CommOps) {}

    // The host belongs to the fixture, so the returned reference is good until the next Start or
    // the end of the test. Without a form no configuration is loaded, and no access code is
    // available from it.
    TDevLibHost& Start(const char* Library, bool Form = true) {
        host_ = std::make_unique<TDevLibHost>(testsupport::ProbeLibrary(Library), App.path());
        EXPECT_EQ(host_->Value("Load"), QStringLiteral("1 4"));
        host_->Ok("SetProtocolHandler");
        if (Form) {
            host_->Ok("CreateLibForm");
            host_->Ok("LoadConfig -");
        }
        return *host_;
    }
    TDevLibHost& StartQ() {
        // The panel is exchanged before the library starts, so its first request already meets the
        // right device.
        SetPanel(0xFD, QX6120Defs::CommOps);
        return Start("DevProbeQ");
    }

    // The command byte of each request; the record is cleared.
    std::vector<std::string> Commands() {
        // The commands are taken before the record is cleared, so each call reports only the
        // requests since the one before.
        const std::vector<std::string> c = CommandsOf(Sim.Requests());
        Sim.ClearRecord();
        return c;
    }
    // Through the chooser, as it opens.
    testsupport::TDevLibReply Run(TDevLibHost& Host, const QString& Command) {
        // The answer is queued first, because the command opens the chooser and waits there until
        // it is closed.
        Host.Ok("Modal Click OK");
        return Host.Run(Command);
    }
};

TEST_F(PanelTransHostTest, TheToolsDialogReadsTheVersion) {
    TDevLibHost& host = Start("DevProbeP");
    // The steps run in order inside the dialog: the version is read from the field after the
    // request has filled it and before the dialog closes.
    host.Ok("Modal Click bbGetVer;Read edVer;Click bbClose");
    const testsupport::TDevLibReply tools = host.Run("ExecuteAction 3");
    EXPECT_EQ(Matching(tools.Events, "status "),
              QStringList({QString::fromUtf8("Połączenie otwarte"), "Odczyt wersji - OK",
                           "<Probe-P 1.2.3>"}));
    EXPECT_EQ(Matching(tools.Events, "read edVer "), QStringList{"0 1 Probe-P 1.2.3"});
    EXPECT_EQ(Commands(), Split("9C"));
}

TEST_F(PanelTransHostTest, WithoutAFormTheClockHasNoAccessCode) {
    // The form is left out on purpose: the version request needs no access code, but reading the
    // clock does.
    TDevLibHost& host = Start("DevProbeP", false);
    host.Ok("Modal Click bbGetTime;Click bbClose");
    const testsupport::TDevLibReply tools = host.Run("ExecuteAction 3");
    EXPECT_EQ(LastStatus(tools.Events),
              QString::fromUtf8("Odczyt czasu - Błąd: Błąd parametrów wywołania"));
    // Only the version request went out; the clock read failed on its parameters before anything
    // was sent for it.
    EXPECT_EQ(Commands(), Split("9C"));
}

TEST_F(PanelTransHostTest, WhatIsTypedTravelsAndComesBack) {
    TDevLibHost& host = Start("DevProbeP");
    {
        std::ofstream out(App / "typed.txt", std::ios::binary);
        out << "cbFlag=0\ncmMode=30\nrgKind=0\nmeTime=07:15\nedName=\u0141\u00f3d\u017a12\n"
               "edCount=77\nedIP=167838211\nCACode=D4B8\n";
    }
    host.Ok("LoadConfig " + QString::fromStdString((App / "typed.txt").string()));
    EXPECT_EQ(Run(host, "SendAll").Result, "ok 1");
    // The version request comes first, then the clock with 63, then the data. 33 appears twice
    // because that command is sent two times.
    EXPECT_EQ(Commands(), Split("9C 63 41 3F 3D 3B 33 33 65 39 54 9F 77 5C 6B"));
    // The load puts other values into the controls, and the 5 in edCount proves it. What the
    // controls show after the read can then only have come from the panel.
    host.Ok("LoadConfig -");
    EXPECT_EQ(host.Text("edCount"), "5");
    EXPECT_EQ(Run(host, "GetAll").Result, "ok 1");
    // Many read commands are one above their write command, such as 42 for 41. The order is not
    // the same, though: 77 is written before 5C, but 5D is read before 78.
    EXPECT_EQ(Commands(), Split("9C 42 40 3E 3C 34 34 66 3A 5F 55 5D 78 6C"));
    EXPECT_FALSE(host.Checked("cbFlag"));
    EXPECT_EQ(host.Text("cmMode"), "C");
    EXPECT_EQ(host.Text("meTime"), "07:15");
    EXPECT_EQ(host.Text("edName"), QString::fromUtf8("Łódź12"));
    EXPECT_EQ(host.Text("edCount"), "77");
    EXPECT_EQ(host.Text("edIP"), "10.1.2.3");
}

TEST_F(PanelTransHostTest, AChangedOnlySendWritesTheChangedPairAfterTheClock) {
    TDevLibHost& host = Start("DevProbeP");
    host.Ok("Type edCount");
    host.Ok("Type edCount 7");
    // Moving the focus leaves edCount before the send starts.
    host.Ok("Focus edName");
    const testsupport::TDevLibReply send = Run(host, "SendAll");
    EXPECT_EQ(send.Result, "ok 1");
    EXPECT_EQ(Commands(), Split("9C 63 39"));
    // The length is given because the expected bytes include a zero, which would otherwise end the
    // string after the 7.
    EXPECT_EQ(Sim.Stored(0x39), std::string("\x07\x00", 2));
}

TEST_F(PanelTransHostTest, ANewAccessCodeIsSentWithTheOldOneAndUsedAfterwards) {
    TDevLibHost& host = Start("DevProbeP");
    host.Ok("Type edNowyKod AB12");
    const QStringList change = host.Ok("Click bbChangeKodDostepu");
    // Request 0 is the version query. In this one the first byte, 0A, counts the ten bytes after
    // it; the old code D4B8 stands before the command 69 and the new code AB12 behind it.
    EXPECT_EQ(Hex(Sim.Requests().at(1)), "0A 44 34 42 38 69 41 42 31 32 4B");
    // The message carries the new code as a number with its first character lowest: 'A' is 0x41
    // and '2' is 0x32, giving 0x32314241.
    EXPECT_TRUE(change.contains("message 0x8001 0 0x32314241")) << change.join('\n').toStdString();
    Sim.ClearRecord();
    // The library's version read asks with its own code.
    std::ofstream(App / "TOLVERN.INI", std::ios::binary | std::ios::app)
        << "[Tolvwire]\r\nAccessCode=AB12\r\n";
    host.Ok(QString::fromUtf8("Modal Tick Wyjścia;Click OK"));
    EXPECT_EQ(host.Value("GetAll"), "1");
    // The code starts at byte 1, after the length byte.
    EXPECT_EQ(Sim.Requests().at(1).substr(1, 4), "AB12");
}

TEST_F(PanelTransHostTest, AnotherDeviceIsNamedAndNothingElseGoesOut) {
    // The panel now reports device 0x10, which the status text shows in decimal as 16.
    Sim.SetVersion(0x10, 1, 2, 3);
    TDevLibHost& host = Start("DevProbeP");
    // Two answers are queued in the order the windows appear: first the chooser, then the message
    // box.
    host.Ok(QString::fromUtf8("Modal Tick Wyjścia;Click OK"));
    host.Ok("Modal Click OK"); // the box of the failed read
    const testsupport::TDevLibReply read = host.Run("GetAll");
    EXPECT_EQ(read.Result, "ok 0") << read.Events.join('\n').toStdString();
    EXPECT_EQ(LastStatus(read.Events), QString::fromUtf8("<-- Niewłaściwe urządzenie (ID:16)-->"));
    // The mismatch is found from the version answer, so no data request follows it.
    EXPECT_EQ(Commands(), Split("9C"));
}

TEST_F(PanelTransHostTest, TheQX6120BuildHasNoClockAndGoesInIndexOrder) {
    TDevLibHost& host = StartQ();
    host.Ok("Modal Click bbSynchronize;Click bbClose");
    host.Ok("ExecuteAction 3");
    // Synchronising sends nothing at all, not even the version request.
    EXPECT_TRUE(Commands().empty());

    EXPECT_EQ(Run(host, "SendAll").Result, "ok 1");
    // Compared with the QX2950 run, the clock command 63 and the commands 3D, 65, 77 and 5C are
    // absent, and the reads below follow the same order as these writes.
    EXPECT_EQ(Commands(), Split("9C 41 3F 3B 33 33 39 54 9F 6B"));
    EXPECT_EQ(Run(host, "GetAll").Result, "ok 1");
    EXPECT_EQ(Commands(), Split("9C 42 40 3C 34 34 3A 55 5F 6C"));

    // Three records of eight bytes each, enough to see that the events are fetched with a single
    // 47.
    Sim.SetEvents(std::vector<std::string>(3, std::string(8, '\x01')));
    host.Ok("Modal Click bbGetEventCnt;Click bbGetEvents;Click bbClose");
    host.Ok("Modal Click bbClose"); // the event list
    host.Ok("ExecuteAction 3");
    std::vector<std::string> c = Commands();
    // The version requests are dropped, since how often the dialog repeats them is not the point
    // here; what remains is the count, then the events.
    std::erase(c, "9C");
    EXPECT_EQ(c, Split("A0 47"));
}

} // namespace
