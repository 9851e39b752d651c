// The framework end to end: the probe libraries loaded by path into DevLibHost, driven through
// their exports as a host drives them, the editor used as a user would.
#include "tests/support/DevLibHostFixture.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using testsupport::TDevLibHost;

const QString AtDescription = QString::fromUtf8("4 AT: Transmisja przerwana przez użytkownika");

class DevLibHostTest : public ::testing::Test {
protected:
    DevLibHostTest() {
        // The host's folder: TOLVERN.INI, the probe's log and "Protocols" (the run tree's).
        std::filesystem::create_directory_symlink(testsupport::DistDir() / "Program" / "Protocols",
                                                  App / "Protocols");
        WriteFile("TOLVERN.INI", {"[Port]", "Port=1"});
    }

    // A host with Probe-4 or Probe-6 loaded; with a form unless told.
    TDevLibHost& Start(int Interface, bool WithForm = true,
                       const std::filesystem::path& Protocols = {}) {
        host_ = std::make_unique<TDevLibHost>(
            testsupport::ProbeLibrary("DevProbe" + std::to_string(Interface)), App.path(),
            Protocols);
        EXPECT_EQ(host_->Value("Load"), QStringLiteral("1 %1").arg(Interface));
        if (WithForm) host_->Ok("CreateLibForm");
        return *host_;
    }

    QString Path(const std::string& Name) const {
        return QString::fromStdString((App / Name).string());
    }

    void WriteFile(const std::string& Name, const QStringList& Lines) const {
        std::ofstream out(App / Name, std::ios::binary);
        for (const QString& line : Lines)
            out << line.toStdString() << '\n';
    }

    QStringList ReadFile(const std::string& Name) const {
        QFile file(Path(Name));
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // The configuration a fresh SaveConfig gives.
    QStringList Saved(TDevLibHost& Host) {
        std::filesystem::remove(App / "saved.txt");
        EXPECT_EQ(Host.Value("SaveConfig " + Path("saved.txt")), "1");
        return ReadFile("saved.txt");
    }

    static QStringList Matching(const QStringList& Events, const QString& Prefix) {
        QStringList found;
        for (const QString& e : Events)
            if (e.startsWith(Prefix)) found << e;
        return found;
    }

    testsupport::TempDir App;
    std::unique_ptr<TDevLibHost> host_;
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
            WriteFile("list.txt", {"X=1"});
            host.Ok("SetDataChanged 1");
            host.Ok("LoadConfig -");
            EXPECT_EQ(host.Value("GetDataChanged"), "0");
            EXPECT_EQ(host.Value("SaveConfig " + Path("list.txt")), "0");
            EXPECT_EQ(ReadFile("list.txt"), QStringList{"X=1"});
            if (interface == 6) {
                host.Ok("SetFlags 1");
                EXPECT_EQ(host.Value("GetFlags"), "0");
                EXPECT_EQ(host.Value("ValidateConfig"), "1");
            }
            for (const char* action : {"ExecuteAction 1", "ExecuteAction 2", "ExecuteAction -4"})
                EXPECT_EQ(host.Ok(action), QStringList()) << action;
            host_.reset();
        }
    }
}

