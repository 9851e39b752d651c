// The editor frame through the real form: the command line, the control families, the
// window messages, the connection actions and the close query.
#include "../settings/ModalScript.h"
#include "FrameFixture.h"

#include "foundation/CommonTools.h"
#include "foundation/ConfigFiles.h"
#include "platform/Errors.h"
#include "qx417/QX417Messages.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

#include <tuple>

namespace {

// One command line and what the walk must make of it. Mode stays None both when a file name ends
// the walk and when /NEW does, so FileName is what tells those two apart.
struct WalkCase {
    QStringList Params;
    QString FileName;
    TCommandLine::TMode Mode;
    bool ExtendedReport;
    bool NoOpen;
};

class CommandLineWalk : public ::testing::TestWithParam<WalkCase> {};

// The walk runs without a form, so a failure here lies in the parsing and not in what the editor
// does with the result. In {"/SUN", "/tmp/x", "/GET"} the flag is kept, the path ends the walk and
// /GET is never reached, which leaves the mode at None.
TEST_P(CommandLineWalk, StopsAtTheFirstCommandAndKeepsTheFlagsBeforeIt) {
    const WalkCase& c = GetParam();
    const TCommandLine line = WalkCommandLine(c.Params);
    EXPECT_EQ(line.FileName, c.FileName);
    EXPECT_EQ(line.Mode, c.Mode);
    EXPECT_EQ(line.ExtendedReport, c.ExtendedReport);
    EXPECT_EQ(line.NoOpen, c.NoOpen);
}

// The rows with /instal and /DONTSAVE show switches that set neither flag and do not end the walk,
// as b.cen after them is still taken. Two rows use paths that begin with a slash, which must not
// be mistaken for switches. After /get the file name is not read at all.
INSTANTIATE_TEST_SUITE_P(
    Params, CommandLineWalk,
    ::testing::Values(
        WalkCase{{"/NEW", "41", "/GET"}, "", TCommandLine::None, false, false},
        WalkCase{{"/get", "a.cen"}, "", TCommandLine::Read, false, false},
        WalkCase{{"a.cen", "/GET"}, "a.cen", TCommandLine::None, false, false},
        WalkCase{{"/sun", "/NoOpen", "/Get"}, "", TCommandLine::Read, true, true},
        WalkCase{{"/RCONNECT", "/SUN"}, "", TCommandLine::Remote, false, false},
        WalkCase{{"/instal", "/DONTSAVE", "b.cen"}, "b.cen", TCommandLine::None, false, false},
        WalkCase{{"/SUN", "/tmp/x", "/GET"}, "/tmp/x", TCommandLine::None, true, false},
        WalkCase{{"/noopen", "/home/u/Dane/c.CEN"},
                 "/home/u/Dane/c.CEN",
                 TCommandLine::None,
                 false,
                 true}));

using Frame = FrameFixture;

// The libraries are present on purpose: a connection would be possible, so zero opens can only
// mean that /NEW ended the walk before /GET.
TEST_F(Frame, NewWithDeviceCodeBeforeGetStartsANewConfigurationWithoutConnecting) {
    WithProtocolLibraries();
    TFDevice& f = Start({"/NEW", "41", "/GET"});
    EXPECT_EQ(link.Opens, 0);
    EXPECT_FALSE(f.Connected);
    EXPECT_EQ(f.PageControl->currentWidget(), f.tsMode);
    // A fresh configuration does not count as a change, so closing it would not ask about dropping
    // changes.
    EXPECT_FALSE(f.Modified);
    EXPECT_TRUE(f.FileName.isEmpty());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Tolvern QX-417"));
}

// The libraries and the answer of the link must be set before Start, because showing the form
// already runs /get.
TEST_F(Frame, GetConnectsLocallyThroughTheOnlyLocalLibrary) {
    WithProtocolLibraries();
    link.OpenResult = true;
    TFDevice& f = Start({"/get"});
    // An assertion, not an expectation: Last holds nothing worth reading unless Open was called.
    ASSERT_EQ(link.Opens, 1);
    EXPECT_EQ(link.Last.ProtocolId, PROT_MEMCABLE);
    EXPECT_EQ(link.Last.ConfigIdAddress, 0x3F6C);
    EXPECT_EQ(link.Last.ConfigIdLength, 20);
    EXPECT_TRUE(f.Connected);
    // FakeLink writes the id through the pointer in the request. It has 18 characters and two
    // trailing spaces, 20 in all like ConfigIdLength, and equality shows that the spaces are not
    // trimmed.
    EXPECT_EQ(f.DeviceConfigId, link.DeviceId);
    EXPECT_TRUE(f.isEnabled());
    // The access code of the connection follows the edit, as no code was given.
    EXPECT_EQ(link.Last.AccessCode(), QStringLiteral("D4B8"));
    EXPECT_TRUE(f.acDisconnect->isEnabled());
    EXPECT_FALSE(f.acConnect->isEnabled());
}

// OpenResult stays false here. FakeLink counts the call before it looks at the result, so Opens is
// 1 for an attempt that fails.
TEST_F(Frame, NoOpenBeforeGetHidesOpeningAndStillConnects) {
    WithProtocolLibraries();
    TFDevice& f = Start({"/NOOPEN", "/GET"});
    EXPECT_FALSE(f.acFileOpen->isVisible());
    EXPECT_EQ(link.Opens, 1);
}

TEST_F(Frame, CancelledWizardConnectsNothing) {
    WithProtocolLibraries();
    TFDevice& f = Start({});
    // The script has to exist before the action is triggered, since the wizard is modal and holds
    // trigger() until something closes it.
    ModalScript script({[](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); }});
    f.acConnect->trigger();
    // Shows that the wizard did open; without this the zero opens below would prove nothing.
    EXPECT_EQ(script.Done(), 1);
    EXPECT_EQ(link.Opens, 0);
    EXPECT_FALSE(f.Connected);
    EXPECT_TRUE(f.isEnabled());
}

