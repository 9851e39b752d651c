// The editor's pages and tabs, the wizard buttons, the working mode and its defaults, the GSM
// level picture and the load of a configuration into the pages.
#include "QX417Form.h"

#include "QX417Defs.h"
#include "foundation/FocusColour.h"
#include "foundation/Misc.h"
#include "foundation/ModTools.h"
#include "platform/Components.h"
#include "platform/RadioGroup.h"
#include "platform/Tag.h"
#include "platform/Win1250.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QToolTip>

namespace {

// Inputs and outputs are reached by an index from 0, events by a number from 1 in the control's
// name, as in "cmEvRRMon_31".
constexpr int Inputs = 14;
constexpr int Outputs = 4;
constexpr int Events = 31;

const char* const GprsHint =
    "Np. wybór GPRS+CLIP/SMS spowoduje  wysłanie informacji najpierw GPRSem następnie CLIPem. "
    "Gdy nie dodzwoni się CLIPem wyśle SMSa.";
const char* const ClipSmsHint =
    "Np. wybór CLIP/SMS spowoduje  wysłanie informacji CLIPem. Gdy nie dodzwoni się CLIPem "
    "wyśle SMSa. A dla wyboru CLIP+SMS najpierw zadzwoni CLIPem po czym wyśle SMSa.";
const char* const NotifyHintStart =
    "Powiadomienie GSM - określa w jaki sposób ma być przekazana do monitoringu informacja o ";
// What each header's hint is about.
const std::pair<const char*, const char*> NotifyHeaders[] = {
    {"laWeRRMonA", "wyzwoleniu lub powrocie wejścia. "},
    {"laWyRRMonA", "załączeniu lub wyłączeniu wyjścia. "},
    {"laEvRRMon0", "zdarzeniu. "},
    {"laEvRRMon1", "zdarzeniu w strefie 1. "},
    {"laEvRRMon2", "zdarzeniu w strefie 2. "},
};
const char* const TestHintGprs =
    "Test aktywności - nadajnik okresowo zgłasza się do stacji monitorowania, aby potwierdzić "
    "swoją sprawność.\n\nTesty GPRS i testy CLIP/SMS ustawia się osobno: okres testu GPRS "
    "określa grupa testu GPRS, okres testu CLIP/SMS ta grupa.";
const char* const TestHintClipSms =
    "Test aktywności - nadajnik okresowo zgłasza się do stacji monitorowania (CLIPem lub SMSem), "
    "aby potwierdzić swoją sprawność.\n\nOkres testu określają godziny i minuty tej grupy.";
const char* const KeypadZPanel =
    "Uprawnienie do dostępu zdalnego - włącza dla danego kodu użytkownika możliwość dostępu "
    "zdalnego w danej strefie (uzbrajanie, rozbrajanie, pytanie o stan za pomocą SMS-ów).";
const char* const KeypadZTransmitter =
    "Aktywacja/deaktywacja danego kodu - umożliwia sterowanie wyjściami za pomocą SMSów.";

// The panels shown only in GPRS mode and only in panel mode.
const char* const GprsOnly[] = {"gbTestGPRS", "paDownloading", "edKonto1", "edKonto2",
                                "shKonto1",   "shKonto2",      "laKonto1", "paZdarzeniaGPRS"};
const char* const PanelOnly[] = {"paMagistrala",  "paUzbSMS1",    "paUzbSMS2", "laMaxSMSPozar",
                                 "edMaxSMSPozar", "gbKlawiatury", "paURB"};
// The input column headers shown only in panel mode (the families of their columns).
const char* const PanelOnlyInputColumns[] = {"cbWeDodPart", "cbKon1We", "cbKon2We", "vWeN",
                                             "vWeZ",        "vWeU",     "vWeG",     "vWeD",
                                             "cbWeC",       "cbWeR",    "cbWeK"};
const char* const PanelOnlyOutputColumns[] = {"cbWyZatrzask", "cbWyC", "cbWyS"};
// Keypad assignments cleared in transmitter mode.
const char* const KeypadFamilies[] = {"cbPart1Kb", "cbPart2Kb", "cbStanUzbP1Kb", "cbStanUzbP2Kb"};
const char* const KeypadCodeBoxes[] = {"cbKodAktPozar", "cbKodAktResetPP", "cbKodAktSzybUzb",
                                       "cbKodAktNapad", "cbKodAktPrzymus"};

// Functions of the mode: lines 1 to 14 in panel mode, outputs of each mode.
constexpr int PanelLineFunctions[Inputs] = {2, 1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0, 0, 0};
// One function value per output, looked up among the items' values and not their positions: output
// 1 gets 4 in panel mode and 6 in transmitter mode.
constexpr int PanelOutputFunctions[Outputs] = {4, 2, 1, 5};
constexpr int TransmitterOutputFunctions[Outputs] = {6, 6, 5, 5};

// Gives null for a control of another class as well, so the result is tested before use.
template <class T> T* Find(const TFDevice& F, const QString& Name) {
    return qobject_cast<T*>(F.Control(Name));
}

// Pages whose back button works.
bool HasBack(const TFDevice& F, const QWidget* Page) {
    // tsParams, where the wizard lands after the mode page, is not listed, so there is no way back
    // from it to the choice of mode by this button.
    return Page == F.tsWe || Page == F.tsSettings || Page == F.tsFinish || Page == F.tsReactions ||
           Page == F.tsKeyboards || Page == F.tsHarmonogram;
}

// Refills a list and keeps the chosen value, not its position. If nothing was chosen or the new
// list lacks the value, the box is left without a selection. Signals are blocked to the end, so
// change handlers do not run and the caller must update whatever depends on the box.
void FillKinds(QComboBox* Combo, const TChoiceList& List) {
    if (!Combo) return;
    int64_t value = 0;
    const bool had = GetComboObject(Combo, value);
    const QSignalBlocker block(Combo);
    Combo->clear();
    for (const TChoiceItem& item : List)
        AddComboItem(Combo, QString::fromUtf8(item.Text), item.Value);
    if (!had || !SelectComboObject(Combo, value)) Combo->setCurrentIndex(-1);
}

// Five bars, each 4 pixels wide with a gap of 1, rise from 3 to 15 pixels; the last starts at 20
// and ends at the picture's edge of 24. Picture 3 paints the first three green and the other two
// grey.
QPixmap LevelPixmap(int Picture) {
    QPixmap pixmap(24, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    for (int bar = 0; bar < 5; ++bar) {
        const int h = 3 * (bar + 1);
        painter.fillRect(bar * 5, 16 - h, 4, h, bar < Picture ? Qt::darkGreen : Qt::lightGray);
    }
    return pixmap;
}

// Resizing the scroll box runs the form's resize handling.
class TResizeWatch : public QObject {
public:
    // The watched widget is the parent, so the watch is freed together with it.
    TResizeWatch(QWidget* Watched, TFDevice* Form) : QObject(Watched), m_form(Form) {
        Watched->installEventFilter(this);
    }

protected:
    // Returning false lets the resize go on to the widget itself.
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::Resize) m_form->FormResize();
        return false;
    }

private:
    TFDevice* m_form;
};

} // namespace