TEST_F(DevLibHostTest, ActionListsEndWithTheSixActions) {
    for (int interface : {4, 6}) {
        TDevLibHost& host = Start(interface);
        const QString print = interface == 6 ? "-4" : "2";
        EXPECT_EQ(host.Ok("GetActionList"),
                  QStringList({"action -1 Wyślij dane", "action -2 Pobierz dane", "action 0 -",
                               "action 1 Lista pakietów do wysłania",
                               "action " + print + " Wydruk konfiguracji", "action 3 Narzędzia"}));
        for (const char* action : {"ExecuteAction -1", "ExecuteAction -2", "ExecuteAction 0"})
            EXPECT_EQ(host.Ok(action), QStringList()) << action;
        // The print id of the other interface is no action here.
        host.Ok(interface == 6 ? "ExecuteAction 2" : "ExecuteAction -4");
        EXPECT_TRUE(ReadFile("ProbeTransfer.log").isEmpty());
        host.Ok("ExecuteAction " + print);
        EXPECT_EQ(ReadFile("ProbeTransfer.log"), QStringList{"PrintConfig"});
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
    EXPECT_EQ(host.Value("GetDataChanged"), "0");

    TDevLibHost& six = Start(6);
    six.Ok("LoadConfig -");
    EXPECT_EQ(six.Text("edIP"), "192.168.0.1");
    EXPECT_EQ(six.Text("rgKind"), "Y");
    const QStringList saved = Saved(six);
    EXPECT_TRUE(saved.contains("rgKind=50"));
    EXPECT_TRUE(saved.contains("edIP=-1062731775"));
    EXPECT_TRUE(saved.contains("Device=251"));
    EXPECT_EQ(six.Value("GetDataChanged"), "0");
}

TEST_F(DevLibHostTest, TypingMarksItsPacketOnce) {
    TDevLibHost& host = Start(4);
    host.Ok("LoadConfig -");
    host.Ok("Type edCount 7");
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
    host.Ok("SetDataChanged 1");
    EXPECT_EQ(host.Value("GetDataChanged"), "1");
}

TEST_F(DevLibHostTest, HostActionsAreEnabledAfterALoadAndAShow) {
    TDevLibHost& host = Start(6);
    host.Ok("SetActionEnabler");
    host.Ok("SetFlags 0");
    EXPECT_EQ(Matching(host.Ok("LoadConfig -"), "enable"),
              QStringList({"enable 3 1", "enable -4 1", "enable -7 1", "enable 1 1", "enable -5 1",
                           "enable -6 1", "enable -8 1", "enable -3 1"}));
    host.Ok("SetFlags 1");
    EXPECT_EQ(host.Value("GetFlags"), "1");
    EXPECT_EQ(Matching(host.Ok("ShowForm"), "enable"),
              QStringList({"enable 3 1", "enable -4 1", "enable -7 1", "enable 1 1"}));
}

TEST_F(DevLibHostTest, AChangedAccessCodeIsSentToTheHostsMainWindow) {
    struct Case {
        const char* Code;
        const char* Message;
        const char* Logged;
    };
    for (const Case c : {Case{"AB12", "message 0x8001 0 0x32314241", "SendAccessCode 32314241"},
                         Case{"12", "message 0x8001 0 0x00003231", "SendAccessCode 00003231"}}) {
        SCOPED_TRACE(c.Code);
        std::filesystem::remove(App / "ProbeTransfer.log");
        TDevLibHost& host = Start(4);
        host.Ok("LoadConfig -");
        host.Ok(QStringLiteral("Type edNowyKod ") + c.Code);
        EXPECT_EQ(Matching(host.Ok("Click bbChangeKodDostepu"), "message"), QStringList{c.Message});
        EXPECT_EQ(ReadFile("ProbeTransfer.log"), QStringList{c.Logged});
        EXPECT_EQ(host.Text("edKodDostepu"), c.Code);
    }

    WriteFile("TOLVERN.INI", {"[ProbeTransfer]", "Fail=1"});
    TDevLibHost& host = Start(4);
    host.Ok("LoadConfig -");
    host.Ok("Type edNowyKod AB12");
    host.Ok("Modal Click OK");
    EXPECT_EQ(host.Ok("Click bbChangeKodDostepu"),
              QStringList{QString::fromUtf8("box Błąd: Podczas zmiany kodu wystąpił błąd")});
    EXPECT_EQ(host.Text("edKodDostepu"), "D4B8");
}

TEST_F(DevLibHostTest, TheToolsWindowGetsItsProtocolLibraryFromTheHost) {
    for (bool withForm : {true, false}) {
        SCOPED_TRACE(withForm ? "with a form" : "without a form");
        TDevLibHost& host = Start(4, withForm);
        host.Ok("SetProtocolHandler");
        host.Ok("Modal Read edVer;Click bbClose");
        const QStringList events = host.Ok("ExecuteAction 3");
        EXPECT_EQ(Matching(events, "protocol"), QStringList{"protocol 0x04"});
        EXPECT_TRUE(events.contains("modal Transmisja"));
        EXPECT_TRUE(events.contains("read edVer 0 1 " + AtDescription));
        EXPECT_EQ(host.Value("Mapped Cmdwire.so"), "0");
        host_.reset();
    }
    // No library of the mask in the host's folder: the record stays zero, nothing is opened.
    testsupport::TempDir empty;
    TDevLibHost& host = Start(4, true, empty.path());
    host.Ok("SetProtocolHandler");
    host.Ok("Modal Read edVer;Click bbClose");
    const QStringList events = host.Ok("ExecuteAction 3");
    EXPECT_EQ(Matching(events, "protocol"), QStringList{"protocol 0x04"});
    EXPECT_TRUE(events.contains("read edVer 0 1 "));
}

TEST_F(DevLibHostTest, RegisteredProtocolsAreTheLibrarysUntilItIsUnloaded) {
    TDevLibHost& host = Start(6);
    host.Ok("RegisterProtocol 4 1 2 AT Cmdwire.so");
    host.Ok("RegisterProtocol 4 1 2 AT Cmdwire.so");
    host.Ok("Modal Read edVer;Click bbClose");
    EXPECT_TRUE(host.Ok("ExecuteAction 3")
                    .contains("read edVer 0 1 " + AtDescription + "; " + AtDescription));
    EXPECT_EQ(host.Value("Mapped Cmdwire.so"), "0");
    host.Ok("DestroyLibForm");
    host.Ok("Unload");
    EXPECT_EQ(host.Value("Mapped DevProbe6.so"), "0");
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
        host.Ok("LoadConfig -");
        WriteFile("bad.txt", c.Lines);
        if (!c.Box.isEmpty()) host.Ok("Modal Click OK");
        const QStringList events = host.Ok("LoadConfig " + Path("bad.txt"));
        EXPECT_EQ(Matching(events, "box"), c.Box.isEmpty() ? QStringList() : QStringList{c.Box});
        if (c.Text.isEmpty())
            EXPECT_FALSE(host.Checked(c.Control));
        else
            EXPECT_EQ(host.Text(c.Control), c.Text);
    }
    // The failed load released the update lock: a user's change counts again.
    host.Ok("LoadConfig -");
    WriteFile("bad.txt", cases[0].Lines);
    host.Ok("Modal Click OK");
    host.Ok("LoadConfig " + Path("bad.txt"));
    host.Ok("Type edCount 7");
    EXPECT_EQ(host.Value("GetDataChanged"), "1");
}

