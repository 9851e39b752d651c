// The transmission-parameters window: its [Port] settings and the recognition, end to end
// through the built interface-3 libraries and the simulated transmitter on COM1.
#include "HostFixture.h"

#include "MemAccessSim.h"
#include "ModalScript.h"
#include "foundation/TransShell.h"
#include "hosts/common/FTrans.h"
#include "platform/IPAddressEdit.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

using namespace hosttest;

// The status line for a version read through Memwire; the quoted part is the name that this
// library gives in its own description, so lines of other libraries do not match.
QString Reading(const char* Result) {
    return QString::fromUtf8("Odczyt wersji (protokół \"MemoryAccess over Cable\") - ") +
           QString::fromUtf8(Result);
}

// Follows a successful read whose device type has no scanned device library.
const QString NoModule =
    QString::fromUtf8("Program nie znalazł modułu obsługi pasującego do wykrytego urządzenia.");

// Gives each test its own settings file, library folders and simulated transmitter. Nothing is
// scanned or connected until the test calls Scan or Connect, so a test can leave out either one.
class TransmitForm : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // Keeps the tests on a silent line short, as there every library has to wait for its read
        // to time out.
        setenv("TOLVERN_COMM_READ_TIMEOUT_MS", "30", 1);
        // Creates the file empty, so the [Port] section starts without keys.
        std::ofstream(root / "TOLVERN.INI").flush();
    }
    void TearDown() override {
        unsetenv("TOLVERN_COMM_READ_TIMEOUT_MS");
        // The clock, the current device, the host and the environment variable belong to the
        // process and not to the fixture; left as they are, they would carry over into the next
        // test. A replaced clock may also hold references to a finished test's locals.
        ResetTransmitClock();
        Hosts::SetCurrentDevice(-1);
        Hosts::SelectHost(Hosts::Tolvern2009);
        HostFixture::TearDown();
    }
    // The QX-539 probe and the given protocol libraries (default: all five), scanned.
    void Scan(std::vector<std::string> Protocols = {"Memwire", "Memnet", "Bytewire", "Cmdwire",
                                                    "Tolvwire"}) {
        // The only device library scanned, so QX-539, type 18 (0x12), has index 0 in the tests
        // below.
        Device(HostProbe("TD6"), "TD6.so");
        for (const std::string& name : Protocols)
            Protocol(testsupport::ProtocolLibrary(name), name + ".so");
        // A failed assertion leaves only this helper; the test that called it still goes on,
        // already marked as failed.
        ASSERT_TRUE(Hosts::ScanDevLibraries());
        ASSERT_TRUE(Hosts::ScanProtLibraries());
    }
    QStringList PortSettings() { return SettingsFile().ReadSectionValues("Port"); }
    // The simulated transmitter on COM1 of the host folder.
    void Connect(uint8_t Type = 0x29, const std::string& Version = "010203") {
        // Set before the start, so that the first answer already carries this type and version.
        device.SetVersion(Type, Version);
        device.LinkAs(root.path(), 1);
        device.Start();
    }

    sim::TMemAccessSim device; // not linked until Connect
};

