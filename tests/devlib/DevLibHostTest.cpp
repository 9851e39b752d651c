// The framework end to end: the probe libraries loaded by path into DevLibHost, driven through
// their exports as a host drives them, the editor used as a user would.
#include "tests/devices/LibraryHostFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using testsupport::TDevLibHost;

// Drives the probe libraries through a TDevLibHost by text commands and compares the replies:
// Value takes a call's result, Ok its event lines, Run both. Window input is scripted ahead: a
// "Modal" command queues the steps for one window, and the windows a later call opens use the
// queued scripts in turn, so a script has to come before its call. What happened behind the
// exports is read from the App folder, where TOLVERN.INI sets up the scripted transfers and keeps
// the chosen sets, and ProbeTransfer.log collects a line per transfer. Start keeps the running
// host in host_.
const QString AtDescription = QString::fromUtf8("4 AT: Transmisja przerwana przez użytkownika");

class DevLibHostTest : public TLibraryHostFixture {
protected:
    // The host's folder: TOLVERN.INI (its lines ended by "\n"), the probe's log and
    // "Protocols" (the run tree's).
    DevLibHostTest() { Write("TOLVERN.INI", {"[Port]", "Port=1"}); }

    // A host with Probe-4 or Probe-6 loaded; with a form unless told.
    TDevLibHost& Start(int Interface, bool WithForm = true,
                       const std::filesystem::path& Protocols = {}) {
        // The new host is built before the assignment destroys the one host_ held. A reference
        // from an earlier Start is dead after this line, and a test that wants no overlap resets
        // host_ first.
        host_ = std::make_unique<TDevLibHost>(
            testsupport::ProbeLibrary("DevProbe" + std::to_string(Interface)), App.path(),
            Protocols);
        // The reply is the success value and the interface number, "1 4" for Probe-4. It is an
        // EXPECT because an ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(host_->Value("Load"), QStringLiteral("1 %1").arg(Interface));
        if (WithForm) host_->Ok("CreateLibForm");
        return *host_;
    }