// Finds the label that belongs to a cell: for a member in row 3, column 5 it is the widget at row
// 0, column 5 as header, or at row 3, column 0 as row label. The result is null when the member is
// in no grid or that place is empty.
QWidget* TFDevice::GridLabel(QWidget* Member, bool Header) {
    if (!Member || !Member->parentWidget()) return nullptr;
    // The search also returns grids of nested widgets; indexOf gives -1 for those that do not hold
    // the member, and they are passed over.
    for (auto* grid : Member->parentWidget()->findChildren<QGridLayout*>()) {
        const int at = grid->indexOf(Member);
        if (at < 0) continue;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(at, &row, &column, &rows, &columns);
        QLayoutItem* item = Header ? grid->itemAtPosition(0, column) : grid->itemAtPosition(row, 0);
        return item ? item->widget() : nullptr;
    }
    return nullptr;
}

// ---- lists ----------------------------------------------------------------------------------

void TFDevice::FillChoiceLists() {
    // The texts of the first line's box serve as the pattern for all lines. FillLineTypes later
    // refills from this copy, so this must run while that box still has its full list.
    InputTypeItems.clear();
    if (auto* types = qobject_cast<QComboBox*>(Member("cmWeTyp", 0)))
        for (int i = 0; i < types->count(); ++i)
            InputTypeItems.append(types->itemText(i));
    auto fill = [this](const char* Key, int Count) {
        for (int i = 0; i < Count; ++i)
            FillKinds(qobject_cast<QComboBox*>(Member(Key, i)), UserSmsChoices);
    };
    fill("cmWeRRClnA", Inputs);
    fill("cmWyRRClnA", Outputs);
    for (int n = 1; n <= Events; ++n)
        FillKinds(
            qobject_cast<QComboBox*>(Control(QStringLiteral("cmEvRRCln_") + QString::number(n))),
            UserSmsChoices);
}

