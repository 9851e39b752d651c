// The interface-6 QX539 library end to end: the built module in DevLibHost acting as the
// interface-6 host (flags, registered protocol library, action enabler), the AT protocol library
// of the run tree and the simulated transmitter as COM1.
#include "GsmHostFixture.h"
#include "foundation/ConfigFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStringList>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using testsupport::TDevLibHost;

// The first number is the protocol id: the ini line Protocol=4 and the command GetAll 4 both reach
// this registration, while GetAll 64 finds nothing.
const char* const Register = "RegisterProtocol 4 1 10 AT Cmdwire.so";

class QX539_2k9LibraryTest : public TGsmHostFixture {
protected:
    // The device code 0x12 is the 18 that the library reports and saves as Device=18. The version
    // 010612 has "06" as its third and fourth characters, the lowest value the firmware gate lets
    // through, so tests that set no version of their own pass it.
    QX539_2k9LibraryTest() : TGsmHostFixture(0x12, "010612") {}

    // The host's start: the library, its protocol library, the enabler, the form.
    TDevLibHost& Start(bool Registered = true, bool Enabler = true) {
        // The assignment builds the new host before it destroys the old one, so a test that calls
        // Start in a loop resets host_ at the end of each pass; otherwise two hosts would exist
        // for a moment.
        host_ = std::make_unique<TDevLibHost>(testsupport::DeviceLibrary("QX539_2k9"), App.path());
        // EXPECT is used rather than ASSERT because a failed ASSERT leaves the function with a
        // plain return, which does not compile in a function that returns a reference.
        EXPECT_EQ(host_->Value("Load"), "1 6");
        if (Registered) host_->Ok(Register);
        if (Enabler) host_->Ok("SetActionEnabler");
        host_->Ok("CreateLibForm");
        return *host_;
    }
};

TEST_F(QX539_2k9LibraryTest, TheModuleExportsInterfaceSixAndDescribesTheQx539) {
    QProcess nm;
    nm.start("nm", {"-D", "--defined-only",
                    QString::fromStdString(testsupport::DeviceLibrary("QX539_2k9").string())});
    // The output is complete once nm has ended. The wait returns false when nm cannot be started
    // or does not finish within the default time, and the test stops there rather than compare an
    // empty list.
    ASSERT_TRUE(nm.waitForFinished());
    QStringList names;
    for (const QString& line : QString::fromUtf8(nm.readAllStandardOutput()).split('\n')) {
        // A line of nm reads address, type, name, so the name is the third field. The empty piece
        // after the last line break has no fields and is skipped.
        const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        if (fields.size() >= 3) names << fields[2];
    }
    // Both lists are sorted, so the order in the symbol table does not matter, but the comparison
    // stays exact: an additional exported symbol fails it just as a missing one does.
    names.sort();
    QStringList wanted = {"TL_GetTolvLibraryInfo",
                          "DL_GetDevLibraryInfo",
                          "DL_CreateLibForm",
                          "DL_DestroyLibForm",
                          "DL_ShowForm",
                          "DL_HideForm",
                          "DL_LoadConfig",
                          "DL_UpdateConfig",
                          "DL_SaveConfig",
                          "DL_SetDataChanged",
                          "DL_GetDataChanged",
                          "DL_PrintConfig",
                          "DL_GetActionList",
                          "DL_ExecuteAction",
                          "DL_GetAll",
                          "DL_SendAll",
                          "DL_RegisterProtocol",
                          "DL_SetActionEnabler",
                          "DL_ValidateConfig",
                          "DL_SetFlags",
                          "DL_GetFlags"};
    wanted.sort();
    EXPECT_EQ(names, wanted);

    TDevLibHost& host = Start();
    EXPECT_EQ(host.Value("GetDevLibraryInfo"), "18 0x3E 0x0C QX-539");
    // The list is compared with its order. Printing is offered here under -4 and the id 2 does not
    // occur, which OnlyTheNewerPrintIdPrints follows up by executing both.
    EXPECT_EQ(host.Ok("GetActionList"),
              QStringList({"action -1 Wyślij dane", "action -2 Pobierz dane", "action 0 -",
                           "action 1 Lista pakietów do wysłania", "action -4 Wydruk konfiguracji",
                           "action 3 Narzędzia"}));
}