    // A missing file gives an empty list, the same as an empty one, so isEmpty() on the log means
    // that nothing was logged. Blank lines are dropped, but a "\r" before the line end would stay
    // in the text.
    QStringList ReadFile(const std::string& Name) const {
        QFile file(File(Name));
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // The configuration a fresh SaveConfig gives.
    QStringList Saved(TDevLibHost& Host) {
        // A file left by an earlier save would hide a SaveConfig that wrote nothing.
        std::filesystem::remove(App / "saved.txt");
        EXPECT_EQ(Host.Value("SaveConfig " + File("saved.txt")), "1");
        return ReadFile("saved.txt");
    }

    // The order and the repeats of the events are kept, so comparing the result with a list checks
    // sequence and count too.
    static QStringList Matching(const QStringList& Events, const QString& Prefix) {
        QStringList found;
        for (const QString& e : Events)
            if (e.startsWith(Prefix)) found << e;
        return found;
    }
};

TEST_F(DevLibHostTest, WithoutAFormTheExportsGiveTheirFailureValues) {
    // How the form is missing: before DL_CreateLibForm, after DL_DestroyLibForm, closed by the
    // window system (not yet freed), created without an MDI area.
    const QStringList ways[] = {{},
                                {"CreateLibForm", "DestroyLibForm"},
                                {"CreateLibForm", "CloseSubWindow"},
                                {"CreateLibForm noarea"}};
    for (int interface : {4, 6}) {
        for (const QStringList& steps : ways) {
            SCOPED_TRACE(QStringLiteral("Probe-%1 after %2")
                             .arg(interface)
                             .arg(steps.join(", "))
                             .toStdString());
            TDevLibHost& host = Start(interface, false);
            for (const QString& step : steps)
                host.Ok(step);
            // The file exists before the save, so a refused SaveConfig can be seen to leave its
            // content alone instead of emptying it.
            Write("list.txt", {"X=1"});
            host.Ok("SetDataChanged 1");
            host.Ok("LoadConfig -");
            EXPECT_EQ(host.Value("GetDataChanged"), "0");
            EXPECT_EQ(host.Value("SaveConfig " + File("list.txt")), "0");
            EXPECT_EQ(ReadFile("list.txt"), QStringList{"X=1"});
            // These calls are made on Probe-6 alone. Without a form the flags are not kept, so 1
            // reads back as 0, while ValidateConfig still answers 1: a missing form does not count
            // as a bad configuration.
            if (interface == 6) {
                host.Ok("SetFlags 1");
                EXPECT_EQ(host.Value("GetFlags"), "0");
                EXPECT_EQ(host.Value("ValidateConfig"), "1");
            }
            // The packet list, and the print under both of its ids. Action 3 is left out because
            // the tools window opens without a form too, as
            // TheToolsWindowGetsItsProtocolLibraryFromTheHost checks.
            for (const char* action : {"ExecuteAction 1", "ExecuteAction 2", "ExecuteAction -4"})
                EXPECT_EQ(host.Ok(action), QStringList()) << action;
            // Ends this host before the next round starts another in the same folder.
            host_.reset();
        }
    }
}

TEST_F(DevLibHostTest, ActionListsEndWithTheSixActions) {
    for (int interface : {4, 6}) {
        TDevLibHost& host = Start(interface);
        // The print action is the one entry whose id differs: 2 in Probe-4, -4 in Probe-6.
        const QString print = interface == 6 ? "-4" : "2";
        EXPECT_EQ(host.Ok("GetActionList"),
                  QStringList({"action -1 Wyślij dane", "action -2 Pobierz dane", "action 0 -",
                               "action 1 Lista pakietów do wysłania",
                               "action " + print + " Wydruk konfiguracji", "action 3 Narzędzia"}));
        // These ids are listed for the host to show, yet executing them in the library gives no
        // events.
        for (const char* action : {"ExecuteAction -1", "ExecuteAction -2", "ExecuteAction 0"})
            EXPECT_EQ(host.Ok(action), QStringList()) << action;
        // The print id of the other interface is no action here.
        host.Ok(interface == 6 ? "ExecuteAction 2" : "ExecuteAction -4");
        // Checked before the real print, so the "PrintConfig" line below can come from nothing but
        // the interface's own id.
        EXPECT_TRUE(ReadFile("ProbeTransfer.log").isEmpty());
        host.Ok("ExecuteAction " + print);
        EXPECT_EQ(ReadFile("ProbeTransfer.log"), QStringList{"PrintConfig"});
        // The log grows from run to run; without this the second round would find the first
        // round's line and fail its isEmpty check.
        std::filesystem::remove(App / "ProbeTransfer.log");
        host_.reset();
    }
}

TEST_F(DevLibHostTest, DefaultsSaveAsTheFactoryValuesUnmodified) {
    TDevLibHost& host = Start(4);
    host.Ok("LoadConfig -");
    EXPECT_EQ(Saved(host),
              QStringList({"cbFlag=1", "edName=Probe", "cmMode=20", "edCount=5", "edIP=-1062731775",
                           "rgKind=1", "meTime=12:30", "CfgVersion=1", "InfoCount=0", "CACode=D4B8",
                           "Device=250"}));
    // Neither the load of the defaults nor the save may count as a user's change.
    EXPECT_EQ(host.Value("GetDataChanged"), "0");

    // This Start destroys the Probe-4 host, so the reference above must not be used from here on.
    TDevLibHost& six = Start(6);
    six.Ok("LoadConfig -");
    EXPECT_EQ(six.Text("edIP"), "192.168.0.1");
    EXPECT_EQ(six.Text("rgKind"), "Y");
    const QStringList saved = Saved(six);
    // The saved value is not the shown text: the editor displays "Y" and the file gets 50, where
    // Probe-4 saves 1 for its own default.
    EXPECT_TRUE(saved.contains("rgKind=50"));
    EXPECT_TRUE(saved.contains("edIP=-1062731775"));
    EXPECT_TRUE(saved.contains("Device=251"));
    EXPECT_EQ(six.Value("GetDataChanged"), "0");
}

TEST_F(DevLibHostTest, TypingMarksItsPacketOnce) {
    TDevLibHost& host = Start(4);
    host.Ok("LoadConfig -");
    host.Ok("Type edCount 7");
    // A second edit of the same field: the packet is already marked, so the list below must still
    // hold one entry and the count read "1".
    host.Ok("Type edCount 8");
    EXPECT_EQ(host.Value("GetDataChanged"), "1");
    host.Ok("Modal Read lbPackets;Read laPacketCnt;Click bbClose");
    const QStringList events = host.Ok("ExecuteAction 1");
    EXPECT_TRUE(events.contains(QString::fromUtf8("modal Lista pakietów do wysłania")));
    EXPECT_TRUE(events.contains("read lbPackets 0 1 Stacja bazowa (0)"));
    EXPECT_TRUE(events.contains("read laPacketCnt 0 1 1"));
    // A load clears both.
    host.Ok("LoadConfig -");
    EXPECT_EQ(host.Value("GetDataChanged"), "0");
    // With a form the host can set the flag itself, with no edit behind it; without one the flag
    // reads 0.
    host.Ok("SetDataChanged 1");
    EXPECT_EQ(host.Value("GetDataChanged"), "1");
}

TEST_F(DevLibHostTest, HostActionsAreEnabledAfterALoadAndAShow) {
    TDevLibHost& host = Start(6);
    // The "enable" events come from this callback, so it is set before the load that is to report
    // them.
    host.Ok("SetActionEnabler");
    host.Ok("SetFlags 0");
    EXPECT_EQ(Matching(host.Ok("LoadConfig -"), "enable"),
              QStringList({"enable 3 1", "enable -4 1", "enable -7 1", "enable 1 1", "enable -5 1",
                           "enable -6 1", "enable -8 1", "enable -3 1"}));
    host.Ok("SetFlags 1");
    EXPECT_EQ(host.Value("GetFlags"), "1");
    // With flags 1, showing the form enables the first four ids of the load's eight, in the same
    // order.
    EXPECT_EQ(Matching(host.Ok("ShowForm"), "enable"),
              QStringList({"enable 3 1", "enable -4 1", "enable -7 1", "enable 1 1"}));
}

TEST_F(DevLibHostTest, AChangedAccessCodeIsSentToTheHostsMainWindow) {
    struct Case {
        const char* Code;
        const char* Message;
        const char* Logged;
    };
    // The code travels as the bytes of a little-endian 32-bit number. "AB12" is 41 42 31 32 in hex
    // and becomes 0x32314241; the shorter "12" is 31 32, and its unused high bytes stay zero,
    // 0x00003231.
    for (const Case c : {Case{"AB12", "message 0x8001 0 0x32314241", "SendAccessCode 32314241"},
                         Case{"12", "message 0x8001 0 0x00003231", "SendAccessCode 00003231"}}) {
        SCOPED_TRACE(c.Code);
        // The log is appended to, and the check below wants exactly the one line of this round.
        std::filesystem::remove(App / "ProbeTransfer.log");
        TDevLibHost& host = Start(4);
        host.Ok("LoadConfig -");
        host.Ok(QStringLiteral("Type edNowyKod ") + c.Code);
        EXPECT_EQ(Matching(host.Ok("Click bbChangeKodDostepu"), "message"), QStringList{c.Message});
        EXPECT_EQ(ReadFile("ProbeTransfer.log"), QStringList{c.Logged});
        EXPECT_EQ(host.Text("edKodDostepu"), c.Code);
    }

    // Write replaces the whole file, so the [Port] section of the constructor is gone as well.
    // Fail=1 makes the code change fail.
    Write("TOLVERN.INI", {"[ProbeTransfer]", "Fail=1"});
    TDevLibHost& host = Start(4);
    host.Ok("LoadConfig -");
    host.Ok("Type edNowyKod AB12");
    host.Ok("Modal Click OK");
    EXPECT_EQ(host.Ok("Click bbChangeKodDostepu"),
              QStringList{QString::fromUtf8("box Błąd: Podczas zmiany kodu wystąpił błąd")});
    // After a failed change the field for the current code keeps the factory value instead of
    // showing one the device never took.
    EXPECT_EQ(host.Text("edKodDostepu"), "D4B8");
}

TEST_F(DevLibHostTest, TheToolsWindowGetsItsProtocolLibraryFromTheHost) {
    for (bool withForm : {true, false}) {
        SCOPED_TRACE(withForm ? "with a form" : "without a form");
        TDevLibHost& host = Start(4, withForm);
        host.Ok("SetProtocolHandler");
        host.Ok("Modal Read edVer;Click bbClose");
        const QStringList events = host.Ok("ExecuteAction 3");
        // One request for one window: the library asks the host for a protocol library by the mask
        // 0x04.
        EXPECT_EQ(Matching(events, "protocol"), QStringList{"protocol 0x04"});
        EXPECT_TRUE(events.contains("modal Transmisja"));
        EXPECT_TRUE(events.contains("read edVer 0 1 " + AtDescription));
        // The protocol library is held no longer than the window needs it; once the window is
        // closed it is unmapped again.
        EXPECT_EQ(host.Value("Mapped Cmdwire.so"), "0");
        host_.reset();
    }
    // No library of the mask in the host's folder: the record stays zero, nothing is opened.
    testsupport::TempDir empty;
    // The empty folder takes the place of the run tree's "Protocols", so the handler is called
    // with the same mask but has nothing to bind.
    TDevLibHost& host = Start(4, true, empty.path());
    host.Ok("SetProtocolHandler");
    host.Ok("Modal Read edVer;Click bbClose");
    const QStringList events = host.Ok("ExecuteAction 3");
    EXPECT_EQ(Matching(events, "protocol"), QStringList{"protocol 0x04"});
    // The trailing space belongs to the expected line: the text of edVer is empty.
    EXPECT_TRUE(events.contains("read edVer 0 1 "));
}

TEST_F(DevLibHostTest, RegisteredProtocolsAreTheLibrarysUntilItIsUnloaded) {
    TDevLibHost& host = Start(6);
    host.Ok("RegisterProtocol 4 1 2 AT Cmdwire.so");
    // Registering the same library twice is not merged: its description appears twice in edVer,
    // joined by "; ".
    host.Ok("RegisterProtocol 4 1 2 AT Cmdwire.so");
    host.Ok("Modal Read edVer;Click bbClose");
    EXPECT_TRUE(host.Ok("ExecuteAction 3")
                    .contains("read edVer 0 1 " + AtDescription + "; " + AtDescription));
    EXPECT_EQ(host.Value("Mapped Cmdwire.so"), "0");
    // The form goes before the library, the order a well-behaved host keeps;
    // TheLibraryKeepsOneEditor covers an unload without it.
    host.Ok("DestroyLibForm");
    host.Ok("Unload");
    EXPECT_EQ(host.Value("Mapped DevProbe6.so"), "0");
    // The registrations lived in the unloaded library. Loaded again it knows none of them, and
    // edVer comes out empty.
    EXPECT_EQ(host.Value("Load"), "1 6");
    host.Ok("Modal Read edVer;Click bbClose");
    EXPECT_TRUE(host.Ok("ExecuteAction 3").contains("read edVer 0 1 "));
}

TEST_F(DevLibHostTest, BadValuesAreShownAndTheLoadStops) {
    struct Case {
        QStringList Lines;
        QString Box; // empty: none
        const char* Control;
        QString Text;
    };
    // Lines are applied in order until one fails, so cbFlag=0 takes effect before the bad edCount
    // stops the load. 3232235521 is above 2147483647 and is refused as a decimal number, while the
    // same bits written as $C0A80001 are accepted for edIP. A tab or "\r" inside a name becomes a
    // space.
    const Case cases[] = {
        {{"cbFlag=0", "edCount=abc"}, "box Błąd: 'abc' is not a valid integer value", "cbFlag", ""},
        {{"cbFlag=0", "edCount=3232235521"},
         "box Błąd: '3232235521' is not a valid integer value",
         "cbFlag",
         ""},
        {{"edIP=$C0A80001"}, "", "edIP", "192.168.0.1"},
        {{"edName=A\tB"}, "", "edName", "A B"},
        {{"edName=A\rB"}, "", "edName", "A B"},
    };
    TDevLibHost& host = Start(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Lines.join(", ").toStdString());
        // Each case starts from the factory values. There cbFlag is ticked, so finding it unticked
        // proves that the line before the bad one was applied.
        host.Ok("LoadConfig -");
        Write("bad.txt", c.Lines);
        // A script serves one window, so it is queued just for the cases that raise a box.
        if (!c.Box.isEmpty()) host.Ok("Modal Click OK");
        const QStringList events = host.Ok("LoadConfig " + File("bad.txt"));
        EXPECT_EQ(Matching(events, "box"), c.Box.isEmpty() ? QStringList() : QStringList{c.Box});
        // An empty Text marks the failing cases, which are checked by the tick box instead of by a
        // text.
        if (c.Text.isEmpty())
            EXPECT_FALSE(host.Checked(c.Control));
        else
            EXPECT_EQ(host.Text(c.Control), c.Text);
    }
    // The failed load released the update lock: a user's change counts again.
    host.Ok("LoadConfig -");
    Write("bad.txt", cases[0].Lines);
    host.Ok("Modal Click OK");
    host.Ok("LoadConfig " + File("bad.txt"));
    // Changes made under the update lock are ignored, so a lock left behind by the failed load
    // would keep the flag at 0 here.
    host.Ok("Type edCount 7");
    EXPECT_EQ(host.Value("GetDataChanged"), "1");
}