void TFDevice::FillLineTypes() {
    for (int i = 0; i < Inputs; ++i) {
        auto* combo = qobject_cast<QComboBox*>(Member("cmWeTyp", i));
        // Kept by position and not by value, which works because each line gets the same texts in
        // the same order.
        const int index = combo->currentIndex();
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItems(InputTypeItems);
        combo->setCurrentIndex(index);
    }
}

void TFDevice::FillInputFunctions() {
    for (int i = 0; i < Inputs; ++i) {
        auto* combo = qobject_cast<QComboBox*>(Member("cmWeRo", i));
        int64_t value = 0;
        const bool had = GetComboObject(combo, value);
        const QSignalBlocker block(combo);
        combo->clear();
        for (const TChoiceItem& item : InputFunctionChoices)
            AddComboItem(combo, QString::fromUtf8(item.Text), item.Value);
        // Falls back to the first entry, where FillKinds would leave the box empty, so each line
        // has a function after the refill.
        if (!had || !SelectComboObject(combo, value)) combo->setCurrentIndex(0);
    }
}

// Full offers the complete list whatever the mode; otherwise the communication switch decides
// which list is used.
void TFDevice::RefillMonitoringKinds(bool Full) {
    const bool gprs = Full || IsGprsMode();
    const TChoiceList& list = gprs ? MonitoringNotifyChoices : UserNotifyChoices;
    for (int i = 0; i < Inputs; ++i)
        FillKinds(qobject_cast<QComboBox*>(Member("cmWeRRMonA", i)), list);
    for (int i = 0; i < Outputs; ++i)
        FillKinds(qobject_cast<QComboBox*>(Member("cmWyRRMonA", i)), list);
    for (int n = 1; n <= Events; ++n) {
        auto* combo =
            qobject_cast<QComboBox*>(Control(QStringLiteral("cmEvRRMon_") + QString::number(n)));
        // Event 21 is the exception: it keeps the user list even in GPRS mode, unless Full is
        // asked for.
        FillKinds(combo, n == 21 && !Full ? UserNotifyChoices : list);
    }
    FillKinds(qobject_cast<QComboBox*>(Control(QStringLiteral("cmTestAction"))), list);
    for (int i = 0; i < Inputs; ++i)
        UpdateInputRows(i);
    // The refills above ran with signals blocked, so the rows and the outputs are brought up to
    // date by these direct calls.
    if (Hooks.OutputsModeApplied) Hooks.OutputsModeApplied();
}

// ---- the two switches -----------------------------------------------------------------------

bool TFDevice::IsGprsMode() const {
    // The mode is the value stored with the chosen item, not its position. With nothing chosen the
    // answer is false.
    auto* group = qobject_cast<TRadioGroup*>(Control(QStringLiteral("rgTrybKom")));
    return group && group->ItemIndex() >= 0 && group->ItemObject(group->ItemIndex()) != 0;
}

bool TFDevice::IsTransmitterMode() const {
    // Here the position counts: item 0 is transmitter mode. With nothing chosen the answer is
    // false, so callers then treat the device as in panel mode.
    auto* group = qobject_cast<TRadioGroup*>(Control(QStringLiteral("rgMode")));
    return group && group->ItemIndex() == 0;
}

// A name without a control is skipped, so the lists of panel names may hold entries that the form
// lacks.
void TFDevice::ShowNamed(const QString& Name, bool Visible) {
    if (QWidget* w = Control(Name)) w->setVisible(Visible);
}

QWidget* TFDevice::Member(const char* FamilyKey, int I) const {
    return static_cast<QWidget*>(Families.GetItem(QLatin1String(FamilyKey), I));
}