TEST_F(Frame, SunAndNoOpenSetTheirFlagsInAnyLetterCase) {
    for (const QStringList& params :
         {QStringList{"/sun", "/noopen"}, QStringList{"/SuN", "/NOOPEN"}}) {
        // Start builds the new editor before the assignment destroys the former one, so a
        // reference from an earlier Start is dead afterwards.
        TFDevice& f = Start(params);
        EXPECT_TRUE(f.ExtendedReport) << params.join(' ').toStdString();
        EXPECT_TRUE(f.NoOpen) << params.join(' ').toStdString();
        EXPECT_FALSE(f.acFileOpen->isVisible());
    }
    // A third form without switches shows that the flags belong to one command line and do not
    // carry over from the forms before.
    TFDevice& plain = Start({});
    // isHidden reads the control's own state. isVisible would also be false when the page around
    // it is not the current one.
    EXPECT_TRUE(Find<QWidget>("cbSN")->isHidden());
    EXPECT_FALSE(plain.ExtendedReport);
    EXPECT_FALSE(plain.NoOpen);
    EXPECT_TRUE(plain.acFileOpen->isVisible());
}

TEST_F(Frame, FileNameParameterOpensThatFile) {
    const QString file = RootPath("Biuro.CEN");
    // The values differ from what an empty start gives: cmWeRo_1 is 4 by default, as the next test
    // shows, so the 7 read back can only come from the file.
    QStringList lines{"Application=Tolvern2009", "CfgVersion=1", "Device=41", "CACode=1A2B",
                      "edWeOpis_1=Kuchnia",      "cmWeRo_1=7",   "edPIN=1234"};
    ASSERT_TRUE(SaveConfigFile(file, lines));
    WithProtocolLibraries();
    // /sun stands before the file and takes effect; /GET stands behind it and is lost, although
    // the libraries would allow a connection.
    TFDevice& f = Start({"/sun", file, "/GET"});
    EXPECT_EQ(link.Opens, 0) << "the file came first";
    EXPECT_EQ(f.FileName, file);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Tolvern QX-417  [Biuro.CEN]"));
    EXPECT_EQ(Find<QLineEdit>("edWeOpis_1")->text(), QStringLiteral("Kuchnia"));
    // The stored value is in the item's data; the row index is something else and may differ from
    // it.
    EXPECT_EQ(Find<QComboBox>("cmWeRo_1")->currentData().toInt(), 7);
    EXPECT_EQ(Find<QLineEdit>("edKodDostepu")->text(), QStringLiteral("1A2B"));
    // A configuration that was read leads to tsParams, while a new one or a refused file stays on
    // tsMode.
    EXPECT_EQ(f.PageControl->currentWidget(), f.tsParams);
    // Filling the controls from the file must not count as the user's changes.
    EXPECT_FALSE(f.Modified);
    EXPECT_TRUE(f.ExtendedReport);
    EXPECT_FALSE(Find<QWidget>("cbSN")->isHidden());
}

