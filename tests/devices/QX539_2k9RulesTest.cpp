// The editor of the interface-6 QX539 build on its real form: two communication modes stored by
// value, a protocol and cipher switch per GPRS connection, its limits and its printout.
#include "GsmModel.h"
#include "devices/QX539/QX539Defs.h"

#include "foundation/CommonTools.h"
#include "foundation/PlinPrn.h"
#include "platform/IPAddressEdit.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>

namespace {

class QX539_2k9RulesTest : public ::testing::Test {
protected:
    QX539_2k9RulesTest() : Form(Model.Editor()) {}

    QStringList Saved() {
        QStringList list;
        EXPECT_TRUE(Form->SaveConfig(list, 0));
        return list;
    }
    // An arming input at input 1, in the panel working mode.
    void ArmingInput1() {
        // The working mode is set before the kind is looked up, since it decides which choices an
        // input has.
        Form->rgInOutMode->SetItemIndex(1);
        QComboBox* kind = Form->cmWeRo[0];
        const int at = kind->findText("uzbr./rozbr. impulsem");
        // findText returns -1 for a missing text, and selecting -1 would clear the box. The
        // assertion leaves just this helper; the calling test goes on with the failure recorded.
        ASSERT_GE(at, 0);
        kind->setCurrentIndex(at);
        // Setting the index from code does not emit activated, which Qt sends for a user's choice,
        // so it is emitted by hand to run what the form attaches to it.
        emit kind->activated(at);
    }

    // Members are built in the order they are declared and destroyed in reverse. The model must
    // stay above Form, because the constructor takes the editor from it.
    TGsmModel Model;
    std::unique_ptr<TGsmEditor> Form;
};

TEST_F(QX539_2k9RulesTest, TheModeIsStoredByValueAndAnUnknownOneIsGprs) {
    struct TCase {
        const char* Loaded;
        const char* Shown;
        const char* Saved;
    };
    // The stored number is no position in the list: CLIP/SMS is the second entry yet stored as 48.
    // Were the number taken as an index, the old value 1 would show CLIP/SMS; instead 0, 1 and 2
    // all fall back to GPRS and are saved as 50.
    const TCase cases[] = {{"rgTrybKom=0", "GPRS", "rgTrybKom=50"},
                           {"rgTrybKom=1", "GPRS", "rgTrybKom=50"},
                           {"rgTrybKom=2", "GPRS", "rgTrybKom=50"},
                           {"rgTrybKom=50", "GPRS", "rgTrybKom=50"},
                           {"rgTrybKom=48", "CLIP/SMS", "rgTrybKom=48"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Loaded);
        const QStringList list{QString::fromLatin1(c.Loaded)};
        Form->LoadConfig(&list, 0);
        const int at = Form->rgTrybKom->ItemIndex();
        EXPECT_EQ(Form->rgTrybKom->ItemText(at), QString::fromLatin1(c.Shown));
        EXPECT_TRUE(Saved().contains(QString::fromLatin1(c.Saved)));
    }
}

// The GSM side never depends on the mode; the GPRS side only works in GPRS mode.
TEST_F(QX539_2k9RulesTest, ClipSmsSwitchesOffTheGprsSideOnly) {
    // Input 1 becomes an arming input, so its own reaction box is left out of the checks below,
    // and both loops treat index 0 apart.
    ArmingInput1();
    // The GPRS choices are moved off their first entry beforehand; finding index 0 later then
    // proves that the mode change reset them.
    Form->cmRodzPowGPRS->setCurrentIndex(1);
    for (QComboBox* r : Form->cmWeRG)
        r->setCurrentIndex(1);
    Form->rgTrybKom->SetItemIndex(1); // CLIP/SMS
    for (int i = 0; i < Form->cmWeRG.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Form->cmWeRG[i]->isEnabled());
        EXPECT_EQ(Form->cmWeRG[i]->currentIndex(), 0);
        if (i > 0) {
            EXPECT_TRUE(Form->cmWeRR[i]->isEnabled());
        }
    }
    EXPECT_FALSE(Form->cmRodzPowGPRS->isEnabled());
    EXPECT_EQ(Form->cmRodzPowGPRS->currentIndex(), 0);
    EXPECT_TRUE(Form->cmRodzPow->isEnabled());
    EXPECT_FALSE(Form->cbUzbReactionGPRS->isEnabled());
    EXPECT_TRUE(Saved().contains("rgTrybKom=48"));
    EXPECT_TRUE(Form->DataChanged());

    // Going back makes the controls usable again. Whether the earlier choices return is not
    // checked.
    Form->rgTrybKom->SetItemIndex(0); // GPRS
    for (int i = 1; i < Form->cmWeRG.size(); ++i)
        EXPECT_TRUE(Form->cmWeRG[i]->isEnabled()) << i;
    EXPECT_TRUE(Form->cmRodzPowGPRS->isEnabled());
    EXPECT_TRUE(Form->cbUzbReactionGPRS->isEnabled());
}