TEST_F(DevLibHostTest, AnEmptiedNameRefusesTheSaveWithOneBox) {
    TDevLibHost& host = Start(4);
    host.Ok("LoadConfig -");
    // Type without a text empties the edit and leaves the refusal to the save.
    host.Ok("Type edName");
    Write("list.txt", {"X=1"});
    host.Ok("Modal Click OK");
    // Run gives result and events of the same call; asking twice would raise the box a second
    // time.
    const testsupport::TDevLibReply save = host.Run("SaveConfig " + File("list.txt"));
    EXPECT_EQ(save.Result, "ok 0");
    EXPECT_EQ(Matching(save.Events, "box"),
              QStringList{QString::fromUtf8("box Błąd: Nazwa nie może być pusta")});
    // The refusal comes before the file is opened for writing, so its old content survives.
    EXPECT_EQ(ReadFile("list.txt"), QStringList{"X=1"});
}

TEST_F(DevLibHostTest, TheLibraryKeepsOneEditor) {
    TDevLibHost& host = Start(4);
    // Start has created a form already; this second call must not add another window to the MDI
    // area.
    host.Ok("CreateLibForm");
    EXPECT_EQ(host.Value("SubWindows"), "1");
    host.Ok("DestroyLibForm");
    EXPECT_EQ(host.Value("SubWindows"), "0");
    host.Ok("CreateLibForm");
    EXPECT_EQ(host.Value("SubWindows"), "1");
    EXPECT_EQ(host.Value("GetActionList"), "6");
    host.Ok("LoadConfig -");
    // The eleven lines that DefaultsSaveAsTheFactoryValuesUnmodified lists, so the recreated form
    // is complete.
    EXPECT_EQ(Saved(host).size(), 11);
    // A host that unloads the library without destroying the form: the library frees it.
    host.Ok("Type edCount 7");
    // The edit above leaves an unsaved change; it must not keep the form or the library alive.
    host.Ok("Unload");
    EXPECT_EQ(host.Value("SubWindows"), "0");
    EXPECT_EQ(host.Value("Mapped DevProbe4.so"), "0");
}