// Brings lists, hints and visibility in line with both switches, and clears what transmitter mode
// does not have. It sets no default functions, so it also suits a loaded configuration; the
// defaults belong to ApplyModeDefaults.
void TFDevice::ApplyWorkMode() {
    // 1.
    const bool gprs = IsGprsMode();
    // Both switches are read once here, so the steps below agree with each other even if a hook
    // changes something in between.
    const bool transmitter = IsTransmitterMode();
    // 2.
    RefillMonitoringKinds(false);
    // 3.
    const QString variant = QString::fromUtf8(gprs ? GprsHint : ClipSmsHint);
    if (QWidget* test = Control(QStringLiteral("gbSBTestAkt")))
        test->setToolTip(QString::fromUtf8(gprs ? TestHintGprs : TestHintClipSms));
    // Each header's hint is put together from three parts: the common start, what the header is
    // about, and the examples for the current mode.
    for (const auto& [name, about] : NotifyHeaders)
        if (QWidget* header = Control(QLatin1String(name)))
            header->setToolTip(QString::fromUtf8(NotifyHintStart) + QString::fromUtf8(about) +
                               variant);
    if (QWidget* z = Control(QStringLiteral("laKbZ")))
        z->setToolTip(QString::fromUtf8(transmitter ? KeypadZTransmitter : KeypadZPanel));
    // 4.
    for (const char* name : GprsOnly)
        ShowNamed(QLatin1String(name), gprs);
    ShowNamed(QStringLiteral("paParams3"), gprs);
    // 5.
    if (Hooks.OutputsModeApplied) Hooks.OutputsModeApplied();
    UpdateArmingSummary();
    // 6.
    ShowNamed(QStringLiteral("paCzasyPart1"), !transmitter);
    ApplyPartitionCount();
    for (const char* name : PanelOnly)
        ShowNamed(QLatin1String(name), !transmitter);
    // The first line's cell is enough to find the column; GridLabel then returns the widget in row
    // 0, so only the header is shown or hidden here.
    for (const char* key : PanelOnlyInputColumns)
        if (QWidget* header = GridLabel(Member(key, 0), true)) header->setVisible(!transmitter);
    for (const char* key : PanelOnlyOutputColumns)
        if (QWidget* header = GridLabel(Member(key, 0), true)) header->setVisible(!transmitter);
    // These two panels stay hidden in both modes.
    ShowNamed(QStringLiteral("paWP"), false);
    ShowNamed(QStringLiteral("paCzasPotw"), false);
    // 7.
    for (int i = 0; i < Inputs; ++i)
        for (const char* key : {"cbKon1We", "cbKon2We"}) {
            auto* box = qobject_cast<QCheckBox*>(Member(key, i));
            // Unticked before it is hidden, so that an invisible box does not keep a setting.
            // Signals are not blocked here, so handlers tied to the box still run.
            if (transmitter) box->setChecked(false);
            box->setVisible(!transmitter);
        }
    // 8. Lines 13 and 14: their controls follow InputLinePresent.
    for (int i = 12; i < Inputs; ++i)
        UpdateInputNotifications(i);
    // 9.
    if (transmitter) {
        // Signals are blocked for each box, so clearing up to 12 assignments and 10 code functions
        // does not start the keypad rules every time. The names differ: "cbPart1Kb_2" has an
        // underscore before the keypad, "cbKodAktPozar2" has none before the partition.
        for (const char* key : KeypadFamilies)
            for (int k = 1; k <= 3; ++k)
                if (auto* box = qobject_cast<QCheckBox*>(
                        Control(QLatin1String(key) + QLatin1Char('_') + QString::number(k)))) {
                    const QSignalBlocker block(box);
                    box->setChecked(false);
                }
        for (const char* key : KeypadCodeBoxes)
            for (int p = 1; p <= 2; ++p)
                if (auto* box = qobject_cast<QCheckBox*>(
                        Control(QLatin1String(key) + QString::number(p)))) {
                    const QSignalBlocker block(box);
                    box->setChecked(false);
                }
    }
    // 10.
    if (Hooks.ArrangeEventPanels) Hooks.ArrangeEventPanels();
    // This pass comes last, after the boxes are cleared and the event panels arranged, so that the
    // rows reflect the final state.
    for (int i = 0; i < Inputs; ++i)
        UpdateInputNotifications(i);
}