TEST_F(TransmitForm, OpeningAndClosingWritesEveryPortKeyAndThePortStaysInRange) {
    {
        Hosts::TTransmitForm form;
        EXPECT_EQ(form.windowTitle(), "Parametry transmisji");
        EXPECT_EQ(form.pcCfg->currentWidget(), form.tsStatus);
        EXPECT_TRUE(form.bbSwitch->isHidden());
        EXPECT_TRUE(form.cbUseTF->isHidden());
        // With no key stored the port defaults to 1.
        EXPECT_EQ(form.edPort->Value(), 1);
        form.bbClose->click();
        EXPECT_EQ(form.result(), QDialog::Rejected);
    }
    // Closing writes all five keys, including those that were never set or changed.
    EXPECT_EQ(PortSettings(),
              (QStringList{"Port=1", "Timeout=0", "RemoteIP=", "Flags=0", "TwoFish=0"}));

    SettingsFile().WriteString("Port", "RemoteIP", "10.0.0.7");
    SettingsFile().WriteInteger("Port", "Flags", 1);
    // A stored 1 is not taken over: the box stays unchecked, and closing writes 0 back.
    SettingsFile().WriteInteger("Port", "TwoFish", 1);
    Hosts::TTransmitForm form;
    form.show();
    EXPECT_EQ(form.edRIP->text(), "10.0.0.7");
    // Flags=1 selects the second protocol entry, as the index counts from 0.
    EXPECT_EQ(form.rgProtocol->ItemIndex(), 1);
    EXPECT_FALSE(form.cbUseTF->isChecked());
    form.edPort->stepBy(-1);
    EXPECT_EQ(form.edPort->Value(), 1);
    form.edPort->stepBy(1); // written at once
    EXPECT_EQ(SettingsFile().ReadInteger("Port", "Port", 0), 2);
    // The port is held between 1 and 255: 300 becomes 255 and 0 becomes 1, and the stored value is
    // the limited one.
    form.edPort->SetValue(300);
    EXPECT_EQ(SettingsFile().ReadInteger("Port", "Port", 0), 255);
    form.edPort->SetValue(0);
    EXPECT_EQ(form.edPort->Value(), 1);
    // Goes through the window's close event and not through the Close button; the settings are
    // written on this way too.
    form.close(); // the close box
    EXPECT_EQ(SettingsFile().ReadString("Port", "TwoFish", "?"), "0");
    EXPECT_EQ(SettingsFile().ReadString("Port", "RemoteIP", "?"), "10.0.0.7");
}

TEST_F(TransmitForm, TheTransmitterOnComOneIsRecognisedByTheFirstSerialLibrary) {
    Scan();
    // 0x12 is 18, the type of the scanned device library, so the version field shows its name in
    // front of 010601.
    Connect(0x12, "010601");

    Hosts::TTransmitForm form;
    // Across these tests 0 means recognised with a device library present, 2 that no library could
    // open the port, and 1 the remaining outcomes: unknown type, failed read, no serial library,
    // or a recognition already running.
    EXPECT_EQ(form.RecognizeDevice(), 0);
    EXPECT_EQ(form.StatusLines(),
              (QStringList{QString::fromUtf8("Połączenie otwarte"), Reading("OK")}));
    EXPECT_EQ(form.edVer->text(), "QX-539 010601");
    int index = -1;
    uint16_t protocol = 0;
    form.GetRecognized(index, protocol);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(protocol, 0x20);
    EXPECT_EQ(device.Received(), "07\r"); // Bytewire and the others never tried
    EXPECT_FALSE(AnyMapped(root / "Protocols"));
}

TEST_F(TransmitForm, ATypeWithoutADeviceLibraryIsShownInAngleBrackets) {
    Scan();
    Connect(); // type 0x29, "010203"

    Hosts::TTransmitForm form;
    // The type was read but has no library: the result is 1 and the index -1, while the protocol
    // that reached the device is still reported.
    EXPECT_EQ(form.RecognizeDevice(), 1);
    EXPECT_EQ(form.edVer->text(), "<41> 010203");
    EXPECT_EQ(form.StatusLines().last(), NoModule);
    int index = 0;
    uint16_t protocol = 0;
    form.GetRecognized(index, protocol);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(protocol, 0x20);
    // A single request: an unknown type ends the walk just as a known one does, since the version
    // read itself succeeded.
    EXPECT_EQ(device.Received(), "07\r");
}

TEST_F(TransmitForm, ADeviceTypeMatchesOnlyAsTheWholeNumber) {
    Scan();
    struct Case {
        int32_t Type;
        int Index;
    };
    // 18 + 0x10000 is 65554, whose low 16 bits are again 18; a comparison cut to 16 bits would
    // take it for the QX-539.
    for (const Case& c : {Case{18, 0}, Case{18 + 0x10000, -1}, Case{-1, -1}, Case{41, -1}}) {
        SCOPED_TRACE(c.Type);
        EXPECT_EQ(Hosts::DeviceIndexOfType(c.Type), c.Index);
    }
}