// The read and send flows: the chooser, "Set" of [Probe-4], the probe's scripted transfers.

const QString ReadCaption = "modal Zakres danych pobieranych";
const QString SendCaption = QString::fromUtf8("modal Zakres danych wysyłanych");
const QString ReadFailed =
    QString::fromUtf8("box Błąd: Nie wszystkie dane zostały poprawnie odczytane z centralki.");
// The "\\r" is a backslash and an "r": the message's line break arrives escaped, which keeps the
// event on one line.
const QString SendFailed = QString::fromUtf8("box Potwierdzenie: Nie wszystkie dane zostały "
                                             "poprawnie przesłane do centralki.\\rPowtórzyć "
                                             "transmisję?");

TEST_F(DevLibHostTest, TheFirstReadOffersTheUsedSetsWithNoneTicked) {
    TDevLibHost& host = Start(4);
    host.Ok("LoadConfig -");
    // No set is stored yet, so the chooser opens on "Wybrane zestawy" with nothing ticked, and OK
    // is then no transfer: result 0, no log line, no "Set" written.
    host.Ok("Modal Read rbAll;Read rbZmiany;Read bbDetails;Read rbWybrane;Read liZestawy;Click OK");
    const testsupport::TDevLibReply read = host.Run("GetAll");
    EXPECT_EQ(read.Result, "ok 0");
    EXPECT_EQ(Matching(read.Events, "modal"), QStringList{ReadCaption});
    // After the control's name come its checked state, a number that is 0 where the choice is not
    // on offer (here "Zmiany", as nothing was changed), and its text.
    EXPECT_EQ(Matching(read.Events, "read"),
              QStringList({QString::fromUtf8("read rbAll 0 1 Całość"), "read rbZmiany 0 0 Zmiany",
                           QString::fromUtf8("read bbDetails 0 0 Szczegóły"),
                           "read rbWybrane 1 1 Wybrane zestawy",
                           "read liZestawy 0 1 [ ] Ustawienia|[ ] Stacje bazowe"}));
    EXPECT_TRUE(ReadFile("ProbeTransfer.log").isEmpty());
    EXPECT_FALSE(Ini().contains("Set="));
}