// Overwrites the functions of all lines and outputs, so it belongs to the choice of a mode in
// bbForwardClick. DerivePages leaves it out, and a loaded configuration keeps its own functions.
void TFDevice::ApplyModeDefaults() {
    const bool transmitter = IsTransmitterMode();
    for (int i = 0; i < Inputs; ++i) {
        auto* function = qobject_cast<QComboBox*>(Member("cmWeRo", i));
        SelectComboObject(function, transmitter ? 0 : PanelLineFunctions[i]);
        UpdateInputLine(i);
        SelectComboObject(qobject_cast<QComboBox*>(Member("cmWeRRMonA", i)), 0);
        if (!transmitter) UpdateInputMonitoring(i);
    }
    const int* outputs = transmitter ? TransmitterOutputFunctions : PanelOutputFunctions;
    for (int i = 0; i < Outputs; ++i)
        if (auto* combo = qobject_cast<QComboBox*>(Member("cmWyRo", i)))
            SelectComboObject(combo, outputs[i]);
    if (Hooks.OutputsModeApplied) Hooks.OutputsModeApplied();
    UpdateArmingSummary();
    // The keypad rules search the line functions for 8 and 9, so they run only after all lines
    // have their new values.
    if (Hooks.KeypadArmingOptions) Hooks.KeypadArmingOptions();
}

// ---- tabs and navigation --------------------------------------------------------------------

void TFDevice::SetTabVisible(QWidget* Page, bool Visible) {
    // Relies on tab i and page i being the same page, a rule the whole navigation rests on: pages
    // must be added to, or removed from, both together. A page outside the control gives -1 and is
    // ignored.
    const int i = PageControl->indexOf(Page);
    if (i >= 0) TabBar->setTabVisible(i, Visible);
}

void TFDevice::ShowAllTabs() {
    for (int i = 0; i < TabBar->count(); ++i)
        TabBar->setTabVisible(i, true);
}

// Starts from all tabs shown, so that a tab hidden for one mode returns when the other is chosen.
// It can be called again at any time, because the result depends only on the mode.
void TFDevice::SetupTabs() {
    // 1.
    ShowAllTabs();
    for (QWidget* page : {tsDevInfo, tsMode, tsInfo})
        SetTabVisible(page, false);
    // 2.
    const bool transmitter = IsTransmitterMode();
    if (transmitter) SetTabVisible(tsHarmonogram, false);
    // The tooltip holds the tab's plain name and the numbering below builds the text from it, so
    // the name must be set first.
    TabBar->setTabToolTip(PageControl->indexOf(tsKeyboards),
                          transmitter ? QStringLiteral("Kody") : QStringLiteral("Klawiatury"));
    // 3.
    int number = 0;
    // Hidden tabs take no number: without the schedule, the tabs after it each move down by one.
    for (int i = 0; i < TabBar->count(); ++i) {
        if (!TabBar->isTabVisible(i)) continue;
        // Built from the tooltip and not from the old text, so repeated calls do not pile up
        // numbers.
        TabBar->setTabText(i, QString::number(++number) + QStringLiteral(" - ") +
                                  TabBar->tabToolTip(i));
    }
    // 4.
    SetTabVisible(tsDebug, false);
}

// A page whose tab is hidden is shown through PageControl alone, and the tab bar keeps its tab.
// When the page is already the current one, PageControlChange is called directly, since the
// stacked widget signals only a change of index.
void TFDevice::SelectPage(QWidget* Page) {
    const int i = PageControl->indexOf(Page);
    if (i < 0) return;
    if (!TabBar->isTabVisible(i)) {
        PageControl->setCurrentWidget(Page);
        return;
    }
    if (TabBar->currentIndex() == i) {
        // Deselected first, so that the page change runs again.
        BeginUpdate();
        const QSignalBlocker block(TabBar);
        TabBar->setCurrentIndex(-1);
        EndUpdate();
    }
    TabBar->setCurrentIndex(i);
    // A tab bar keeps its current tab while a page without a tab is shown.
    if (PageControl->currentIndex() == i)
        PageControlChange();
    else
        PageControl->setCurrentIndex(i);
}

