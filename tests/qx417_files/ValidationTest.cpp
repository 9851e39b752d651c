// Page validation through the editor: the identifier and Complete of a new configuration, the
// forward button on the parameters page, the identifier stamps, and rules of other pages.
#include "FilesFixture.h"

#include "foundation/CommonTools.h"
#include "foundation/ModTools.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

namespace {

using Validation = FilesFixture;

// The index of a page in PageControl is also used as the index of its tab in TabBar, which holds
// as long as both keep the same order.
int TabOf(TFDevice& F, QWidget* Page) {
    return F.PageControl->indexOf(Page);
}

// A new configuration carries a 20-character identifier starting with "-", and neither saving nor
// sending is enabled. Icon 0 marks a page that fails its rules, and -1 means that the page shows
// no icon.
TEST_F(Validation, NewConfigurationIsIncompleteAndCannotBeSent) {
    TFDevice& f = Start();
    EXPECT_EQ(f.PageControl->currentWidget(), f.tsMode);
    EXPECT_TRUE(ConfigId().startsWith(QLatin1Char('-'))) << ConfigId().toStdString();
    EXPECT_EQ(ConfigId().size(), 20);
    EXPECT_FALSE(f.Complete);
    EXPECT_FALSE(f.acSendAll->isEnabled());
    EXPECT_FALSE(f.acSaveAs->isEnabled());
    // GPRS is the default medium and the APN fields are empty.
    EXPECT_EQ(f.TabIcon(f.tsParams), 0);
    EXPECT_EQ(f.TabIcon(f.tsFinish), 0);
    EXPECT_EQ(f.TabIcon(f.tsMode), -1);
}

TEST_F(Validation, ForwardOnTheParametersPageStaysWhileAMandatoryFieldIsEmpty) {
    TFDevice& f = Start();
    f.bbForward->click(); // the mode page applies the mode and opens the tabs
    ASSERT_EQ(f.PageControl->currentWidget(), f.tsParams);
    EXPECT_EQ(f.TabBar->tabText(TabOf(f, f.tsParams)), QStringLiteral("1 - Parametry"));
    // Everything is made valid first and then the PIN alone is cleared, so the refusal below can
    // have no other cause.
    MakeComplete();
    f.SelectPage(f.tsParams);
    Find<QLineEdit>("edPIN")->clear();

    boxes.shown.clear();
    f.bbForward->click();
    ASSERT_EQ(boxes.shown.size(), 1) << boxes.Texts().join('|').toStdString();
    EXPECT_EQ(boxes.shown[0].Text, QStringLiteral("Wypełnij wszystkie pola obowiązkowe!"));
    EXPECT_EQ(boxes.shown[0].Kind, TMsgKind::Error);
    EXPECT_EQ(f.PageControl->currentWidget(), f.tsParams);
    EXPECT_EQ(f.TabIcon(f.tsParams), 0);

    Find<QLineEdit>("edPIN")->setText(QStringLiteral("1111"));
    boxes.shown.clear();
    f.bbForward->click();
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.Texts().join('|').toStdString();
    // With the PIN back, the same button moves on to the inputs page, and the icon of the page
    // left behind changes from 0 to 1.
    EXPECT_EQ(f.PageControl->currentWidget(), f.tsWe);
    EXPECT_EQ(f.TabIcon(f.tsParams), 1);
}

// "Połącz", "Zapisz jako..." and "Wyślij dane" of the finishing page are their actions.
TEST_F(Validation, FinishingPageButtonsRunTheirActions) {
    TFDevice& f = Start();
    auto* saveAs = Find<QPushButton>("bbFinishSaveAs");
    auto* send = Find<QPushButton>("bbFinishSend");
    auto* connect = Find<QPushButton>("bbFinishConnect");
    EXPECT_FALSE(saveAs->isEnabled());
    EXPECT_FALSE(send->isEnabled());
    // Compared with the action and not with a fixed value, because the test is about the button
    // following its action.
    EXPECT_EQ(connect->isEnabled(), f.acConnect->isEnabled());
    MakeComplete();
    ASSERT_TRUE(f.acSaveAs->isEnabled());
    EXPECT_TRUE(saveAs->isEnabled());
    // A complete configuration is enough to save but not to send, which also needs a connection.
    EXPECT_FALSE(send->isEnabled()) << "no connection";
    // No file is queued for the dialog. The recorded request, with its Save flag and title, is
    // enough to show that the button ran the action.
    saveAs->click();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_TRUE(dialogs[0].Save);
    EXPECT_EQ(dialogs[0].Title, QStringLiteral("Zapisz jako:"));
}

// Takes one configuration through complete, incomplete and complete again. The first character of
// the identifier has to follow Complete each time, while a change that leaves it complete must not
// produce a new stamp.
TEST_F(Validation, IdentifierIsStampedWhenTheConfigurationBecomesCompleteOrIncomplete) {
    TFDevice& f = Start();
    MakeComplete();
    ASSERT_TRUE(f.Complete);
    EXPECT_TRUE(f.acSaveAs->isEnabled());
    // The finishing page shows icon 2 once the configuration is complete, unlike the parameters
    // page, which shows 1 when valid.
    EXPECT_EQ(f.TabIcon(f.tsFinish), 2);
    const QString plus = ConfigId();
    ASSERT_TRUE(plus.startsWith(QLatin1Char('+')));
    f.SelectPage(f.tsParams);

    // A change that keeps every page valid keeps the identifier.
    Find<QCheckBox>("cbRoaming")->toggle();
    EXPECT_EQ(ConfigId(), plus);
    // A change that makes the page invalid stamps "-".
    Find<QLineEdit>("edSMSCenter")->clear();
    EXPECT_FALSE(f.Complete);
    EXPECT_TRUE(ConfigId().startsWith(QLatin1Char('-')));
    EXPECT_EQ(f.TabIcon(f.tsFinish), 0);
    // Complete again, and modified: a fresh "+" identifier.
    QTest::qWait(2);
    Find<QLineEdit>("edSMSCenter")->setText(QStringLiteral("+48601000310"));
    EXPECT_TRUE(f.Complete);
    EXPECT_TRUE(ConfigId().startsWith(QLatin1Char('+')));
    // Relies on the short wait before the field is refilled, which puts some time between the two
    // "+" stamps.
    EXPECT_NE(ConfigId(), plus);
}

// One broken page rule. Break is applied to a complete configuration, and Message is the UTF-8
// text expected in the first box. Name becomes the suffix of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct TRule {
    const char* Name;
    const char* Page; // the page whose rule fails
    std::function<void(TFDevice&)> Break;
    const char* Message;
};