TEST_F(QX539_2k9LibraryTest, TheDefaultsSaveTheNewerValuesAndAnAddressRoundTrips) {
    TDevLibHost& host = Start();
    host.Ok("LoadConfig -");
    const QStringList saved = Saved(host);
    for (const char* line : {"rgTrybKom=50", "cmAPNProto1=1", "cmAPNProto2=1", "edUser1Port=8085",
                             "edOpoznRap=10", "cbUseCipher1=0", "cbUseCipher2=0", "Device=18"})
        EXPECT_TRUE(saved.contains(QString::fromLatin1(line))) << line;
    // The names are searched with their equals sign: "cbUseCipher=" must be absent while
    // cbUseCipher1= and cbUseCipher2= are required just above.
    for (const QString& line : saved)
        for (const char* gone : {"edProbGPRS=", "rgProtocol=", "cbUseCipher=", "edUser2Port="})
            EXPECT_FALSE(line.startsWith(QString::fromLatin1(gone))) << line.toStdString();

    Write("ip.txt", {"edRemoteIP1=-1062731775"});
    host.Ok("LoadConfig " + File("ip.txt"));
    EXPECT_EQ(host.Text("edRemoteIP1"), "192.168.0.1");
    EXPECT_TRUE(Saved(host).contains("edRemoteIP1=-1062731775"));
}

// A configuration of the interface-4 library: its three modes are "GPRS" here and the lines of
// its controls that this form lacks change nothing.
TEST_F(QX539_2k9LibraryTest, AnOlderConfigurationLoads) {
    TDevLibHost& host = Start();
    for (const char* mode : {"0", "1", "2"}) {
        SCOPED_TRACE(mode);
        // edKonto stands last on purpose of the check: its value arrives only if loading carries
        // on past the lines that have no control here.
        Write("old.txt", {QStringLiteral("rgTrybKom=") + mode, "edProbGPRS=7", "rgProtocol=1",
                          "cbUseCipher=1", "edUser2Port=99", "edKonto=stare"});
        host.Ok("LoadConfig " + File("old.txt"));
        EXPECT_EQ(host.Text("rgTrybKom"), "GPRS");
        EXPECT_EQ(host.Text("edKonto"), "stare");
        // Whatever old mode was loaded, the next save writes 50, so a saved file no longer holds
        // the old numbering.
        const QStringList saved = Saved(host);
        EXPECT_TRUE(saved.contains("rgTrybKom=50"));
        EXPECT_FALSE(saved.join('\n').contains("edProbGPRS"));
    }
}

// The GPRS block of the defaults: the mode's character at offset 45, the protocols at 47 and 50.
TEST_F(QX539_2k9LibraryTest, TheGprsBlockCarriesTheModeAsACharacter) {
    TDevLibHost& host = Start();
    struct TCase {
        const char* Mode;
        const char* Line;
    };
    // The offsets count from the end of "AT+PZGPRSD4B8". The data begins with 08082 (5
    // characters), an address (15), 08083 (5), an address (15) and 08083 (5), 45 in all, so the
    // next character is the mode. The stored number is its character code: 50 gives '2' and 48
    // gives '0'. The rest of the two lines is equal.
    for (const TCase& c :
         {TCase{"50", "AT+PZGPRSD4B808082000.000.000.00008083000.000.000.000080832111E1"},
          TCase{"48", "AT+PZGPRSD4B808082000.000.000.00008083000.000.000.000080830111E1"}}) {
        SCOPED_TRACE(c.Mode);
        Write("mode.txt", {QStringLiteral("rgTrybKom=") + c.Mode});
        host.Ok("LoadConfig " + File("mode.txt"));
        // Requests() hands over the recorded requests and empties the record; called for its
        // effect alone, it leaves just the traffic of the coming send to be examined.
        Requests();
        // Answers to a dialog are queued before the command that opens it, because SendAll does
        // not return until its dialog has been closed.
        host.Ok("Modal Tick GPRS;Click OK");
        EXPECT_EQ(host.Value("SendAll 0"), "1");
        const std::vector<std::string> sent = Requests();
        // The send also holds other requests, so the line is looked for anywhere in it and the
        // full list is printed on failure.
        EXPECT_NE(std::find(sent.begin(), sent.end(), std::string(c.Line)), sent.end())
            << testing::PrintToString(sent);
    }
}

TEST_F(QX539_2k9LibraryTest, EachLoadAndShowEnablesTheHostsActionsByTheFlags) {
    // These four are enabled whatever the flags are, provided there is an enabler. Flag value 1
    // stops at them; 0 and 2 add the four of the longer list, so it is the lowest bit that holds
    // those back.
    const QStringList library = {"enable 3 1", "enable -4 1", "enable -7 1", "enable 1 1"};
    const QStringList all =
        library + QStringList{"enable -5 1", "enable -6 1", "enable -8 1", "enable -3 1"};
    struct TCase {
        int Flags;
        bool Enabler;
        QStringList Calls;
    };
    for (const TCase& c :
         {TCase{1, true, library}, TCase{0, true, all}, TCase{2, true, all}, TCase{0, false, {}}}) {
        SCOPED_TRACE(c.Flags);
        TDevLibHost& host = Start(true, c.Enabler);
        host.Ok(QStringLiteral("SetFlags %1").arg(c.Flags));
        // Ok returns the events of that one command, so equality checks the order of the calls and
        // also that nothing else was reported. Without an enabler the list must be empty.
        EXPECT_EQ(host.Ok("LoadConfig -"), c.Calls);
        EXPECT_EQ(host.Ok("ShowForm"), c.Calls);
        host_.reset();
    }
}

