// The QX273 pages, rules, number lists, event texts and printout through the real form.
#include "../dialogs/ModalScript.h"
#include "EditorFixture.h"
#include "PrintoutText.h"
#include "StandaloneFixture.h"
#include "foundation/ConfigFiles.h"
#include "foundation/MAFTools.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "foundation/ModToolsReport.h"
#include "foundation/PlinPrn.h"
#include "foundation/PlinPrv.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "standalone/common/ConfigReport.h"
#include "standalone/common/EventNames.h"
#include "standalone/common/NumberLists.h"
#include "standalone/qx273/QX273Defs.h"
#include "standalone/qx273/QX273Events.h"
#include "standalone/qx273/QX273Form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using StandaloneNumbers::TLSBNum;

namespace {

// Every test gets a fresh session and a fresh form from this fixture. The tests call the form's
// handlers directly, or click its real controls, and then read back the state of the widgets.
class QX273Pages : public ::testing::Test {
public:
    // The session member already exists when this body runs. The definitions are filled before the
    // form is created, and the empty argument list means the form is started with no command-line
    // input.
    QX273Pages() {
        InitQX273Defs();
        form = std::make_unique<TFDevice>(QStringList{});
        form->RunCommandLine();
    }
    // The form is destroyed here, while the session it was started in still exists.
    ~QX273Pages() override { form.reset(); }

    // Item 0 is GPRS and item 1 is CLIP/SMS. The click handler is called by hand, so the medium's
    // rules have been applied by the time this returns.
    void SetMedium(bool Gprs) {
        form->Radio("rgTrybKom")->SetItemIndex(Gprs ? 0 : 1);
        form->rgTrybKomClick();
    }
    void Choose(const QString& Name, int Value) { ChooseItem(form->Combo(Name), Value); }
    // Builds a name inside the session's own folder without creating anything, so a test can later
    // check that no file appeared there.
    QString Path(const char* Name) const {
        return QString::fromStdString((session.Folder / Name).string());
    }