TEST_F(Frame, AFileThatIsNoConfigurationGivesTheDefaultsOnTheModePage) {
    const QString file = RootPath("inny.CEN");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("to nie jest konfiguracja\r\n");
    // Closed before the editor starts, so that the text is flushed to disk when the form reads it.
    out.close();
    TFDevice& f = Start({file});
    EXPECT_TRUE(f.FileName.isEmpty());
    EXPECT_EQ(f.PageControl->currentWidget(), f.tsMode);
    EXPECT_EQ(Find<QComboBox>("cmWeRo_1")->currentData().toInt(), 4);
    // Joining the texts lets the phrase match inside a longer message; contains() on the list
    // itself would need the whole text.
    EXPECT_TRUE(boxes.Texts().join('|').contains(QStringLiteral("Niewłaściwy format pliku")));
}

// WithProtocolLibraries is not called, so the program folder has no Protocols folder.
TEST_F(Frame, WithoutProtocolLibrariesTheWarningIsShownAndNoConnectionIsOffered) {
    TFDevice& f = Start({});
    EXPECT_TRUE(boxes.Texts().contains(QStringLiteral(
        "Brak bibliotek obsługi transmisji!\rKomunikacja z urządzeniem nie będzie możliwa.")));
    EXPECT_FALSE(f.acConnect->isEnabled());
    EXPECT_FALSE(f.acLocalConnect->isEnabled());
}

TEST_F(Frame, OnlyALocalLibraryLeavesTheNetworkConnectionOff) {
    WithProtocolLibraries();
    TFDevice& f = Start({});
    EXPECT_TRUE(f.acLocalConnect->isEnabled());
    EXPECT_FALSE(f.acNetConnect->isEnabled());
    // One kind of library is enough for the general connect action, while sending also needs a
    // connection.
    EXPECT_TRUE(f.acConnect->isEnabled());
    EXPECT_FALSE(f.acSendAll->isEnabled());
}

TEST_F(Frame, FamiliesGiveTheirMembersInNumberOrder) {
    TFDevice& f = Start({});
    QWidget* first = f.Control("cmWeRo_1");
    // Indexes count from 0 and names from 1: index 13 gives number 14, and number 9 has index 8.
    EXPECT_EQ(f.MemberOf(first, 13), f.Control("cmWeRo_14"));
    EXPECT_EQ(f.IndexInFamily(f.Control("cmWeRo_9")), 8);
    EXPECT_EQ(f.MemberOf(f.Control("edEvSMS_1"), 29), f.Control("edEvSMS_30"));
    // The family ends at 30, so index 30 is past its end and gives null instead of an exception.
    EXPECT_EQ(f.MemberOf(f.Control("edEvSMS_1"), 30), nullptr);
    // The names differ in letter case, CLn and Cln, and must still lead to one family.
    EXPECT_EQ(f.MemberOf(f.Control("edEvSBCLn_1"), 30), f.Control("edEvSBCln_31"));
    // The 2 inside the name belongs to the family; only the number after the underscore counts.
    EXPECT_EQ(f.MemberOf(f.Control("edUzbPart2M_1"), 6), f.Control("edUzbPart2M_7"));
    // A control without a number is in no family, and asking for its members throws, unlike an
    // index past the end.
    EXPECT_THROW(f.MemberOf(f.Control("edPIN"), 0), ERangeError);
}

TEST_F(Frame, TagsCarryAddressesAndFlags) {
    Start({});
    // A choice stores values and the address of its row.
    EXPECT_EQ(GetTag(form->Control("cmWeRo_2")), 0x08000000 | 0x006E);
    EXPECT_EQ(GetTag(form->Control("rgTrybKom")), 0x08000000 | 0x0067);
    // A bare address: neither of the two flag bits used in this test is set.
    EXPECT_EQ(GetTag(form->Control("rgMode")), 0x0068);
    // Handled by the form: no address.
    EXPECT_EQ(GetTag(form->Control("cbWeA_3")), 0x04000000);
    EXPECT_EQ(GetTag(form->Control("edKodDostepu")), 0x04000000);
    // Number lists carry their list index.
    EXPECT_EQ(GetTag(form->Control("edSBNumP_14")), 0x04000000 | 27);
    // Each input line takes two list indexes, so edSBNumP_14 has 2 * 13 + 1 = 27 and the next
    // family starts at 28.
    EXPECT_EQ(GetTag(form->Control("edSBNWyA_1")), 0x04000000 | 28);
    EXPECT_EQ(GetTag(form->Control("edEvSBMon_16")), 0x04000000 | 51);
    // Number 16 has index 51 and number 17 has 53, so the index cannot be had by adding the number
    // to one base.
    EXPECT_EQ(GetTag(form->Control("edEvSBMon_17")), 0x04000000 | 53);
    EXPECT_EQ(GetTag(form->Control("edEvSBCln_31")), 0x04000000 | 67);
    EXPECT_EQ(GetTag(form->Control("edSBNumOdsylanieSMS2")), 0x04000000 | 10);
}