TEST_F(QX539_2k9LibraryTest, AnOlderFirmwareIsRefusedAndTheValuesKept) {
    struct TCase {
        const char* Version;
        bool Accepted;
    };
    // The gate looks at the third and fourth characters: "05" is refused, "06" is the first
    // accepted, and "10" passes because it sorts after "06".
    for (const TCase& c : {TCase{"010512", false}, TCase{"010612", true}, TCase{"011000", true}}) {
        SCOPED_TRACE(c.Version);
        // The version is changed before the host starts, so the first connection of this pass
        // already meets it.
        Sim.SetVersion(0x12, c.Version);
        TDevLibHost& host = Start();
        host.Ok("LoadConfig -");
        // Typing marks the configuration as changed and gives a recognisable value. The set chosen
        // next, Inne, does not bring edKonto back, so "abc" and the changed mark are expected
        // after an accepted read as well.
        host.Ok("Type edKonto abc");
        host.Ok("Modal Tick Inne;Click OK");
        // A refused read ends with an error box, which needs its own answer queued behind that of
        // the chooser.
        if (!c.Accepted) host.Ok("Modal Click OK");
        Requests();
        const testsupport::TDevLibReply read = host.Run("GetAll 0");
        EXPECT_EQ(read.Result, c.Accepted ? "ok 1" : "ok 0");
        if (!c.Accepted) {
            EXPECT_EQ(
                LastStatus(read.Events),
                QString::fromUtf8("Do obsługi tej wersji nadajnika użyj programu TolvernIII."));
            EXPECT_TRUE(read.Events.contains(QString::fromUtf8(
                "box Błąd: Nie wszystkie dane zostały poprawnie odczytane z centralki.")))
                << read.Events.join('\n').toStdString();
            // The version query is the only request: the refusal comes before any data is asked
            // for, which is why no value on the form can have been replaced.
            EXPECT_EQ(Requests(), std::vector<std::string>{"AT+POVER"});
        }
        EXPECT_EQ(host.Text("edKonto"), "abc");
        EXPECT_EQ(host.Value("GetDataChanged"), "1");
        host_.reset();
    }
}

// The access-code change opens its window with the gate too: an old firmware keeps the code.
TEST_F(QX539_2k9LibraryTest, TheAccessCodeChangeIsRefusedByAnOlderFirmware) {
    Sim.SetVersion(0x12, "010512");
    TDevLibHost& host = Start();
    host.Ok("LoadConfig -");
    // Three dialogs follow one another, and their answers are queued in that order: the new code,
    // the confirmation, then the error box.
    host.Ok("Modal Type edKod 1234;Click OK");
    host.Ok("Modal Click Yes");
    host.Ok("Modal Click OK");
    Requests();
    const QStringList events = host.Ok("Click bbChangeKodDostepu");
    EXPECT_EQ(Requests(), std::vector<std::string>{"AT+POVER"});
    // A completed change is reported to the host by a message event. None may appear here, since
    // the host would otherwise go on with a code the transmitter did not take.
    EXPECT_TRUE(Matching(events, "message ").isEmpty());
    EXPECT_TRUE(events.contains(QString::fromUtf8("box Błąd: Podczas zmiany kodu wystąpił błąd")))
        << events.join('\n').toStdString();
    // The form and the transmitter must keep the same code; if just one of them changed, later
    // transfers would be refused.
    EXPECT_EQ(host.Text("edKodDostepu"), "D4B8");
    EXPECT_EQ(Sim.AccessCode(), "D4B8");
}