// Joins the editor fixture to GoogleTest's parameter interface, so each rule runs as a test of its
// own with a fresh fixture.
class PageRule : public FilesFixture, public ::testing::WithParamInterface<TRule> {};

// Validates the broken page twice. The first call passes true as its second argument and must fail
// without adding a box; the second passes false and must fail with the rule's message. Starting
// from a complete configuration ties the failure to what Break changed.
TEST_P(PageRule, FailsAloudWithItsMessage) {
    const TRule& r = GetParam();
    TFDevice& f = Start();
    MakeComplete();
    ASSERT_TRUE(f.Complete);
    QWidget* page = f.Ctl(QLatin1String(r.Page));
    f.BeginUpdate();
    r.Break(f);
    f.EndUpdate();
    EXPECT_FALSE(f.ValidatePage(page, true, true));
    EXPECT_TRUE(boxes.shown.isEmpty() || boxes.shown.size() == 1); // only the start-up warning
    boxes.shown.clear();
    EXPECT_FALSE(f.ValidatePage(page, false, true));
    // Guards the index below. More boxes may follow the first, whose text is the one compared.
    ASSERT_FALSE(boxes.shown.isEmpty());
    EXPECT_EQ(boxes.shown[0].Text, QString::fromUtf8(r.Message));
    EXPECT_EQ(f.TabIcon(page), 0);
}

// Name has to be that of a QLineEdit on the form, as the result of the cast is used directly. The
// text is read as UTF-8.
void SetText(TFDevice& F, const char* Name, const char* Text) {
    qobject_cast<QLineEdit*>(F.Ctl(QLatin1String(Name)))->setText(QString::fromUtf8(Text));
}
void Check(TFDevice& F, const char* Name, bool On) {
    qobject_cast<QCheckBox*>(F.Ctl(QLatin1String(Name)))->setChecked(On);
}
// Value is the number attached to the item, not its position in the list.
void Choose(TFDevice& F, const char* Name, int64_t Value) {
    auto* combo = qobject_cast<QComboBox*>(F.Ctl(QLatin1String(Name)));
    SelectComboObject(combo, Value);
}
// As the user picks it: the page's rules follow the choice.
void Pick(TFDevice& F, const char* Name, int64_t Value) {
    auto* combo = qobject_cast<QComboBox*>(F.Ctl(QLatin1String(Name)));
    // If no item carries Value, the index is -1, which in Qt leaves the combo box with nothing
    // selected.
    combo->setCurrentIndex(IndexOfObjectOr(combo, Value, -1));
}