TEST_F(Frame, EventTextNamesTheUserCodeOnlyForTheDevicesOwnUnchangedConfiguration) {
    TFDevice& f = Start({});
    // The editor registers itself as the data of the event text function. The calls below pass
    // that pointer back, so it must be this form.
    ASSERT_EQ(MemoryMap.EventTextData, &f);
    Find<QLineEdit>("edKodOpis_2")->setText("Jan");
    Find<QLineEdit>("edConfigID")->setText("+2026");
    f.DeviceConfigId = "+2026";
    uint8_t event[29] = {};
    event[6] = 1;  // arming
    event[7] = 22; // by user code 2
    // Each call builds the text anew from the form's present state. value(0) gives an empty row if
    // none was added, so the comparison fails instead of reading past the list.
    const auto source = [&] {
        QList<TEventRow> rows;
        MemoryMap.EventTextFunc(MemoryMap.EventTextData, &rows, event, true, 0);
        return rows.value(0).Zrodlo;
    };
    // Set after the edits above, so that it holds whatever they did to the flag.
    f.Modified = false;
    EXPECT_EQ(source(), QStringLiteral("kodem nr 2 \"Jan\""));
    f.Modified = true;
    EXPECT_EQ(source(), QStringLiteral("kodem nr 2"));
    // The two conditions are tested apart: first a changed form with equal ids, now an unchanged
    // form with different ones. Either alone drops the name.
    f.Modified = false;
    f.DeviceConfigId = "+2025";
    EXPECT_EQ(source(), QStringLiteral("kodem nr 2"));
}

TEST_F(Frame, LinkColourMessageColoursTheIndicator) {
    TFDevice& f = Start({});
    // Green is the middle byte, so the value means the same colour in RGB and in BGR order.
    TMessageEvent msg(WM_SETLINKCOLOR, 0, 0x0000FF00);
    // The event lives on the stack, so it is sent and handled at once. A posted event would be
    // deleted by the queue.
    QCoreApplication::sendEvent(&f, &msg);
    EXPECT_EQ(f.shIndicator->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(msg.Result, 0);
}

TEST_F(Frame, AccessCodeMessageStoresTheCodeOnlyInAnOpenFile) {
    const QString file = RootPath("kod.CEN");
    QStringList lines{"Application=Tolvern2009", "CfgVersion=1", "Device=41", "CACode=D4B8"};
    ASSERT_TRUE(SaveConfigFile(file, lines));
    TFDevice& f = Start({});
    // The code is packed one character per byte with the first in the lowest: "1234" becomes
    // 0x34333231.
    TMessageEvent none(WM_STOREACCESSCODE, 0, '1' | '2' << 8 | '3' << 16 | '4' << 24);
    QCoreApplication::sendEvent(&f, &none);
    QStringList read;
    ASSERT_TRUE(LoadConfigLines(file, read));
    EXPECT_EQ(GetValueStr(read, "CACode", ""), QStringLiteral("D4B8"));

    // The same message is sent again; only the current file has changed, so that alone decides
    // whether the code is stored.
    f.SetCurrentFile(file);
    QCoreApplication::sendEvent(&f, &none);
    ASSERT_TRUE(LoadConfigLines(file, read));
    EXPECT_EQ(GetValueStr(read, "CACode", ""), QStringLiteral("1234"));
}

TEST_F(Frame, SuspendNoticeClosesOnlyALiveConnection) {
    WithProtocolLibraries();
    link.OpenResult = true;
    TFDevice& f = Start({"/GET"});
    ASSERT_TRUE(f.Connected);
    // A power message other than the suspend notice must leave the connection up.
    TMessageEvent other(WM_POWERBROADCAST, 7);
    QCoreApplication::sendEvent(&f, &other);
    EXPECT_TRUE(f.Connected);
    TMessageEvent suspend(WM_POWERBROADCAST, PBT_APMSUSPEND);
    QCoreApplication::sendEvent(&f, &suspend);
    EXPECT_FALSE(f.Connected);
    EXPECT_EQ(link.Closes, 1);
    // With the id gone, event texts no longer match the configuration to the device.
    EXPECT_TRUE(f.DeviceConfigId.isEmpty());
    // A second notice finds no connection, and the link must not be closed twice.
    QCoreApplication::sendEvent(&f, &suspend);
    EXPECT_EQ(link.Closes, 1);
}

TEST_F(Frame, StatusMessagesFillAndClearTheStatusBar) {
    WithProtocolLibraries();
    link.OpenResult = true;
    link.StatusView = {true,   "12", "31", "10.0.0.5", "35000", "00000000000000",
                       "0000", "1",  "0",  "13.7"};
    TFDevice& f = Start({"/GET"});
    // The message carries no values; the texts below come from what link.Status() returns.
    // postEvent takes ownership, hence new, and only queues, hence processEvents before the
    // checks.
    QCoreApplication::postEvent(&f, new TMessageEvent(WM_STATUSCHANGED));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.StatusPanels[0]->text(), QStringLiteral("Sygnał GSM: 12/31"));
    EXPECT_EQ(f.StatusPanels[5]->text(), QStringLiteral("Uzbrojenie: 1/0"));
    EXPECT_EQ(f.StatusPanels[7]->text(), QStringLiteral("Połączenie lokalne"));
    // Losing the link ends the connection and blanks the panels, so no old readings stay on show.
    QCoreApplication::postEvent(&f, new TMessageEvent(WM_LINKLOST));
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.Connected);
    EXPECT_TRUE(f.StatusPanels[0]->text().isEmpty());
}

