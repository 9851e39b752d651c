// The connection wizard over a settings file on disk and a found-library list of our own.
#include "foundation/ConnWizard.h"
#include "foundation/Folders.h"
#include "foundation/ProtTools.h"

#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"

#include "ModalScript.h"
#include "ScriptedMessages.h"
#include "TestPaths.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Drives the wizard page by page. The members code, id and params are passed to it and hold its
// results, while the settings file in the temporary folder shows what the pages wrote.
class ConnWizard : public ::testing::Test {
protected:
    // The new root gives each test its own settings file. ProtLibraries is global and is emptied
    // here as well, so a test sees just the libraries it adds.
    void SetUp() override {
        InitFolders(QString::fromStdString(root.path().string()) + "/");
        ProtLibraries.clear();
    }
    void TearDown() override {
        ProtLibraries.clear();
        ConnWizardOptions = TConnWizardOptions();
    }

    // The record starts zeroed, so fields not set here are 0. Transport decides whether the
    // library is offered for a local or a remote connection.
    static void AddLibrary(uint16_t Id, uint16_t Transport, uint32_t Flags, const char* Name) {
        RProtLibraryInfoEx e{};
        e.Info.ProtocolId = Id;
        e.Info.Transport = Transport;
        e.Info.Flags = Flags;
        SetShortString(e.Info.Name, Name);
        e.Version = 5;
        e.FileName = QString::fromLatin1(Name) + ".so";
        ProtLibraries.push_back(e);
    }
    // "(none)" marks a key that was never written, which keeps it apart from a stored "0".
    static QString Port(const char* Key) {
        return SettingsFile().ReadString("Port", Key, "(none)");
    }
    static QStringList Summary(TConnWizardForm* f) { return f->Memo->toPlainText().split('\n'); }

    // Runs the wizard with Script acting on it.
    bool Run(std::function<void(TConnWizardForm*)> Script, bool Remote = false) {
        // The script has to be waiting before the wizard starts, because RunConnectionWizard
        // returns only after its window has closed.
        WhenModal<TConnWizardForm>(Script);
        return RunConnectionWizard(code, id, params, Remote);
    }

    testsupport::TempDir root;
    QString code = "D4B8";
    int32_t id = 0;
    TConnectionParams params{};
};

// With one local library there is nothing to choose: the connection type is fixed and Next goes
// from the code page straight to the port page. The fourth Next, on the finish page, accepts the
// wizard.
TEST_F(ConnWizard, CableOnlyFixesLocalSkipsTheProtocolPageAndWritesThePort) {
    AddLibrary(0x20, TRANSPORT_LOCAL, 0, "MemoryAccess over Cable");
    QStringList summary;
    QString finishText;
    ASSERT_TRUE(Run([&](TConnWizardForm* f) {
        EXPECT_FALSE(f->rgProtType->isEnabled());
        EXPECT_EQ(f->rgProtType->ItemIndex(), 0);
        EXPECT_EQ(f->ActivePage(), f->wpKod);
        f->bbNext->click();
        EXPECT_EQ(f->ActivePage(), f->wpPort);
        f->edPort->SetValue(3);
        f->bbNext->click();
        EXPECT_EQ(f->ActivePage(), f->wpFinish);
        summary = Summary(f);
        finishText = f->bbNext->text();
        f->bbNext->click();
    }));
    // The summary masks the access code, while the code variable checked below keeps its real
    // text.
    EXPECT_EQ(summary,
              (QStringList{QString::fromUtf8("Parametry połączenia:"), " ",
                           QString::fromUtf8("Kod dostępu: ****"),
                           QString::fromUtf8("Rodzaj połączenia: Połączenie lokalne (RS)"),
                           QString::fromUtf8("Sposób komunikacji: MemoryAccess over Cable"),
                           "Numer portu szeregowego: 3"}));
    EXPECT_EQ(finishText, QString::fromUtf8("Połącz z nadajnikiem"));
    EXPECT_EQ(Port("Port"), "3");
    EXPECT_EQ(Port("Network"), "0");
    EXPECT_EQ(id, 0x20);
    EXPECT_EQ(params.LocalPort, 3);
    EXPECT_EQ(code, "D4B8");
}