void TFDevice::bbForwardClick() {
    if (PageControl->currentWidget() == tsMode) {
        BeginUpdate();
        try {
            // Must come before the defaults: it refills the monitoring lists, and
            // ApplyModeDefaults then looks up the value 0 in them.
            ApplyWorkMode();
            ApplyModeDefaults();
            TabBar->setVisible(true);
            SetupTabs();
        } catch (...) {
            // The lock is counted off on failure too, otherwise changes would go unreported from
            // then on.
            EndUpdate();
            throw;
        }
        EndUpdate();
        // Called after the lock is released, because TabBarTabSelecting skips its check while
        // updates are locked.
        SelectPage(tsParams);
        return;
    }
    QWidget* page = PageControl->currentWidget();
    if (page == tsFinish) return;
    // This is the one place here where the check's answer counts: false keeps the user on the
    // page. The calls with true as second argument ignore the answer.
    if (Hooks.CheckPage && !Hooks.CheckPage(page, false)) return;
    // Steps over hidden tabs: with tab 4 hidden, tab 3 leads to tab 5. If no visible tab follows,
    // the page stays.
    for (int i = TabBar->currentIndex() + 1; i < TabBar->count(); ++i)
        if (TabBar->isTabVisible(i)) {
            TabBar->setCurrentIndex(i);
            return;
        }
}

// No check can hold the user on the page here; TabBarTabSelecting still has the page that was left
// checked, but goes on whatever the result.
void TFDevice::bbBackClick() {
    for (int i = TabBar->currentIndex() - 1; i >= 0; --i)
        if (TabBar->isTabVisible(i)) {
            TabBar->setCurrentIndex(i);
            return;
        }
}

void TFDevice::TabBarTabSelecting(int Index) {
    QWidget* left = ShownPage;
    // Updated before the tests below, so that the page is remembered even when the check is
    // skipped under a lock. On the first change there is no page to leave, and an index of -1
    // gives null.
    ShownPage = PageControl->widget(Index);
    if (Index < 0 || !TabBar->isTabEnabled(Index) || IsUpdateLocked() || !left) return;
    if (Hooks.CheckPage) Hooks.CheckPage(left, true);
}

void TFDevice::PageControlChange() {
    QWidget* page = PageControl->currentWidget();
    const int i = PageControl->currentIndex();
    // The minimum size depends on the page shown, so it is worked out again on each change.
    FitPageList();
    // 1.
    if (page == tsDevInfo)
        txPanel->clear();
    else if (page == tsMode)
        txPanel->setText(QStringLiteral("Wybierz tryb pracy centralki ") +
                         FromWin1250(GetShortString(DeviceRecord.Name)));
    else if (i >= 0 && TabBar->isTabVisible(i))
        txPanel->setText(TabBar->tabText(i));
    // 2.
    if (page == tsWe && IsGprsMode()) {
        auto text = [this](const char* Name) {
            auto* edit = qobject_cast<QLineEdit*>(Control(QLatin1String(Name)));
            return edit ? edit->text() : QString();
        };
        auto comboText = [this](const char* Name) {
            auto* combo = qobject_cast<QComboBox*>(Control(QLatin1String(Name)));
            return combo ? combo->currentText() : QString();
        };
        auto* second = qobject_cast<QCheckBox*>(Control(QStringLiteral("cbUzyjAPN2")));
        // With the box ticked, the protocol and address labels show both values as "first /
        // second"; otherwise the first one alone.
        const bool two = second && second->isChecked();
        const QString account = text("edKonto1");
        if (auto* l = Find<QLabel>(*this, QStringLiteral("txKonto")))
            l->setText(account.isEmpty() ? QStringLiteral("    ") : account);
        if (auto* l = Find<QLabel>(*this, QStringLiteral("txProto")))
            l->setText(comboText("cmAPNProto1") +
                       (two ? QStringLiteral(" / ") + comboText("cmAPNProto2") : QString()));
        if (auto* l = Find<QLabel>(*this, QStringLiteral("txIP")))
            l->setText(text("edRemoteIP1") +
                       (two ? QStringLiteral(" / ") + text("edRemoteIP2") : QString()));
    }
    // 3.
    bbBack->setEnabled(HasBack(*this, page));
    bbForward->setEnabled(page != tsFinish);
    // 4.
    if (page == tsFinish) {
        if (auto* l = Find<QLabel>(*this, QStringLiteral("laFinish")))
            l->setText(QStringLiteral(
                "Edycja konfiguracji została sfinalizowana.\r\rUżyj odpowiednich przycisków aby "
                "zapisać konfigurację do pliku lub ustanowić połączenie z urządzeniem w celu "
                "zaprogramowania."));
        // A tab counts as incomplete only when its data is present and equal to 0; tabs without
        // data do not count against the result. Hidden tabs are looked at as well.
        bool complete = true;
        for (int t = 0; t < TabBar->count(); ++t) {
            const QVariant image = TabBar->tabData(t);
            if (image.isValid() && image.toInt() == 0) complete = false;
        }
        Complete = complete;
        UpdateActions();
    }
}