TEST_F(DevLibHostTest, AWholeReadReplacesTheEditorAndAPartialOneMerges) {
    Write("TOLVERN.INI", {"[ProbeTransfer]", "ReadList=edName=Odczyt"});
    TDevLibHost& host = Start(4);
    host.Ok("LoadConfig -");
    // Takes the tick off the factory value, so that the whole read, whose list names edName alone,
    // can be seen to bring it back.
    host.Ok("Click cbFlag");
    // Both sets ticked by hand count as the whole: 65535 goes to the transfer and into "Set", not
    // 1 + 2 = 3.
    host.Ok("Modal Tick Ustawienia;Tick Stacje bazowe;Click OK");
    EXPECT_EQ(host.Value("GetAll"), "1");
    EXPECT_EQ(ReadFile("ProbeTransfer.log"), QStringList{"ReadConfig 65535 0"});
    EXPECT_TRUE(Ini().contains("[Probe-4]\r\nSet=65535\r\n"));
    EXPECT_EQ(host.Text("edName"), "Odczyt");
    EXPECT_TRUE(host.Checked("cbFlag")) << "the factory value";
    // Data read from the device are not in the host's file yet, so the configuration counts as
    // changed.
    EXPECT_EQ(host.Value("GetDataChanged"), "1");

    // The stored whole opens on "Całość"; a part of the sets leaves the rest as it is.
    host.Ok("Click cbFlag");
    // Unticking "Ustawienia" leaves "Stacje bazowe", which is set 2 in the log and in the file.
    host.Ok("Modal Read rbAll;Click rbWybrane;Untick Ustawienia;Click OK");
    const testsupport::TDevLibReply part = host.Run("GetAll");
    EXPECT_EQ(part.Result, "ok 1");
    EXPECT_TRUE(part.Events.contains(QString::fromUtf8("read rbAll 1 1 Całość")));
    EXPECT_EQ(ReadFile("ProbeTransfer.log"), QStringList({"ReadConfig 65535 0", "ReadConfig 2 0"}));
    EXPECT_TRUE(Ini().contains("[Probe-4]\r\nSet=2\r\n"));
    EXPECT_EQ(host.Text("edName"), "Odczyt");
    // The partial read names edName only and does not start from the factory values, so the
    // cleared tick stays.
    EXPECT_FALSE(host.Checked("cbFlag"));
}