TEST_F(Frame, TabKeyOnTheFormItselfIsDropped) {
    TFDevice& f = Start({});
    f.setFocus();
    TMessageEvent key(CN_KEYDOWN, Qt::Key_Tab);
    QCoreApplication::sendEvent(&f, &key);
    TMessageEvent other(CN_KEYDOWN, Qt::Key_A);
    QCoreApplication::sendEvent(&f, &other);
    EXPECT_EQ(other.Result, 0);
}

TEST_F(Frame, ClosingAsksToEndAndThenToDropChanges) {
    // Answers are the replies in the order of the questions, and Closes tells whether the close
    // event is accepted.
    struct Case {
        std::deque<int> Answers;
        bool Modified;
        bool Closes;
    };
    // With a change, {idYes, idNo} agrees to end but keeps the changes, so the form stays open;
    // idCancel already stops at the first question.
    const Case cases[] = {
        {{idNo}, false, false},    {{idYes}, false, true},       {{idYes, idNo}, true, false},
        {{idCancel}, true, false}, {{idYes, idYes}, true, true},
    };
    for (const Case& c : cases) {
        TFDevice& f = Start({});
        f.Modified = c.Modified;
        // Made after Start, because starting without libraries shows a warning, which would
        // otherwise use up an answer and take the place of shown[0].
        ScriptedMessages answers(c.Answers);
        QCloseEvent close;
        QCoreApplication::sendEvent(&f, &close);
        EXPECT_EQ(close.isAccepted(), c.Closes);
        ASSERT_FALSE(answers.shown.isEmpty());
        EXPECT_EQ(answers.shown[0].Text, QStringLiteral("Zakończyć pracę programu?"));
        // The second question comes only for a changed form whose first question got a yes. The
        // answers were copied, so front() is still the first one.
        EXPECT_EQ(answers.shown.size(), c.Modified && c.Answers.front() == idYes ? 2 : 1);
    }
}

TEST_F(Frame, ClosingIsRefusedSilentlyWhilePreparing) {
    TFDevice& f = Start({});
    f.Preparing = true;
    // A yes is ready, so if the form did ask, it would close; the refusal can only come from
    // Preparing.
    ScriptedMessages answers({idYes});
    QCloseEvent close;
    QCoreApplication::sendEvent(&f, &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(answers.shown.isEmpty());
}

TEST_F(Frame, ConnectionParamsComeFromThePortsAndTheCipherKey) {
    TFDevice& f = Start({});
    // Each pair of hex digits gives one byte, 32 characters for the 16 of the key. The last pair
    // is not hex and gives 0 without spoiling the bytes before it.
    Find<QLineEdit>("edCipherKey")->setText("A7C05E9B3D16F48E2B9C70D5E1A3F8ZZ");
    TConnectionParams p = f.ReadConnectionParams();
    EXPECT_EQ(p.RemotePort, 8082);
    EXPECT_EQ(p.LocalPort, 8085);
    EXPECT_EQ(p.Key[0], 0xA7);
    EXPECT_EQ(p.Key[14], 0xF8);
    EXPECT_EQ(p.Key[15], 0x00); // a bad pair
    // A short text is aligned to the end: its one pair lands in byte 15 and the bytes before it
    // are 0.
    Find<QLineEdit>("edCipherKey")->setText("1F");
    p = f.ReadConnectionParams();
    EXPECT_EQ(p.Key[0], 0);
    EXPECT_EQ(p.Key[15], 0x1F);
}

} // namespace