void TFDevice::rgModeClick() {
    auto* group = qobject_cast<TRadioGroup*>(Control(QStringLiteral("rgMode")));
    const int index = group->ItemIndex();
    if (auto* l = Find<QLabel>(*this, QStringLiteral("laModeDesc")))
        l->setText(index >= 0 ? group->ItemText(index) : QString());
    // Tested against 1 and not as "no transmitter", so with nothing chosen both time panels stay
    // hidden, although IsTransmitterMode gives false then too.
    const bool panel = index == 1;
    ShowNamed(QStringLiteral("paCzasyPart1"), panel);
    ShowNamed(QStringLiteral("paCzasyPart2"), panel && !IsSinglePartition());
    ReportChange(group);
}

// Only the description changes at once; lists and panels follow the new choice when ApplyWorkMode
// runs.
void TFDevice::rgTrybKomClick() {
    auto* group = qobject_cast<TRadioGroup*>(Control(QStringLiteral("rgTrybKom")));
    const int index = group->ItemIndex();
    if (auto* l = Find<QLabel>(*this, QStringLiteral("laTrybKomDesc")))
        l->setText(index >= 0 ? group->ItemText(index) : QString());
    ReportChange(group);
}

void TFDevice::FormResize() {
    // The page area's size when first laid out, less the room of the scroll bars, so that
    // the recorded size alone never calls for a scroll bar.
    if (InitialClientHeight == 0) {
        // Recorded once, with a height of 0 meaning not yet done. A room of 800 by 600 with a bar
        // of 16 gives 784 by 584. If the room is no higher than the bar, the height stays 0 and
        // the next resize tries again.
        const QSize room = sbMain->maximumViewportSize();
        const int bar = sbMain->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, sbMain);
        InitialClientWidth = std::max(0, room.width() - bar);
        InitialClientHeight = std::max(0, room.height() - bar);
    }
    FitPageList();
}

void TFDevice::FitPageList() {
    // Only the page shown counts for the page list's size: the others neither stretch a short
    // page nor lengthen its scrolling.
    QWidget* shown = PageControl->currentWidget();
    // Minimums of the page list, never of the window: below them the scroll box scrolls. The
    // list fills the scroll box by itself, and the tab bar takes its row by its layout.
    const QSize need = shown ? shown->minimumSizeHint() : QSize();
    // The larger value wins in each direction: with 784 recorded, a page that needs 900 gets 900,
    // and one that needs 500 gets 784. Without a page the size hint is -1, so the recorded size
    // stands.
    PageControl->setMinimumSize(std::max(InitialClientWidth, need.width()),
                                std::max(InitialClientHeight, need.height()));
}

void TFDevice::ReportChange(QObject* Sender) {
    // Derivations run locked, so filling the pages from a configuration does not mark it as
    // modified.
    if (IsUpdateLocked()) return;
    // Only the low 24 bits of the sender's tag are passed on: a tag of 0x05000003 gives 0x000003.
    // A control without the right tag would mark the wrong packets.
    MarkPacketChanged(static_cast<uint32_t>(GetTag(Sender)) & 0xFFFFFF);
    SetModified(true);
    if (Hooks.CheckPage) Hooks.CheckPage(PageControl->currentWidget(), true);
}

// ---- small form-wide operations -------------------------------------------------------------