TEST_F(DevLibHostTest, ASendOffersTheChangesOnlyWhenThereAreSome) {
    TDevLibHost& host = Start(4);
    host.Ok("LoadConfig -");
    host.Ok("Modal Read rbAll;Read rbZmiany;Click OK");
    const testsupport::TDevLibReply whole = host.Run("SendAll");
    EXPECT_EQ(whole.Result, "ok 1");
    EXPECT_EQ(Matching(whole.Events, "modal"), QStringList{SendCaption});
    EXPECT_EQ(
        Matching(whole.Events, "read"),
        QStringList({QString::fromUtf8("read rbAll 1 1 Całość"), "read rbZmiany 0 0 Zmiany"}));
    const QStringList log = ReadFile("ProbeTransfer.log");
    ASSERT_EQ(log.size(), 1);
    // The number after SendConfig is 0 for a whole send and 1 for the changes; the configuration
    // follows with its lines joined by "|".
    EXPECT_TRUE(log[0].startsWith("SendConfig 0 cbFlag=1|edName=Probe|")) << log[0].toStdString();
    EXPECT_TRUE(Ini().contains("[Probe-4]\r\nSet=65535\r\n"));

    host.Ok("Type edIP 5");
    // bbDetails opens the packet window from inside the chooser. That window uses the second
    // script, and once it closes the first one goes on to its OK.
    host.Ok("Modal Read rbZmiany;Read liZestawy;Click bbDetails;Click OK");
    host.Ok("Modal Read lbPackets;Read laPacketCnt;Click bbClose");
    const testsupport::TDevLibReply changes = host.Run("SendAll");
    EXPECT_EQ(changes.Result, "ok 1");
    EXPECT_EQ(Matching(changes.Events, "read"),
              QStringList({"read rbZmiany 1 1 Zmiany",
                           "read liZestawy 0 0 [ ] Ustawienia|[x] Stacje bazowe",
                           "read lbPackets 0 1 Stacja bazowa (1)", "read laPacketCnt 0 1 1"}));
    // value(1) gives an empty string when the second line is missing, so the check fails instead
    // of reading past the end.
    EXPECT_TRUE(ReadFile("ProbeTransfer.log").value(1).startsWith("SendConfig 1 "));
    EXPECT_TRUE(Ini().contains("[Probe-4]\r\nSet=2\r\n"));
    // The successful send has cleared the marked packets, so the list now counts 0.
    host.Ok("Modal Read lbPackets;Read laPacketCnt;Click bbClose");
    EXPECT_TRUE(host.Ok("ExecuteAction 1").contains("read laPacketCnt 0 1 0"));

    // Changes in every set confirmed on "Zmiany" are still only the changes.
    host.Ok("Click cbFlag");
    host.Ok("Type edIP 6");
    host.Ok("Modal Read rbZmiany;Read liZestawy;Click OK");
    const testsupport::TDevLibReply both = host.Run("SendAll");
    EXPECT_EQ(both.Result, "ok 1");
    EXPECT_TRUE(both.Events.contains("read liZestawy 0 0 [x] Ustawienia|[x] Stacje bazowe"));
    EXPECT_TRUE(ReadFile("ProbeTransfer.log").value(2).startsWith("SendConfig 1 "));
    // Sets 1 and 2 together are stored as 3. The value 65535 stays reserved for the whole,
    // otherwise the next chooser would open on "Całość".
    EXPECT_TRUE(Ini().contains("[Probe-4]\r\nSet=3\r\n"));
}