TEST_F(TransmitForm, EverySerialLibraryThatCannotOpenThePortIsReported) {
    Scan();
    Hosts::TTransmitForm form;
    // No device is linked under this port number, so each attempt to open it fails.
    form.edPort->SetValue(255);
    EXPECT_EQ(form.RecognizeDevice(), 2);
    QStringList expected;
    // Four of the five scanned libraries are serial; Memnet is skipped. Each one leaves two lines
    // here, whereas after a successful open only "Połączenie otwarte" remains and not the opening
    // line.
    for (int i = 0; i < 4; ++i)
        expected << QString::fromUtf8("Otwieranie połączenia...")
                 << QString::fromUtf8("Błąd otwarcia połączenia");
    EXPECT_EQ(form.StatusLines(), expected);
    EXPECT_TRUE(form.edVer->text().isEmpty());
    EXPECT_FALSE(AnyMapped(root / "Protocols"));
}

TEST_F(TransmitForm, ASilentLineFailsTheReadAndTheWalkGoesOn) {
    Scan();
    // The port opens normally and only the answers are missing, so this fails one step later than
    // a port that cannot be opened.
    device.InjectFault(sim::TSimFault::Silence, -1);
    Connect();

    Hosts::TTransmitForm form;
    EXPECT_EQ(form.RecognizeDevice(), 1);
    const QStringList lines = form.StatusLines();
    // Guards the two indexed reads below.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], QString::fromUtf8("Połączenie otwarte"));
    EXPECT_EQ(lines[1], Reading("Błąd odczytu"));
    // Each of the four serial libraries opened and read.
    EXPECT_EQ(lines.count(QString::fromUtf8("Połączenie otwarte")), 4);
    EXPECT_TRUE(form.edVer->text().isEmpty());
    EXPECT_FALSE(AnyMapped(root / "Protocols"));
}

TEST_F(TransmitForm, WithoutASerialLibraryNothingIsTried) {
    Scan({"Memnet"});
    Hosts::TTransmitForm form;
    // The result is 1 and not 2, because no port was tried and so none failed to open.
    EXPECT_EQ(form.RecognizeDevice(), 1);
    EXPECT_TRUE(form.StatusLines().isEmpty());
}

TEST_F(TransmitForm, ARunningRecognitionCannotBeClosedNorStartedTwice) {
    Scan();
    Connect(0x12, "010601");

    Hosts::TTransmitForm form;
    form.show();
    // Start values that the callback has to change, which proves that it ran while the recognition
    // was still in progress.
    int again = -1;
    bool busy = false;
    // Runs inside the first status line's message processing.
    QTimer::singleShot(0, &form, [&] {
        busy = form.Recognizing();
        // The nested call returns 1 at once. The button, reject and close are ignored as well, so
        // the outer run finishes undisturbed with 0.
        again = form.RecognizeDevice();
        form.bbGetVer->click();
        form.reject();
        form.close();
    });
    EXPECT_EQ(form.RecognizeDevice(), 0);
    EXPECT_TRUE(busy);
    EXPECT_EQ(again, 1);
    EXPECT_TRUE(form.isVisible());
    // Two lines and one request are what a single run leaves, so the nested attempts added
    // nothing.
    EXPECT_EQ(form.StatusLines().size(), 2);
    EXPECT_EQ(device.Received(), "07\r");
    EXPECT_TRUE(PortSettings().isEmpty()); // nothing was closed
}