// The rules are independent of each other, as each starts from a newly completed configuration.
// The first one exceeds its limit by a single second, so it fails just past the boundary.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageRule,
    ::testing::Values(
        TRule{"LimitAfterEighteenHours", "tsSettings",
              [](TFDevice& F) { SetText(F, "edLimitCzasuNar1", "18:00:01"); },
              "Maksymalna wartość to: 18:00:00"},
        TRule{"EmptyTestCode", "tsSettings",
              [](TFDevice& F) {
                  Pick(F, "cmTestAction", 4); // an SMS test carries the code
                  // A single space, not an empty text: a code of blanks must count as empty too.
                  SetText(F, "edSBKod8", " ");
              },
              "Puste pole kodu!"},
        TRule{"DuressCodeMeetsTheAccessCode", "tsKeyboards",
              [](TFDevice& F) {
                  // The user code 1235 differs from the access code 1234, so on its own it would
                  // pass. With the duress setting "- 1" it also yields 1235 - 1 = 1234, and that
                  // derived code is what collides.
                  SetText(F, "edKodDostepu", "1234");
                  SetText(F, "edKbKod_2", "1235");
                  Check(F, "cbKbU_2", true);
                  qobject_cast<QComboBox*>(F.Ctl(QStringLiteral("cmKbPart_2")))->setCurrentIndex(0);
                  Check(F, "cbKodAktPrzymus1", true);
                  qobject_cast<QComboBox*>(F.Ctl(QStringLiteral("cmKodPrzymusu1")))
                      ->setCurrentIndex(1); // "- 1"
              },
              "Żaden aktywny kod nie może być taki sam jak kod dostępu!"},
        TRule{"RepeatedActiveCodes", "tsKeyboards",
              [](TFDevice& F) {
                  // The same code goes into users 3 and 4, and both are then switched on, since
                  // the rule concerns active codes.
                  for (const char* code : {"edKbKod_3", "edKbKod_4"})
                      SetText(F, code, "4321");
                  Check(F, "cbKbU_3", true);
                  Check(F, "cbKbU_4", true);
              },
              "Kody aktywne nie mogą się powtarzać!"},
        TRule{"SmsInputWithoutTriggerOrReturn", "tsWe",
              [](TFDevice& F) {
                  Choose(F, "cmWeRRMonA_1", 4); // "Tylko SMS"
                  // With both the trigger and the return switched off, an input that reports by
                  // SMS has nothing to report, which is what this rule rejects.
                  Check(F, "cbWeA_1", false);
                  Check(F, "cbWeP_1", false);
              },
              "Brak określenia konfiguracji wyzwolenia i/lub powrotu dla aktywnego wejścia."},
        TRule{"SmsInputTriggerWithoutCode", "tsWe",
              [](TFDevice& F) {
                  Choose(F, "cmWeRRMonA_1", 4);
                  Check(F, "cbWeA_1", true);
                  // Enabled explicitly, so the empty code is judged as that of an editable field
                  // whatever state the steps before left it in.
                  F.Ctl(QStringLiteral("edSBLongWeA_1"))->setEnabled(true);
                  SetText(F, "edSBLongWeA_1", "");
              },
              "Puste pole kodu!"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The counterpart of the LimitAfterEighteenHours rule: 18:00:00 itself is still accepted, so the
// limit is inclusive.
TEST_F(Validation, EighteenHoursIsTheLongestLimit) {
    TFDevice& f = Start();
    MakeComplete();
    SetText(f, "edLimitCzasuNar1", "18:00:00");
    EXPECT_TRUE(f.SettingsValid(true));
}

TEST_F(Validation, TypedKeysOfSmsTextsAndUserCodesAreFiltered) {
    TFDevice& f = Start();
    Pick(f, "cmEvRRMon_1", 4); // an SMS notification makes the text editable
    auto* sms = Find<QLineEdit>("edEvSMS_1");
    ASSERT_TRUE(sms->isEnabled());
    sms->clear();
    QTest::keyClicks(sms, QStringLiteral("Al_ z{~9"));
    // The Polish letter is sent as a hand-made key event, because QTest::keyClicks works with
    // plain Latin characters. The field must reject it, as it does "{" and "~" from the typed
    // text.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ą"));
    QCoreApplication::sendEvent(sms, &letter);
    EXPECT_EQ(sms->text(), QStringLiteral("Al_ z9"));
    auto* code = Find<QLineEdit>("edKbKod_2");
    // The field starts full with the cursor at the front, so typed digits have to replace what is
    // there. "4" turns 0000 into 4000, "a" is dropped without moving the cursor, and "7" gives
    // 4700.
    code->setText(QStringLiteral("0000"));
    code->setCursorPosition(0);
    QTest::keyClicks(code, QStringLiteral("4a7"));
    EXPECT_EQ(code->text(), QStringLiteral("4700"));
}

} // namespace