TEST_F(QX539_2k9RulesTest, TheFormHasTheConnectionsSwitchesAndItsLimits) {
    // findChild compares the whole object name, so "cbUseCipher" does not match cbUseCipher1 or
    // cbUseCipher2.
    for (const char* gone : {"rgProtocol", "edProbGPRS", "cbUseCipher", "edUser2Port"})
        EXPECT_EQ(Form->findChild<QWidget*>(QString::fromLatin1(gone)), nullptr) << gone;
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(Form->cmAPNProto[i], nullptr);
        EXPECT_EQ(Form->cmAPNProto[i]->currentText(), "TCP");
        EXPECT_TRUE(Form->cmAPNProto[i]->toolTip().startsWith("UDP/TCP:\n - wybór UDP"));
        EXPECT_FALSE(Form->cbUseCipherConn[i]->isChecked());
        // 16383 is 2^14 - 1, so a larger 16-bit port number such as 40000 cannot be entered here.
        EXPECT_EQ(Form->edRemotePort[i]->MaxValue(), 16383);
    }
    EXPECT_EQ(Form->edLocalPort->MaxValue(), 16383);
    EXPECT_EQ(Form->edIntGPRS->MinValue(), 30);
    EXPECT_EQ(Form->edUser1Port->Value(), 8085);
    EXPECT_EQ(Form->edOpoznRap->Value(), 10);

    // The array counts from 0 and the saved names from 1: index 1 is the line cbUseCipher2. The
    // click goes from the unchecked state tested above to checked, hence the value 1.
    Form->cbUseCipherConn[1]->click();
    EXPECT_TRUE(Form->DataChanged());
    EXPECT_TRUE(Saved().contains("cbUseCipher2=1"));
}

TEST_F(QX539_2k9RulesTest, TheAccessRulesEnableTheirFields) {
    struct TCase {
        int Access;
        bool Addresses, Port;
    };
    // The port depends on less than the addresses do: choice 1 keeps the port and disables both
    // addresses, and 0 disables all three fields.
    for (const TCase& c : {TCase{2, true, true}, TCase{1, false, true}, TCase{0, false, false}}) {
        SCOPED_TRACE(c.Access);
        Form->rbAccess->SetItemIndex(c.Access);
        EXPECT_EQ(Form->edUser1IP->isEnabled(), c.Addresses);
        EXPECT_EQ(Form->edUser2IP->isEnabled(), c.Addresses);
        EXPECT_EQ(Form->edUser1Port->isEnabled(), c.Port);
    }
}

// Characters 3 and 4 of the version, compared as text; a shorter text is refused.
TEST_F(QX539_2k9RulesTest, TheFirmwareGateComparesCharactersThreeAndFour) {
    struct TCase {
        const char* Version;
        bool Accepted;
    };
    // "010512" gives "05", below "06". "01", "" and "010" are too short to have both characters.
    // "10" and "A0" sort after "06" as text; "A0" is no decimal number, so converting the two
    // characters instead would change that result.
    for (const TCase& c : {TCase{"010512", false}, TCase{"01", false}, TCase{"", false},
                           TCase{"010", false}, TCase{"0106", true}, TCase{"010612", true},
                           TCase{"011000", true}, TCase{"01A000", true}}) {
        QString message;
        EXPECT_EQ(CheckFirmwareVersion(QString::fromLatin1(c.Version), message), c.Accepted)
            << c.Version;
        // The message is filled in for accepted versions too, so a caller has to go by the return
        // value and not by whether there is a text.
        EXPECT_EQ(message,
                  QString::fromUtf8("Do obsługi tej wersji nadajnika użyj programu TolvernIII."));
    }
}

TEST_F(QX539_2k9RulesTest, DebugChecksFindNoFactoryValueWithoutItsControl) {
    for (int i = 0; i < 4; ++i) {
        Form->MemoDblClick();
        // The first two lines of the memo are no names and are skipped. Empty pieces, CACode and
        // the names starting with edWeOpis are then taken out; anything left is a factory value
        // without a control.
        QStringList names = Form->Memo->toPlainText().split(u'\n').mid(2);
        names.removeAll(QString());
        names.removeAll("CACode");
        // remove_if moves the names to keep to the front and returns where they end; erase is
        // needed to cut off the rest.
        names.erase(std::remove_if(names.begin(), names.end(),
                                   [](const QString& n) { return n.startsWith("edWeOpis"); }),
                    names.end());
        EXPECT_EQ(names, QStringList()) << i;
    }
}

TEST_F(QX539_2k9RulesTest, EachRemoteSystemPrintsItsProtocolAndCipher) {
    Form->show();
    // The preview is modal, so PrintConfig does not return while it is open. The timer is set
    // beforehand and fires in the preview's own event loop, where it closes it; set after the
    // call, it would never be reached.
    QTimer::singleShot(0, [] {
        if (QWidget* preview = QApplication::activeModalWidget()) preview->close();
    });
    Form->PrintConfig();
    const QString report = Form->PlinPrinter->Pages().join(u'\n');
    // There are two remote systems, so each caption must appear exactly twice; one would mean that
    // a connection is missing from the printout.
    EXPECT_EQ(report.count(QString::fromUtf8("Protokół")), 2) << report.toStdString();
    EXPECT_EQ(report.count("Szyfruj dane"), 2);
    EXPECT_FALSE(report.contains(QString::fromUtf8("Liczba prób zestawienia")));
    EXPECT_TRUE(report.contains("Tryb komunikacji"));
}

} // namespace