TEST_F(DevLibHostTest, AFailedTransferIsToldAndAFailedSendRepeatedOnYes) {
    // A list is supplied although the read fails, to show that it is not applied: edName stays
    // "Probe".
    Write("TOLVERN.INI", {"[ProbeTransfer]", "Fail=1", "ReadList=edName=Odczyt"});
    TDevLibHost& host = Start(4);
    host.Ok("LoadConfig -");
    host.Ok("Modal Tick Ustawienia;Tick Stacje bazowe;Click OK");
    // The first script answers the chooser, this one the error box after it.
    host.Ok("Modal Click OK");
    const testsupport::TDevLibReply read = host.Run("GetAll");
    EXPECT_EQ(read.Result, "ok 0");
    EXPECT_EQ(Matching(read.Events, "box"), QStringList{ReadFailed});
    EXPECT_EQ(host.Text("edName"), "Probe");
    EXPECT_EQ(host.Value("GetDataChanged"), "1");

    struct Case {
        const char* Answer;
        const char* Result;
        int Sends;
        const char* PacketsLeft;
    };
    // Fail=1 spoils one transfer. "Yes" therefore sends twice, succeeds and leaves no packet
    // marked; "No" sends once, returns 0 and keeps its packet for a later send.
    for (const Case c : {Case{"Yes", "ok 1", 2, "0"}, Case{"No", "ok 0", 1, "1"}}) {
        SCOPED_TRACE(c.Answer);
        // Written anew in each round, since the transfer before it has used up the failure.
        Write("TOLVERN.INI", {"[ProbeTransfer]", "Fail=1"});
        std::filesystem::remove(App / "ProbeTransfer.log");
        host.Ok("Type edCount 7");
        host.Ok("Modal Click OK");
        host.Ok(QStringLiteral("Modal Click ") + c.Answer);
        const testsupport::TDevLibReply send = host.Run("SendAll");
        EXPECT_EQ(send.Result, c.Result);
        EXPECT_EQ(Matching(send.Events, "box"), QStringList{SendFailed});
        EXPECT_EQ(ReadFile("ProbeTransfer.log").size(), c.Sends);
        host.Ok("Modal Read laPacketCnt;Click bbClose");
        EXPECT_TRUE(host.Ok("ExecuteAction 1")
                        .contains(QStringLiteral("read laPacketCnt 0 1 ") + c.PacketsLeft));
    }
}

TEST_F(DevLibHostTest, AReadThatCannotBeAppliedIsShownAndEndsTheTransfer) {
    Write("TOLVERN.INI", {"[ProbeTransfer]", "ReadList=edCount=abc"});
    TDevLibHost& host = Start(4);
    host.Ok("LoadConfig -");
    // The transfer itself succeeds here; it is the list it brings, with edCount=abc, that the
    // editor cannot take, so GetAll still returns 0.
    host.Ok("Modal Click rbAll;Click OK");
    host.Ok("Modal Click OK");
    const testsupport::TDevLibReply read = host.Run("GetAll");
    EXPECT_EQ(read.Result, "ok 0");
    EXPECT_EQ(Matching(read.Events, "box"),
              QStringList{QString::fromUtf8("box Błąd: 'abc' is not a valid integer value")});
    EXPECT_EQ(host.Value("GetDataChanged"), "1");
    // The transfer is over: the host's load works again.
    host.Ok("LoadConfig -");
    EXPECT_EQ(host.Value("GetDataChanged"), "0");
}

TEST_F(DevLibHostTest, NothingHappensWithoutAChoice) {
    Write("TOLVERN.INI", {"[Probe-4]", "Set=2"});
    TDevLibHost& host = Start(4);
    host.Ok("LoadConfig -");
    host.Ok("Type edCount 7");
    for (const char* flow : {"GetAll", "SendAll"}) {
        SCOPED_TRACE(flow);
        host.Ok("Modal Click Anuluj");
        EXPECT_EQ(host.Value(flow), "0");
        // The whole text is compared: the library writes its lines with "\r\n", so the "\n"
        // endings also show that the file was not rewritten with the same value.
        EXPECT_EQ(Ini(), "[Probe-4]\nSet=2\n");
    }
    // Nothing ticked under "Wybrane zestawy" is no transfer either.
    host.Ok("Modal Click rbWybrane;Untick Stacje bazowe;Click OK");
    EXPECT_EQ(host.Value("GetAll"), "0");
    EXPECT_EQ(Ini(), "[Probe-4]\nSet=2\n");
    EXPECT_TRUE(ReadFile("ProbeTransfer.log").isEmpty());
    // The factory 5 followed by the typed 7: the edit has survived the cancelled flows.
    EXPECT_EQ(host.Text("edCount"), "57");

    // The edit in focus refuses first: one box, no chooser.
    host.Ok("Type edName");
    host.Ok("Modal Click OK");
    const testsupport::TDevLibReply send = host.Run("SendAll");
    EXPECT_EQ(send.Result, "ok 0");
    EXPECT_EQ(Matching(send.Events, "box"),
              QStringList{QString::fromUtf8("box Błąd: Nazwa nie może być pusta")});
    EXPECT_TRUE(Matching(send.Events, "modal").isEmpty());
}