TEST_F(DevLibHostTest, AnEmptiedNameRefusesTheSaveWithOneBox) {
    TDevLibHost& host = Start(4);
    host.Ok("LoadConfig -");
    host.Ok("Type edName");
    WriteFile("list.txt", {"X=1"});
    host.Ok("Modal Click OK");
    const testsupport::TDevLibReply save = host.Run("SaveConfig " + Path("list.txt"));
    EXPECT_EQ(save.Result, "ok 0");
    EXPECT_EQ(Matching(save.Events, "box"),
              QStringList{QString::fromUtf8("box Błąd: Nazwa nie może być pusta")});
    EXPECT_EQ(ReadFile("list.txt"), QStringList{"X=1"});
}

TEST_F(DevLibHostTest, TheLibraryKeepsOneEditor) {
    TDevLibHost& host = Start(4);
    host.Ok("CreateLibForm");
    EXPECT_EQ(host.Value("SubWindows"), "1");
    host.Ok("DestroyLibForm");
    EXPECT_EQ(host.Value("SubWindows"), "0");
    host.Ok("CreateLibForm");
    EXPECT_EQ(host.Value("SubWindows"), "1");
    EXPECT_EQ(host.Value("GetActionList"), "6");
    host.Ok("LoadConfig -");
    EXPECT_EQ(Saved(host).size(), 11);
    // A host that unloads the library without destroying the form: the library frees it.
    host.Ok("Type edCount 7");
    host.Ok("Unload");
    EXPECT_EQ(host.Value("SubWindows"), "0");
    EXPECT_EQ(host.Value("Mapped DevProbe4.so"), "0");
}

} // namespace