int TFDevice::SignalPicture(const QString& Text) {
    bool ok = false;
    const int level = Text.trimmed().toInt(&ok);
    if (!ok) return 0;
    // Levels 2 to 31 give pictures 1 to 5: "10" gives 3 and "15" gives 5. Text that is not a
    // number, and levels outside the range such as 1 or 99, give 0, a picture with no green bar.
    if (level >= 2 && level <= 6) return 1;
    if (level >= 7 && level <= 8) return 2;
    if (level >= 9 && level <= 11) return 3;
    if (level >= 12 && level <= 14) return 4;
    if (level >= 15 && level <= 31) return 5;
    return 0;
}

void TFDevice::ShowSignalLevel(const QString& Text) {
    SignalLevelPicture = SignalPicture(Text);
    imgSM->setPixmap(LevelPixmap(SignalLevelPicture));
}

void TFDevice::EnableLoadedActions() {
    // Reading everything needs a connection; the packet list and printing do not.
    acGetAll->setEnabled(Connected);
    acPacketList->setEnabled(true);
    acPrint->setEnabled(true);
}

bool TFDevice::ConfirmRestart() {
    // A missing hook counts as a failed restart. The failure is only shown: the answer is true
    // either way, so callers cannot tell the two apart.
    if (!Hooks.RestartDevice || !Hooks.RestartDevice())
        ShowError(QStringLiteral("Restart urządzenia nie powiódł się. Nowa konfiguracja może nie "
                                 "działać poprawnie."));
    return true;
}

// ---- loading --------------------------------------------------------------------------------

void TFDevice::DerivePages() {
    // The lock covers the whole derivation, because rgModeClick and rgTrybKomClick end in
    // ReportChange, which would otherwise mark the loaded configuration as changed.
    BeginUpdate();
    // The direction boxes first: the rows depend on them.
    RefreshListPhones();
    // Refills the lists and applies the mode before the rows are derived, as these depend on both.
    ApplyWorkMode();
    DeriveDownloading();
    cbUzyjAPN2Click();
    rgModeClick();
    rgTrybKomClick();
    for (int i = 0; i < Inputs; ++i) {
        UpdateInputNotifications(i);
        ColourInputRow(i);
    }
    DerivePagesTwo(); // outputs, events, keypads, schedule and settings
    TabBar->setVisible(true);
    SetupTabs();
    EndUpdate();
}

void TFDevice::ConnectPageHandlers() {
    connect(bbForward, &QPushButton::clicked, this, [this] { bbForwardClick(); });
    connect(bbBack, &QPushButton::clicked, this, [this] { bbBackClick(); });
    connect(TabBar, &QTabBar::currentChanged, this, [this](int i) { TabBarTabSelecting(i); });
    connect(PageControl, &QStackedWidget::currentChanged, this, [this] { PageControlChange(); });
    // Both radio groups must exist by now: their handlers use them without a test for null.
    connect(qobject_cast<TRadioGroup*>(Control(QStringLiteral("rgMode"))), &TRadioGroup::Clicked,
            this, [this] { rgModeClick(); });
    connect(qobject_cast<TRadioGroup*>(Control(QStringLiteral("rgTrybKom"))), &TRadioGroup::Clicked,
            this, [this] { rgTrybKomClick(); });
    new TResizeWatch(sbMain, this);
    // The finishing page's buttons run their actions and follow their enabling.
    for (const std::pair<const char*, QAction*>& finish :
         {std::pair<const char*, QAction*>{"bbFinishConnect", acConnect},
          {"bbFinishSaveAs", acSaveAs},
          {"bbFinishSend", acSendAll}}) {
        auto* button = qobject_cast<QPushButton*>(Control(QLatin1String(finish.first)));
        QAction* action = finish.second;
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        // An action signals only later changes, so the button's first state is set separately
        // below. The button is the context, so the connection ends with it.
        connect(action, &QAction::changed, button,
                [button, action] { button->setEnabled(action->isEnabled()); });
        button->setEnabled(action->isEnabled());
    }
    // Covers the check boxes that exist at this moment; boxes added to the pages later would need
    // their own.
    for (QCheckBox* box : PageControl->findChildren<QCheckBox*>())
        new TFocusColour(box);
    ConnectParamsHandlers();
    ConnectInputHandlers();
}