TEST_F(QX539_2k9LibraryTest, TheProtocolIdChoosesTheRegisteredLibrary) {
    struct TCase {
        const char* What;
        bool Registered;
        const char* Ini; // the [QX-539] Protocol key, nullptr: none
        const char* Read;
        const char* Box; // nullptr: the read works
    };
    const TCase cases[] = {
        {"the stored id", true, "Protocol=4", "GetAll 0", nullptr},
        {"the first listed", true, nullptr, "GetAll 0", nullptr},
        {"a registered id", true, nullptr, "GetAll 4", nullptr},
        {"an unregistered id", true, nullptr, "GetAll 64",
         "Brak odpowiedniego protokołu transmisji!"},
        {"none registered", false, nullptr, "GetAll 0", "Brak bibliotek obsługi transmisji!"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        QStringList ini = {"[Port]", "Port=1"};
        if (c.Ini) ini << "[QX-539]" << c.Ini;
        // The ini file is rewritten before the host starts, so no Protocol key is left over from
        // the previous case.
        WriteIni(ini);
        TDevLibHost& host = Start(c.Registered);
        host.Ok("LoadConfig -");
        host.Ok("Modal Tick Inne;Click OK");
        // When no protocol library can be chosen, two boxes are answered after the chooser. The
        // first one recorded names the cause and is the one compared below.
        if (c.Box) {
            host.Ok("Modal Click OK");
            host.Ok("Modal Click OK");
        }
        Requests();
        const testsupport::TDevLibReply read = host.Run(c.Read);
        EXPECT_EQ(read.Result, c.Box ? "ok 0" : "ok 1");
        if (c.Box) {
            const QStringList boxes = Matching(read.Events, "box ");
            // Stops the test before boxes[0] would read from an empty list.
            ASSERT_FALSE(boxes.isEmpty());
            EXPECT_TRUE(boxes[0].endsWith(QString::fromUtf8(c.Box))) << boxes[0].toStdString();
            // The failure comes before the port is used, so the transmitter has seen no request.
            EXPECT_TRUE(Requests().empty());
        } else {
            EXPECT_EQ(Requests().front(), "AT+POVER");
        }
        host_.reset();
    }
}

// As the host keeps it: a configuration file "Application=Tolvern2009" opened again, sent whole
// and read back; then one change sent alone.
TEST_F(QX539_2k9LibraryTest, AWholeSendAndAChangesSendThroughAConfigurationFile) {
    TDevLibHost& host = Start();
    host.Ok("LoadConfig -");
    host.Ok("Type edKonto konto7");
    host.Ok("Type edNazwaAPN2 rezerwa");
    host.Ok("Click cbUseCipher1");
    host.Ok("Focus edKonto");
    host.Ok("LoadConfig " + Reopened(Saved(host), "Tolvern2009") + " 0");
    EXPECT_TRUE(host.Checked("cbUseCipher1"));

    Requests();
    host.Ok("Modal Click rbAll;Click OK");
    EXPECT_EQ(host.Value("SendAll 0"), "1");
    QStringList groups;
    for (const std::string& r : Requests()) {
        // A request is command, access code, data. Cutting at D4B8 leaves the command; a command
        // that repeats for several blocks is noted once, at its first place, so the list gives the
        // order of the groups.
        const QString command = QString::fromStdString(r).section("D4B8", 0, 0);
        if (command != "AT+POVER" && command != "AT+PZTIME" && !groups.contains(command))
            groups << command;
    }
    EXPECT_EQ(groups, WholeSendGroups());

    // Back to the defaults first: the values edited above can then come from the transmitter
    // alone, not from what was still on the form.
    host.Ok("LoadConfig -");
    host.Ok("Modal Click rbAll;Click OK");
    EXPECT_EQ(host.Value("GetAll 0"), "1");
    // The first line of the reopened file is the host's marker and is dropped. DeviceHeld is
    // applied to both sides, so values that exist only in the configuration do not count as
    // differences.
    EXPECT_EQ(DeviceHeld(Saved(host)), DeviceHeld(Lines("reopened.txt").mid(1)));

    // Loading the file again leaves no change pending, so the single click that follows is all
    // that the send of changes has to carry.
    host.Ok("LoadConfig " + File("reopened.txt"));
    host.Ok("Click cbUseCipher2");
    Requests();
    host.Ok("Modal Click rbZmiany;Click OK");
    EXPECT_EQ(host.Value("SendAll 0"), "1");
    const std::vector<std::string> changed = Requests();
    // The size is asserted because the next line reads the third request. Its first 14 characters
    // are the ten of the command and the four of the access code.
    ASSERT_EQ(changed.size(), 3u) << testing::PrintToString(changed);
    EXPECT_EQ(changed[2].substr(0, 14), "AT+PZSZYFRD4B8");
}

TEST_F(QX539_2k9LibraryTest, OnlyTheNewerPrintIdPrints) {
    TDevLibHost& host = Start();
    host.Ok("LoadConfig -");
    // No answer is queued for this call, as the id 2 must open no dialog. The one for the preview
    // is queued just before -4 is executed.
    EXPECT_TRUE(Matching(host.Ok("ExecuteAction 2"), "modal ").isEmpty());
    host.Ok("Modal Click bbClose");
    EXPECT_EQ(Matching(host.Ok("ExecuteAction -4"), "modal "),
              QStringList{QString::fromUtf8("Podgląd wydruku")});
}

} // namespace