TEST_F(DevLibHostTest, TheHostsProtocolIdReachesTheWindow) {
    TDevLibHost& host = Start(6);
    host.Ok("LoadConfig -");
    host.Ok("Modal Click rbAll;Click OK");
    // The argument of GetAll turns up as the second number of the log line, "ReadConfig 65535 4";
    // the calls without an argument log 0.
    EXPECT_EQ(host.Value("GetAll 4"), "1");
    host.Ok("Modal Click OK");
    EXPECT_EQ(host.Value("SendAll 0"), "1");
    const QStringList log = ReadFile("ProbeTransfer.log");
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0], "ReadConfig 65535 4");
    // The section is named after the loaded library, so Probe-4 and Probe-6 keep their choices
    // apart in one file.
    EXPECT_TRUE(Ini().contains("[Probe-6]\r\nSet=65535\r\n"));
}

TEST_F(DevLibHostTest, ATransferKeepsItsFormWhileItRuns) {
    Write("TOLVERN.INI", {"[ProbeTransfer]", "ReadList=edName=Odczyt"});
    TDevLibHost& host = Start(4);
    host.Ok("LoadConfig -");
    // The host's calls meanwhile do nothing and give their values without a form.
    Write("list.txt", {"edName=Plik"});
    // The "Later" steps call the exports while GetAll has not returned, and their answers come
    // back as "later" events. DestroyLibForm and LoadConfig answer a plain ok, SaveConfig and the
    // inner GetAll 0.
    host.Ok("Modal Click rbAll;Later DestroyLibForm;Later LoadConfig " + File("list.txt") +
            ";Later SaveConfig " + File("list.txt") + ";Later GetAll;Click OK");
    const testsupport::TDevLibReply read = host.Run("GetAll");
    EXPECT_EQ(read.Result, "ok 1");
    EXPECT_EQ(Matching(read.Events, "later"),
              QStringList({"later ok", "later ok", "later ok 0", "later ok 0"}));
    EXPECT_EQ(Matching(read.Events, "modal"), QStringList{ReadCaption});
    // The save left the file alone, and edName below shows "Odczyt" and not "Plik", so the load
    // was ignored too.
    EXPECT_EQ(ReadFile("list.txt"), QStringList{"edName=Plik"});
    EXPECT_EQ(host.Value("SubWindows"), "1");
    EXPECT_EQ(host.Text("edName"), "Odczyt");

    // A form the window system closed meanwhile gets no list.
    host.Ok("Modal Click rbAll;Later CloseSubWindow;Click OK");
    EXPECT_EQ(host.Value("GetAll"), "1");
    EXPECT_EQ(host.Value("SubWindows"), "0");
    EXPECT_EQ(host.Value("GetDataChanged"), "0");
    EXPECT_EQ(ReadFile("ProbeTransfer.log").size(), 2);
}

TEST_F(DevLibHostTest, AHostWithoutAnAppFolderKeepsTheSetBesideItself) {
    // Declared before the host and so destroyed after it: the host runs from this folder.
    testsupport::TempDir folder;
    TDevLibHost host(testsupport::ProbeLibrary("DevProbe4"),
                     TDevLibHost::TCopiedInto{folder.path()});
    EXPECT_EQ(host.Value("Load"), "1 4");
    host.Ok("CreateLibForm");
    host.Ok("LoadConfig -");
    host.Ok("Modal Click rbAll;Click OK");
    EXPECT_EQ(host.Value("GetAll"), "1");
    // Opened directly because Ini() reads the file in App, which the last check shows to be
    // untouched.
    QFile ini(QString::fromStdString((folder.path() / "TOLVERN.INI").string()));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), QByteArray("[Probe-4]\r\nSet=65535\r\n"));
    EXPECT_FALSE(Ini().contains("Set="));
}

} // namespace