// The first call finds an empty list. The second has a library, but a local one for a remote
// connection, which counts the same. Each call gives one message, and id keeps its value.
TEST_F(ConnWizard, NoLibraryForTheConnectionSaysSoWithoutAWindow) {
    ScriptedMessages messages;
    EXPECT_FALSE(RunConnectionWizard(code, id, params, false));
    AddLibrary(0x20, TRANSPORT_LOCAL, 0, "Cable");
    id = 0x40;
    EXPECT_FALSE(RunConnectionWizard(code, id, params, true)); // remote, no network library
    const QString text = QString::fromUtf8("Brak bibliotek obsługi transmisji!");
    EXPECT_EQ(messages.Texts(), (QStringList{text, text}));
    EXPECT_EQ(id, 0x40);
}

// The network library is left out of the local choice, so two items remain and 0x20 stands at
// index 1. Choosing index 0 instead must bring back 0x10. The last three clicks leave the
// protocol, port and finish pages.
TEST_F(ConnWizard, TwoLocalLibrariesPreselectTheKeptId) {
    AddLibrary(0x10, TRANSPORT_LOCAL, 0, "ByteByByte");
    AddLibrary(0x20, TRANSPORT_LOCAL, 0, "Cable");
    AddLibrary(0x40, TRANSPORT_NETWORK, 0, "Net");
    id = 0x20;
    ASSERT_TRUE(Run([&](TConnWizardForm* f) {
        EXPECT_TRUE(f->rgProtType->isEnabled());
        f->rgProtType->SetItemIndex(0);
        f->bbNext->click();
        EXPECT_EQ(f->ActivePage(), f->wpProto);
        EXPECT_EQ(f->rgProto->Count(), 2);
        EXPECT_EQ(f->rgProto->ItemIndex(), 1);
        f->rgProto->SetItemIndex(0);
        f->bbNext->click();
        f->bbNext->click();
        f->bbNext->click();
    }));
    EXPECT_EQ(id, 0x10);
}

// The stored TCP=0 overrides the CONN_TCP bit passed in, while CONN_TWOFISH has to survive. A
// stored Timeout of 0 means the default: params receives 10, but the file keeps 0 and the summary
// names the default.
TEST_F(ConnWizard, UdpClearsTcpAndKeepsTheCipherBit) {
    AddLibrary(0x40, TRANSPORT_NETWORK, 0, "Net");
    SettingsFile().WriteString("Port", "RemoteIP", "10.0.0.5");
    SettingsFile().WriteInteger("Port", "Timeout", 0);
    SettingsFile().WriteInteger("Port", "TCP", 0);
    params.Flags = CONN_TCP | CONN_TWOFISH;
    params.RemotePort = 7000;
    params.LocalPort = 7001;
    // The second run starts from the params the first one left, with the TCP bit gone and Timeout
    // at 10, and must end with the same result.
    for (int run = 0; run < 2; ++run) {
        QStringList summary;
        ASSERT_TRUE(Run(
            [&](TConnWizardForm* f) {
                EXPECT_EQ(f->ActivePage(), f->wpIPParams); // past the code page at once
                EXPECT_TRUE(f->paRIP->isVisibleTo(f->wpIPParams));
                EXPECT_TRUE(f->paLPort->isVisibleTo(f->wpIPParams));
                EXPECT_TRUE(f->paRPort->isVisibleTo(f->wpIPParams));
                f->bbNext->click();
                summary = Summary(f);
                f->bbNext->click();
            },
            true));
        EXPECT_EQ(params.Flags, CONN_TWOFISH) << run;
        EXPECT_EQ(params.Timeout, 10);
        EXPECT_EQ(GetShortString(params.Host), "10.0.0.5");
        EXPECT_EQ(
            summary.mid(3),
            (QStringList{QString::fromUtf8("Rodzaj połączenia: Połączenie zdalne (Sieć)"),
                         QString::fromUtf8("Sposób komunikacji: Net (klient - APN prywatny)"),
                         QString::fromUtf8("Użyj protokołu UDP"), "Adres IP nadajnika: 10.0.0.5",
                         QString::fromUtf8("Numer portu w nadajniku, na który będą wysyłane "
                                           "pakiety z komputera: 7000"),
                         QString::fromUtf8("Numer portu w komputerze, na którym będą "
                                           "odbierane pakiety z nadajnika: 7001"),
                         QString::fromUtf8("Timeout: domyślny")}));
    }
    EXPECT_EQ(Port("Timeout"), "0");
    EXPECT_EQ(Port("Network"), "1");
    EXPECT_EQ(Port("TCP"), "0");
    EXPECT_EQ(id, 0x40);
}