TEST_F(TransmitForm, ReadLocallyOffersTheSwitchToTheRecognisedDevice) {
    Scan();
    Connect(0x12, "010601");

    Hosts::TTransmitForm form;
    // Starts on another tab, so that the move to the status tab can be seen.
    form.pcCfg->setCurrentWidget(form.tsNet);
    // exec() blocks until the window closes, so the clicks have to come from this step, which runs
    // inside it.
    ModalScript script({[](QWidget* Window) {
        auto* f = qobject_cast<Hosts::TTransmitForm*>(Window);
        ASSERT_TRUE(f);
        f->bbGetVer->click();
        EXPECT_EQ(f->pcCfg->currentWidget(), f->tsStatus);
        EXPECT_TRUE(f->bbClose->isEnabled());
        EXPECT_TRUE(f->bbSwitch->isVisible());
        EXPECT_EQ(f->bbSwitch->text(), QString::fromUtf8("Przełącz na QX-539"));
        // Accepts the dialog, which ends exec() below with Accepted.
        f->bbSwitch->click();
    }});
    EXPECT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_EQ(script.Unexpected, 0);
    // Leaving through the switch button writes the port settings just as closing does.
    EXPECT_EQ(SettingsFile().ReadString("Port", "TwoFish", "?"), "0");
}

TEST_F(TransmitForm, TheSwitchButtonStaysHiddenForTheCurrentDevice) {
    Scan();
    Hosts::TTransmitForm form;
    form.ShowSwitchButton(0);
    // The form is never shown here, so isVisible() would be false for every child; isHidden()
    // tells whether the button itself was hidden.
    EXPECT_FALSE(form.bbSwitch->isHidden());
    EXPECT_EQ(form.bbSwitch->text(), QString::fromUtf8("Przełącz na QX-539"));
    form.ShowSwitchButton(-1);
    EXPECT_TRUE(form.bbSwitch->isHidden());
    // The same index 0 that showed the button now hides it, since there is nothing to switch to.
    Hosts::SetCurrentDevice(0);
    form.ShowSwitchButton(0);
    EXPECT_TRUE(form.bbSwitch->isHidden());
}

TEST_F(TransmitForm, TheAutomaticRecognitionHidesTheButtonsAndPausesTwoSeconds) {
    Scan();
    Connect(0x12, "010601");
    std::vector<int> pauses;
    // Records the pause instead of waiting two seconds. The function refers to a local of this
    // test, which is why TearDown resets the clock.
    TransmitClock().Sleep = [&](int Ms) { pauses.push_back(Ms); };

    Hosts::TTransmitForm form;
    EXPECT_EQ(form.RecognizeAuto(), 0);
    EXPECT_EQ(pauses, std::vector<int>{2000});
    // The window is still open when the call returns, so closing it is left to the caller.
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.edPort->isEnabled());
    EXPECT_TRUE(form.bbGetVer->isHidden());
    EXPECT_TRUE(form.bbClose->isHidden());
    // Hidden although a device was recognised, unlike after a click on the read button.
    EXPECT_TRUE(form.bbSwitch->isHidden());
}

TEST_F(TransmitForm, OnlyTolvernTwoThousandNineHidesTabs) {
    struct Case {
        const Hosts::THostVariant& Host;
        bool Shown;
    };
    for (const Case& c : {Case{Hosts::Tolvern2009, false}, Case{Hosts::Tolvern3, true}}) {
        SCOPED_TRACE(c.Host.Title);
        // Selected before the form is constructed, so that the whole form is built under this
        // host.
        Hosts::SelectHost(c.Host);
        Hosts::TTransmitForm form;
        form.SetTabsVisible(false, false);
        // The same request to hide both tabs takes effect only under Tolvern2009; the status tab
        // stays in both hosts.
        EXPECT_EQ(form.pcCfg->isTabVisible(form.pcCfg->indexOf(form.tsLocal)), c.Shown);
        EXPECT_EQ(form.pcCfg->isTabVisible(form.pcCfg->indexOf(form.tsNet)), c.Shown);
        EXPECT_TRUE(form.pcCfg->isTabVisible(form.pcCfg->indexOf(form.tsStatus)));
    }
}

} // namespace