    // Must stay declared before the form: members are built in this order and destroyed in
    // reverse, so the session outlives the form.
    TStandaloneSession session{TStandaloneModel::QX273};
    std::unique_ptr<TFDevice> form;
};

TEST_F(QX273Pages, RulesOfTheMediumTheTestsAndTheCounts) {
    // A GPRS-only reaction has no place in the CLIP/SMS lists: nothing chosen, line disabled.
    SetMedium(true);
    Choose("cmWeRR3", 16);
    SetMedium(false);
    // An index of -1 means no item is selected. The combo must not fall onto some other reaction
    // when its value 16 is missing from the new list.
    EXPECT_EQ(form->Combo("cmWeRR3")->currentIndex(), -1);
    EXPECT_FALSE(form->Check("cbAlarm3")->isEnabled());
    EXPECT_FALSE(form->W("edWeOpis3")->isEnabled());
    EXPECT_TRUE(form->W("gbDownloading")->isHidden());
    // The GPRS test goes with its label.
    QLabel* gprsTest = nullptr;
    // The label is found through its buddy, the combo it belongs to, so the test depends on that
    // link and not on an object name.
    for (QLabel* l : form->findChildren<QLabel*>())
        if (l->buddy() == form->W("cmRodzPowGPRS")) gprsTest = l;
    ASSERT_NE(gprsTest, nullptr);
    EXPECT_EQ(gprsTest->text(), "GPRS");
    // This test never shows the form, so isVisible() would be false for every widget. isHidden()
    // tells apart the widgets that were hidden explicitly.
    EXPECT_TRUE(gprsTest->isHidden());
    EXPECT_TRUE(form->W("cmRodzPowGPRS")->isHidden());
    SetMedium(true);
    // Going back to GPRS restores the hidden group and the label but not the dropped reaction: a
    // choice lost in the change of medium stays lost.
    EXPECT_EQ(form->Combo("cmWeRR3")->currentIndex(), -1);
    EXPECT_FALSE(form->W("gbDownloading")->isHidden());
    EXPECT_FALSE(gprsTest->isHidden());

    // No hours: at least one minute.
    TSpinEdit* hours = form->Spin("edHBGodz");
    // Zero hours and zero minutes together would leave no period at all, so the lower limit of the
    // minutes depends on the hours: at least 1 with 0 hours, exactly 0 with 2 hours.
    hours->SetValue(0);
    form->edHBGodzChange(false);
    EXPECT_GE(form->Spin("edHBMin")->MinValue(), 1);
    hours->SetValue(2);
    form->edHBGodzChange(false);
    EXPECT_EQ(form->Spin("edHBMin")->MinValue(), 0);

    // The SMS limit follows the largest trigger count.
    const int counts[] = {5, 0, 12, 0, 0, 0, 0, 0};
    // Inputs 1 and 3 get 5 and 12 and the others 0, so the largest count is neither the first nor
    // the last. A rule that looked at one end of the row or added the counts to 17 would fail.
    for (int n = 1; n <= 8; ++n)
        form->Spin(Nm("edWeWyz", n))->SetValue(counts[n - 1]);
    // One call after the eight values are set is enough, as the rule has to look at all of them
    // together.
    form->edWeWyzChange();
    EXPECT_EQ(form->Spin("edMaxSMS")->MinValue(), 12);
    // The value must rise with its minimum, or the box would hold a number below its own limit.
    EXPECT_GE(form->Spin("edMaxSMS")->Value(), 12);

    // GPRS+CLIP: the alarm's code for GPRS, its numbers for CLIP; unchecked empties the code.
    Choose("cmWeRR2", 9);
    // Reaction 9 uses both ways of reporting, so one check box has to open the code field and the
    // number button together.
    QCheckBox* alarm = form->Check("cbAlarm2");
    EXPECT_TRUE(alarm->isEnabled());
    // click() toggles the box and emits clicked, as a user would. setChecked() would not emit
    // clicked.
    alarm->click();
    EXPECT_TRUE(form->W("edSBLongWeA2")->isEnabled());
    // The field is filled by the act of checking, since nothing in the test types a code.
    // Unchecking must take the text away again, so that no code stays behind a disabled report.
    EXPECT_FALSE(form->Edit("edSBLongWeA2")->text().isEmpty());
    EXPECT_TRUE(form->W("bbAlarm2")->isEnabled());
    alarm->click();
    EXPECT_TRUE(form->Edit("edSBLongWeA2")->text().isEmpty());
    EXPECT_FALSE(form->W("bbAlarm2")->isEnabled());
}

// The same incomplete settings must be caught on two routes, leaving the page and saving the file,
// with the same message on both. A last block shows that the medium decides whether numbers are
// needed.
TEST_F(QX273Pages, ChecksKeepThePageAndRefuseTheSave) {
    ScriptedMessages boxes;
    form->show();
    const QString inactive =
        U("Brak określenia konfiguracji wyzwolenia i/lub powrotu dla aktywnego wejścia.");
    const struct {
        const char* Name;
        std::function<void(QX273Pages&)> Set;
        const char* Focused;
        QString Message;
    } cases[] = {
        {"active input without reports",
         [](QX273Pages& t) {
             // Input 4 gets a reaction, which makes it active, but neither its alarm nor its
             // restore box is checked.
             t.SetMedium(true);
             t.Choose("cmWeRR4", 16);
         },
         "cmWeRR4", inactive},
        {"low voltage without numbers (CLIP/SMS)",
         [](QX273Pages& t) {
             t.SetMedium(false);
             // setChecked() emits no clicked signal, so the report's handler is called on the next
             // line to apply its rules.
             t.form->Check("cbAlarmV")->setChecked(true);
             t.form->PowerReportClick(true);
         },
         "bbAlarmV", U("Brak przypisanych numerów telefonów!")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Starting again from a new configuration keeps the reaction set on input 4 by the first
        // case from raising its message in the second.
        form->NewConfiguration(0, form->tsMode);
        c.Set(*this);
        // Leaving the page is refused.
        form->SelectPage(form->tsWe);
        // Emptied before each attempt, so the comparison below proves that exactly one message
        // came from this attempt.
        boxes.shown.clear();
        EXPECT_FALSE(form->PageControlChanging());
        EXPECT_EQ(boxes.Texts(), QStringList{c.Message});
        // A save from another page is refused there: the control's page in front, no file.
        form->SelectPage(form->tsInfo);
        // Another page is in front before the save, so finding the inputs page current afterwards
        // proves that the refused save brought it there.
        boxes.shown.clear();
        const QString file = Path("refused.cfg");
        EXPECT_FALSE(form->SaveConfig(file, true, 0));
        EXPECT_EQ(boxes.Texts(), QStringList{c.Message});
        EXPECT_EQ(form->PageControl->currentWidget(), form->tsWe);
        // The refusal must come before anything is written: neither the configuration nor a backup
        // beside it may exist.
        EXPECT_FALSE(QFileInfo::exists(file));
        EXPECT_FALSE(QFileInfo::exists(file + ".bak"));
        // Clears the mark of unsaved changes before the next case starts a new configuration.
        form->Modified = false;
    }
    // In GPRS mode the low-voltage report needs no numbers.
    form->NewConfiguration(0, form->tsMode);
    // The counterpart of the second case: the same box is checked and still no numbers are given,
    // but the medium is GPRS, so leaving the page is allowed. On failure the messages shown are
    // printed.
    SetMedium(true);
    form->Check("cbAlarmV")->setChecked(true);
    form->PowerReportClick(true);
    form->SelectPage(form->tsWe);
    boxes.shown.clear();
    EXPECT_TRUE(form->PageControlChanging()) << boxes.Texts().join('|').toStdString();
    form->Modified = false;
}

// The dialog: the rows of Numbers chosen, the rest not; Rename names a number anew.
void ChooseInDialog(QStringList Numbers, QString Renamed = QString(), QString Name = QString()) {
    // Call this before the click that opens the dialog, because the click does not return until
    // the dialog closes. The arguments are captured by value, since the script runs after this
    // function has returned.
    WhenModal<TLSBNum>([Numbers, Renamed, Name](TLSBNum* dialog) {
        for (int i = 0; i < dialog->taSB.RecordCount(); ++i) {
            dialog->taSB.MoveTo(i);
            const QString number = dialog->taSB.Current().Numer;
            // Written for every row, true or false, so a row already chosen for the event is
            // cleared unless it is named again.
            dialog->taSB.Buffer().Wybrany = Numbers.contains(number);
            if (number == Renamed) dialog->taSB.Buffer().Opis = Name;
            // The buffer belongs to the current row, so it is posted before the loop moves on to
            // the next one.
            dialog->taSB.Post();
        }
        dialog->bbOK->click();
    });
}

// The phone book holds one entry per event and number, while the dialog shows a number once. The
// steps below build on each other: entries made by earlier clicks are counted, offered and renamed
// later, so their order matters.
TEST_F(QX273Pages, NumberListsShareThePhoneBook) {
    ScriptedMessages boxes;
    SetMedium(false);
    // The text has 20 characters, and left(19) drops the final 6. That gives the longest number
    // the test expects to pass through the dialog unchanged.
    const QString longNumber = "+48 1234567890123456"; // 19 characters after cutting
    // Entries of a list no control shows, so that no rule frees them.
    form->PhoneBook[0] = {true, 200, longNumber.left(19), "serwis"};
    // Key 200 belongs to none of the events used here, so these rows only supply numbers for the
    // dialogs to offer.
    form->PhoneBook[1] = {true, 200, "600", "a"};
    for (int n = 1; n <= 3; ++n) {
        Choose(Nm("cmWeRR", n), 3);
        form->Check(Nm("cbAlarm", n))->click();
    }
    // One number for three events: three entries.
    for (int n = 1; n <= 3; ++n) {
        // Asserted, not just expected: with the button disabled the click would open no dialog,
        // and the script would be left waiting for a later one.
        ASSERT_TRUE(form->Check(Nm("cbAlarm", n))->isChecked()) << n;
        ASSERT_TRUE(form->AlarmButton(n)->isEnabled()) << n;
        ChooseInDialog({"600"});
        form->AlarmButton(n)->click();
        EXPECT_EQ(form->Edit(Nm("edSBNumA", n))->text(), "600");
    }
    int entries = 0;
    for (const auto& e : form->PhoneBook)
        entries += e.Number == "600" ? 1 : 0;
    // One entry seeded under key 200 plus one for each of the three alarms. Sharing a single entry
    // between events would give 1 here.
    EXPECT_EQ(entries, 4);
    // A fourth event is offered the line once, and the 19-character number survives OK.
    int offered = 0;
    // Capturing the local counter by reference is sound because the dialog runs inside the button
    // click below, before the counter goes out of scope. Cancel leaves the event without numbers
    // for the next step.
    WhenModal<TLSBNum>([&offered](TLSBNum* dialog) {
        for (int i = 0; i < dialog->taSB.RecordCount(); ++i)
            offered += dialog->taSB.Record(i).Numer == "600" ? 1 : 0;
        dialog->bbCancel->click();
    });
    form->Check("cbPowrot1")->click();
    form->Button("bbPowrot1")->click();
    EXPECT_EQ(offered, 1);
    ChooseInDialog({longNumber.left(19)});
    form->Button("bbPowrot1")->click();
    EXPECT_EQ(form->Edit("edSBNumP1")->text(), longNumber.left(19));

    // Three numbers, then one of them: the event keeps its first entry.
    form->PhoneBook[10] = {true, 200, "700", "b"};
    // 700 and 800 also sit under key 200, so the dialog can offer them though no event uses them
    // yet.
    form->PhoneBook[11] = {true, 200, "800", "c"};
    Choose("cmWeRR4", 3);
    form->Check("cbAlarm4")->click();
    ChooseInDialog({"600", "700", "800"});
    form->AlarmButton(4)->click();
    // Looks up the lowest entry with key 67, the one of input 4's alarm, while that event holds
    // three numbers. The index is kept for comparison after the list is cut down.
    int first = -1;
    for (int i = 0; i < 36 && first < 0; ++i)
        if (form->PhoneBook[i].ListKey == 67) first = i;
    ChooseInDialog({"700"});
    form->AlarmButton(4)->click();
    // The event keeps this entry and 700 is written into it, whichever of the three numbers it
    // held before. Keeping the entry that already held 700 would not be enough.
    EXPECT_EQ(form->PhoneBook[first].ListKey, 67);
    EXPECT_EQ(form->PhoneBook[first].Number, "700");
    EXPECT_EQ(form->Edit("edSBNumA4")->text(), "700");

    // A rename in one event's dialog reaches the other events' entries of that number.
    ChooseInDialog({"600"}, "600", "nowa");
    // The dialog belongs to alarm 1, but the loop below checks each entry holding 600, including
    // those of alarms 2 and 3 and the seeded one.
    form->AlarmButton(1)->click();
    for (const auto& e : form->PhoneBook)
        if (e.Number == "600") {
            EXPECT_EQ(e.Name, "nowa");
        }

    // No free entry: the message, no dialog.
    for (auto& e : form->PhoneBook)
        e = {true, 200, "600", "a"};
    // Every entry is now marked as used, so there is none to give to this event. The messages are
    // cleared after this click, so the one compared below comes from the number button.
    form->Check("cbPowrot2")->click();
    boxes.shown.clear();
    form->Button("bbPowrot2")->click();
    EXPECT_EQ(boxes.Texts(), QStringList{U("Osiągnięto maksymalną liczbę numerów telefonów.")});
}

// Needs no form: the texts come from the definitions, which this test therefore fills itself.
TEST(QX273EventText, LinesAndOutputs) {
    InitQX273Defs();
    const struct {
        int Param;
        const char* Text;
    } cases[] = {{0, "Test obecności"},        {2, "Powrót dobrego napięcia zasilania"},
                 {3, "Alarm na linii 1"},      {10, "Alarm na linii 8"},
                 {11, "Powrót na linii 1"},    {19, "Załączenie wyjścia 1"},
                 {26, "Wyłączenie wyjścia 4"}, {27, "27"}};
    for (const auto& c : cases) {
        EXPECT_EQ(LineEventText(c.Param), U(c.Text)) << c.Param;
        // The first byte, 16, selects the event name and the second carries the parameter. With 3
        // the result is that name followed by "(Alarm na linii 1)".
        const uint8_t event[8] = {16, static_cast<uint8_t>(c.Param), 0, 0, 0, 0, 0, 0};
        QString text;
        EventText(event, 0, false, text);
        EXPECT_EQ(text, EventNames()[16] + " (" + U(c.Text) + ")");
    }
}

// The printout must follow the chosen medium: each case lists texts that have to appear and texts
// that must be absent, so a section printed for the wrong medium fails as surely as a missing one.
TEST_F(QX273Pages, PrintoutFollowsTheMediumAndTheFirmware) {
    const struct {
        bool Gprs;
        QStringList Has, HasNot;
    } cases[] = {
        {true,
         {"Tryb pracy", "Parametry", U("Połączenie podstawowe"), "Downloading", "Kody",
          U("Wejścia/Wyjścia"), U("Konfiguracja wejść"), U("Test aktywności"),
          "Raporty o zasilaniu", "Zabezpieczenia", "Testy GPRS - Powtarzaj co"},
         {"Nr techniczny", "Akceptuj roaming", "D4B8", "9F3B6D1E8A4C7F25B0E9D3A61C8F4B72",
          "Połączenie rezerwowe"}},
        {false,
         {"Tryb pracy", "Kody", "Testy SMS/CLIP - Powtarzaj co"},
         {"Parametry", "Downloading", U("Połączenie podstawowe"), "D4B8"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Gprs);
        form->NewConfiguration(0, form->tsMode);
        // Set after the new configuration, so that the case's medium is the one printed.
        SetMedium(c.Gprs);
        const QString text = PrintoutText(*form);
        ExpectPrintoutTexts(text, c.Has, c.HasNot);
        form->Modified = false;
    }
}

// At the window's own size every page fits without scrolling; each page is
// rendered into the build tree for a reviewer, in GPRS and in CLIP/SMS mode.
TEST_F(QX273Pages, PagesFitTheWindowAndAreRendered) {
    // The folder comes from a macro set by the build. It is created first because saving a picture
    // does not create missing folders.
    const QString folder = QStringLiteral(QX273_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    // The form has to be shown here: the checks compare real layout sizes, and isVisible() is true
    // only for widgets actually on screen.
    form->show();
    form->resize(1024, 768);
    for (const bool gprs : {true, false}) {
        form->Modified = false;
        form->NewConfiguration(0, form->tsMode);
        SetMedium(gprs);
        // The second APN is switched on in GPRS mode so that its fields are in use when the page
        // is measured.
        form->Check("cbUzyjAPN2")->setChecked(gprs);
        form->cbUzyjAPN2Click();
        for (QWidget* page : {form->tsMode, form->tsParams, form->tsWe}) {
            form->SelectPage(page);
            // Lets pending layout and paint events run, so the sizes and the picture belong to the
            // page just selected and not to the one before.
            QCoreApplication::processEvents();
            if (page == form->tsWe) {
                // Checked only with the inputs page in front, since a widget on a page that is not
                // current is never visible.
                EXPECT_EQ(form->W("grGPRSHints")->isVisible(), gprs);
                if (gprs) {
                    EXPECT_EQ(form->findChild<QLabel*>("txIP")->text(), "0.0.0.0 / 0.0.0.0");
                    EXPECT_EQ(form->findChild<QLabel*>("txKonto")->text(), "    ");
                }
            }
            // Neither scroll bar: the page's least size within the scrolled area.
            auto* inner = page->findChild<QWidget*>(page->objectName() + "Box");
            // The page's content is a child named after the page with "Box" added. Its parent is
            // the visible part of the scrolled area, so a least size within the parent's needs no
            // scroll bar in that direction.
            ASSERT_NE(inner, nullptr);
            EXPECT_LE(inner->minimumSizeHint().width(), inner->parentWidget()->width())
                << page->objectName().toStdString() << " " << gprs;
            EXPECT_LE(inner->minimumSizeHint().height(), inner->parentWidget()->height())
                << page->objectName().toStdString() << " " << gprs;
            const QString file = folder + QLatin1Char('/') + page->objectName() +
                                 (gprs ? QStringLiteral("-gprs") : QStringLiteral("-sms")) +
                                 QStringLiteral(".png");
            EXPECT_TRUE(form->grab().save(file)) << file.toStdString();
        }
    }
    // Eight status panels, the last with its border inside the window.
    QList<QLabel*> panels;
    // Hidden panels are left out, so the count and the last panel refer to what the user sees.
    for (QLabel* p : form->StatusPanels)
        if (!p->isHidden()) panels << p;
    ASSERT_EQ(panels.size(), 8);
    // Maps the point just past the panel's right edge into the window. A panel at x 900 with width
    // 100 gives 1000, which lies inside a window 1024 wide.
    EXPECT_LT(panels.last()->mapTo(form.get(), QPoint(panels.last()->width(), 0)).x(),
              form->width());
    form->Modified = false;
}

// The edits take as many characters as their fields hold.
TEST_F(QX273Pages, EditsTakeTheirFieldsLength) {
    // The limit also cuts text set by code, not just typed text, so a limit that is too short
    // would silently drop part of a loaded value.
    const std::pair<const char*, int> lengths[] = {
        {"edKonto", 14},          {"edPIN", 4},          {"edSMSCenter", 19},
        {"edNrTech", 19},         {"edNazwaAPN1", 100},  {"edNazwaAPN2", 100},
        {"edUzytkownikAPN1", 50}, {"edHasloAPN2", 50},   {"edCipherKey", 32},
        {"edWeOpis1", 19},        {"edWeOpis8", 19},     {"edSBLongWeA1", 160},
        {"edSBLongWeP8", 160},    {"edSBKodLong4", 160}, {"edSBKodLong5", 160},
        {"edSBKod8", 160},        {"edKodDostepu", 4}};
    for (const auto& [name, length] : lengths)
        EXPECT_EQ(form->Edit(name)->maxLength(), length) << name;
}

// Each red mark stands beside its field and is shown while the field is enabled; those of
// the account and the PIN always.
TEST_F(QX273Pages, MandatoryMarksFollowTheirFields) {
    // GPRS mode is needed because the remote address and local port marks are expected to show
    // throughout.
    SetMedium(true);
    const std::pair<const char*, const char*> marks[] = {
        {"edKonto", "mkKonto"},         {"edPIN", "mkPIN"},
        {"edRemoteIP1", "mkRemoteIP1"}, {"edRemoteIP2", "mkRemoteIP2"},
        {"edNazwaAPN1", "mkNazwaAPN1"}, {"edNazwaAPN2", "mkNazwaAPN2"},
        {"edLocalPort", "mkLocalPort"}, {"edUser1IP", "mkUser1IP"}};
    for (const auto& [field, mark] : marks) {
        const auto* label = form->findChild<QLabel*>(mark);
        ASSERT_NE(label, nullptr) << mark;
        // Sharing the field's parent keeps the mark in the same group, so it moves and disappears
        // together with that group.
        EXPECT_EQ(label->parentWidget(), form->W(field)->parentWidget()) << mark;
        EXPECT_TRUE(label->styleSheet().contains("red")) << mark;
    }
    // The authorised address counts while some remote access checks addresses.
    const struct {
        // Positions in the two access groups. The server side needs the address at 2 but not at 1,
        // the client side at 1 and at 2: {1, 0} leaves the field off and {0, 1} turns it on.
        int Server, Client;
        bool Shown;
    } cases[] = {{0, 0, false}, {1, 0, false}, {2, 0, true}, {0, 1, true}, {0, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Server << " " << c.Client);
        form->Radio("rbAccessSrv")->SetItemIndex(c.Server);
        form->Radio("rbAccessCln")->SetItemIndex(c.Client);
        form->OnDownloadChange();
        EXPECT_EQ(form->W("edUser1IP")->isEnabled(), c.Shown);
        // The mark must change together with its field, in both directions: the third case turns
        // both on after two cases with both off.
        EXPECT_EQ(!form->findChild<QLabel*>("mkUser1IP")->isHidden(), c.Shown);
        for (const char* always : {"mkKonto", "mkPIN", "mkRemoteIP1", "mkLocalPort"})
            EXPECT_FALSE(form->findChild<QLabel*>(always)->isHidden()) << always;
    }
    form->Modified = false;
}

// A preset writes its operator's SMS centre, in international form, and marks the change.
TEST_F(QX273Pages, SmsCentrePresetsFillTheCentre) {
    QLineEdit* centre = form->Edit("edSMSCenter");
    QStringList numbers;
    for (const char* name : {"Button2", "Button3", "Button5"}) {
        SCOPED_TRACE(name);
        // Emptied first, so the text checked below can only come from this button. The flag is
        // cleared after that, as emptying the field may itself count as a change.
        centre->clear();
        form->Modified = false;
        form->Button(name)->click();
        EXPECT_TRUE(centre->text().startsWith('+'));
        EXPECT_FALSE(centre->text().contains(' '));
        // The button's hint shows the number it writes, so the two have to be kept the same.
        EXPECT_EQ(centre->text(), form->Button(name)->toolTip());
        EXPECT_TRUE(form->Modified);
        numbers << centre->text();
    }
    // Two buttons writing the same number would leave fewer than three entries here.
    numbers.removeDuplicates();
    EXPECT_EQ(numbers.size(), 3);
    form->Modified = false;
}

// Entering or clicking a blank PIN puts the caret at its start with one character selected,
// and marks nothing.
TEST_F(QX273Pages, EnteringTheBlankPinSelectsItsFirstCharacter) {
    // Both ways into the field are tried on the same widget, so each round puts the blanks, the
    // caret and the flag back first.
    QLineEdit* pin = form->Edit("edPIN");
    for (const bool click : {false, true}) {
        SCOPED_TRACE(click);
        pin->setText("    ");
        // The caret starts away from the beginning, so finding the selection at 0 proves that the
        // form moved it.
        pin->setCursorPosition(3);
        form->Modified = false;
        if (click) {
            // A release alone stands for the click, and the events are sent straight to the field,
            // so no window has to be shown or active.
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(30, 5), QPointF(30, 5),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(pin, &release);
        } else {
            QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
            QCoreApplication::sendEvent(pin, &in);
        }
        // Gives work queued by the event handlers a chance to run before the selection is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(pin->selectionStart(), 0);
        EXPECT_EQ(pin->selectedText().size(), 1);
        EXPECT_FALSE(form->Modified);
    }
}

// The walk: the mode, the parameters, the inputs and outputs, the end; back only from the
// last two.
TEST_F(QX273Pages, TheWalkEndsAfterTheInputsAndStepsBackFromTheLastTwo) {
    // The walk starts on the mode page, the first one in the table below.
    form->NewConfiguration(0, form->tsMode);
    SetMedium(true);
    // These fields are filled so that the checks made on leaving a page have nothing to refuse.
    const std::pair<const char*, const char*> mandatory[] = {{"edPIN", "1234"},
                                                             {"edKonto", "12345"},
                                                             {"edRemoteIP1", "10.0.0.1"},
                                                             {"edNazwaAPN1", "apn"}};
    for (const auto& [name, text] : mandatory)
        form->Edit(name)->setText(text);
    const struct {
        QWidget* Page;
        bool Back;
    } walk[] = {
        {form->tsMode, false}, {form->tsParams, false}, {form->tsWe, true}, {form->tsFinish, true}};
    // Each round checks the page and then steps forward. A refused step leaves the old page in
    // front and stops the test at the next round's ASSERT.
    for (const auto& w : walk) {
        SCOPED_TRACE(w.Page->objectName().toStdString());
        ASSERT_EQ(form->PageControl->currentWidget(), w.Page);
        EXPECT_EQ(form->bbBack->isEnabled(), w.Back);
        // Forward is off on the final page alone, which also ends the stepping there.
        EXPECT_EQ(form->bbForward->isEnabled(), w.Page != form->tsFinish);
        if (form->bbForward->isEnabled()) form->bbForwardClick();
    }
    EXPECT_EQ(form->txPanel->text(), "Gotowe");
    // One step back from the end must change both the page and the caption in the panel.
    form->bbBackClick();
    EXPECT_EQ(form->PageControl->currentWidget(), form->tsWe);
    EXPECT_EQ(form->txPanel->text(), U("Wejścia/Wyjścia"));
    form->Modified = false;
}

} // namespace