// Without the remote-host capability the address panel is hidden and params.Timeout stays 0,
// although the stored 30 still appears in the summary. Flags starts at 0, so the TCP bit must come
// from the settings file.
TEST_F(ConnWizard, TcpSetsBitZeroAndHidesTheAddress) {
    AddLibrary(0x40, TRANSPORT_NETWORK, 0, "Net");
    SettingsFile().WriteInteger("Port", "TCP", 1);
    SettingsFile().WriteInteger("Port", "Timeout", 30);
    ConnWizardOptions.DeviceCapabilities = 0; // no remote host: the time-out stays
    QStringList summary;
    ASSERT_TRUE(Run(
        [&](TConnWizardForm* f) {
            EXPECT_FALSE(f->paRIP->isVisibleTo(f->wpIPParams));
            EXPECT_FALSE(f->paLPort->isVisibleTo(f->wpIPParams));
            f->bbNext->click();
            summary = Summary(f);
            f->bbNext->click();
        },
        true));
    EXPECT_EQ(params.Flags, CONN_TCP);
    EXPECT_EQ(params.Timeout, 0);
    EXPECT_TRUE(summary.contains(QString::fromUtf8("Użyj protokołu TCP")));
    EXPECT_TRUE(summary.contains("Timeout: 30s"));
    EXPECT_FALSE(summary.join('\n').contains("Adres IP"));
}

// This server library opens on the TCP/UDP page, where the plain network library of the tests
// above goes straight to the IP parameters. With the second protocol chosen, just the local port
// is asked for, and the finish button offers to wait for a transmission.
TEST_F(ConnWizard, ServerLibraryOffersTheChoiceAndWaits) {
    AddLibrary(0x40, TRANSPORT_NETWORK, PROTFLAG_SERVER | 0x03, "Srv");
    ASSERT_TRUE(Run(
        [&](TConnWizardForm* f) {
            EXPECT_EQ(f->ActivePage(), f->wpTCPUDP);
            EXPECT_EQ(f->rgProto->ItemText(f->rgProto->ItemIndex()),
                      "Srv (serwer - APN publiczny)");
            f->rgIPProto->SetItemIndex(1);
            f->bbNext->click();
            EXPECT_FALSE(f->paRIP->isVisibleTo(f->wpIPParams));
            EXPECT_TRUE(f->paLPort->isVisibleTo(f->wpIPParams));
            EXPECT_FALSE(f->paRPort->isVisibleTo(f->wpIPParams));
            f->bbNext->click();
            EXPECT_EQ(f->bbNext->text(), QString::fromUtf8("Rozpocznij oczekiwanie na transmisję"));
            f->bbNext->click();
        },
        true));
}

// Leaving the port page with Next writes 4 to the settings file at once, and Cancel does not take
// that back. The caller's code, id and params are handed over on acceptance, so they keep "D4B8",
// 0 and 9.
TEST_F(ConnWizard, CancelLeavesEverythingButThePagesWritten) {
    AddLibrary(0x20, TRANSPORT_LOCAL, 0, "Cable");
    params.LocalPort = 9;
    EXPECT_FALSE(Run([&](TConnWizardForm* f) {
        f->edKodDostepu->setText("ABCD");
        f->bbNext->click();
        f->edPort->SetValue(4);
        f->bbNext->click();
        f->bbCancel->click();
    }));
    EXPECT_EQ(code, "D4B8");
    EXPECT_EQ(params.LocalPort, 9);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(Port("Port"), "4");
}

} // namespace
