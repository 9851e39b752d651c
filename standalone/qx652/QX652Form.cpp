// The QX652 editor's phone book and the frame's program steps (the pages: QX652Pages.cpp).
#include "standalone/qx652/QX652Form.h"

#include "foundation/CommonTools.h"
#include "foundation/HintWnd.h"
#include "foundation/MAFTools.h"
#include "foundation/MAFTrans.h"
#include "foundation/ModTools.h"
#include "foundation/ProtIface.h"
#include "foundation/ProtTools.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "platform/Tag.h"
#include "standalone/common/ConfigReport.h"
#include "standalone/common/NumberLists.h"
#include "standalone/common/PhonePool.h"
#include "standalone/common/ReportRules.h"
#include "standalone/qx652/QX652Defs.h"
#include "standalone/qx652/QX65xEvents.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Ten entries, a 16-bit event mask, 13 characters of number and 19 of name. PhoneBook's size and
// the cuts in EditEventNumbers use the same limits, so they have to change together.
constexpr TPhonePoolVariant QX65xPhones = {10, 0xFFFF, 13, 19};

} // namespace

TFDevice::TFDevice(const QStringList& Params, const TQX65xSwitches& Switches, QWidget* Parent)
    : TStandaloneFrame(Params, Parent), Switches(Switches) {
    ValidityKey = QLatin1String(Switches.ValidityKey);
    // The event texts follow the same switch as the mains report lists below, so one
    // TQX65xSwitches value decides both.
    MemoryMap.EventDescFunc = Switches.MainsReports ? QX652EventText : QX658EventText;
    // The report lists and their event bits: the alarms and restores of the four lines, the
    // power reports, the dialler line's monitoring and the test.
    for (int n = 1; n <= 4; ++n) {
        const QString s = QString::number(n);
        m_reportLists.append({"edSBNumA" + s, "bbWeA" + s, "cbWeA" + s, "edSBLongWeA" + s,
                              uint16_t(0x0001 << (n - 1))});
    }
    for (int n = 1; n <= 4; ++n) {
        const QString s = QString::number(n);
        m_reportLists.append({"edSBNumP" + s, "bbWeP" + s, "cbWeP" + s, "edSBLongWeP" + s,
                              uint16_t(0x0010 << (n - 1))});
    }
    // Without the mains reports, bits 0x0400 and 0x0800 get no list, but the later reports keep
    // their positions, so a mask means the same in both editors.
    if (Switches.MainsReports) {
        m_reportLists.append({"edSBNumP230", "bbP230", "cbP230", "edSBKodP230", 0x0400});
        m_reportLists.append({"edSBNumA230", "bbA230", "cbA230", "edSBKodA230", 0x0800});
    }
    m_reportLists.append({"edSBNumVA", "bbAV", "cbAV", "edSBKodLong4", 0x1000});
    m_reportLists.append({"edSBNumVP", "bbPV", "cbPV", "edSBKodLong5", 0x2000});
    m_reportLists.append({"edSBNumMonit", "bbMonit", QString(), QString(), 0x4000});
    m_reportLists.append({"edSBNumTest", "bbTest", QString(), "edSBKod8", 0x8000});

    // The pages come first because the later steps, down to the button loop at the end, find their
    // controls by name.
    BuildPages();
    Report->PrintBody = [this](TConfigReport& R) { PrintBody(R); };
    // Seven status panels.
    StatusPanels[7]->hide();
    StatusPanels[8]->hide();
    StatusPanels[6]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetHooks();
    FormCreate();
    ConnectRules();
    ConnectKeyFilters();
    ConnectChangeEvents();
    MaskSecretEdits();
    // Each connection holds its own copy of the list entry, so it doesn't depend on m_reportLists
    // staying in place. A button that isn't on the pages is skipped.
    for (const TReportList& l : m_reportLists)
        if (auto* button = qobject_cast<QPushButton*>(Ctl(l.Button)))
            connect(button, &QPushButton::clicked, this, [this, l] { EditEventNumbers(l); });
}

TFDevice::~TFDevice() = default;

void TFDevice::SetHooks() {
    Hooks.Prepare = [this] {
        for (const TReportList& l : m_reportLists) {
            // The edit's tag is replaced as a whole and carries the event bit, for example 0x0004
            // for edSBNumA3, while a check box keeps the tag it had and only gains the flag.
            if (QWidget* w = Ctl(l.Numbers)) SetTag(w, l.Bit | tfSelfHandled);
            if (QWidget* w = l.Check.isEmpty() ? nullptr : Ctl(l.Check))
                SetTag(w, GetTag(w) | tfSelfHandled);
        }
    };
    Hooks.ResetDependentLists = [this] { ResetDependentLists(); };
    Hooks.ParamsComplete = [this] { return CheckMandatoryFields(); };
    Hooks.RefreshDependentControls = [this] { RefreshDependentControls(); };
    Hooks.LoadPhoneBook = [this](const QStringList& List) { LoadPhoneBook(List); };
    Hooks.SavePhoneBook = [this](QStringList& List) { SavePhoneBook(List); };
    Hooks.ClearPhoneMarks = [this] { ClearChangeMarks(); };
    Hooks.StatusPanels = [this](const RStatus& Status) { ShowStatus(Status); };
    // Only local links are supervised; a network link gets no status when it is made.
    Hooks.Supervised = [](const RProtLibraryInfoEx& Library) {
        return Library.Info.Transport == TRANSPORT_LOCAL;
    };
    NetworkWizardStatus = false;
    Hooks.UncheckedTick = [this] { ClearStatusBar(); };
    Hooks.EnableAfterLoad = [this] { EnableAfterLoadActions(); };
    Hooks.LeavePage = [this](QWidget* Page) { return LeavePage(Page); };
    Hooks.Help = [this] { ShowHintWindow(focusWidget()); };
}

// Read from the radio group at each call, so there is no stored copy to keep in step with the
// page.
bool TFDevice::IsGprsMode() const {
    return GprsModeChosen(qobject_cast<TRadioGroup*>(Ctl(QStringLiteral("rgTrybKom"))));
}

// ---- phone book -----------------------------------------------------------------------------

void TFDevice::LoadPhoneBook(const QStringList& List) {
    // Entries count from 1 in the list and from 0 in the array. The change marks are left alone
    // here; ClearChangeMarks resets them.
    for (int n = 1; n <= static_cast<int>(PhoneBook.size()); ++n) {
        // A mask that is no number reads as 0; the load goes on.
        const TPhonePoolEntry read = ReadPhoneEntry(List, n, QX65xPhones);
        TPhoneEntry& e = PhoneBook[n - 1];
        e.Mask = static_cast<uint16_t>(read.Key);
        e.Number = read.Number;
        e.Name = read.Name;
    }
}

// All ten entries are written, empty ones too, each in its own place. The change marks are not
// part of what is saved.
void TFDevice::SavePhoneBook(QStringList& List) const {
    for (int n = 1; n <= static_cast<int>(PhoneBook.size()); ++n) {
        const TPhoneEntry& e = PhoneBook[n - 1];
        WritePhoneEntry(List, n, {e.Mask, e.Number, e.Name});
    }
}

void TFDevice::ClearChangeMarks() {
    ClearChangedPackets();
    for (TPhoneEntry& e : PhoneBook)
        e.NumberChanged = e.EventsChanged = e.NameChanged = false;
}

// An entry can serve several events: with masks 0x0011 and 0x0001 in two entries, bit 0x0001 gives
// both numbers and bit 0x0010 only the first.
QString TFDevice::NumbersOf(uint16_t Bit) const {
    QStringList numbers;
    for (const TPhoneEntry& e : PhoneBook)
        if (e.Mask & Bit) numbers << e.Number;
    return numbers.join(QStringLiteral(", "));
}

void TFDevice::RefreshNumberList(const TReportList& List, bool WithCheck) {
    auto* edit = qobject_cast<QLineEdit*>(Ctl(List.Numbers));
    if (!edit) return;
    const QString numbers = NumbersOf(List.Bit);
    edit->setText(numbers);
    // With WithCheck false only the text is renewed, which leaves the user's tick as it is when
    // another list's dialog caused the refresh.
    if (!WithCheck || List.Check.isEmpty()) return;
    auto* box = qobject_cast<QCheckBox*>(Ctl(List.Check));
    auto* code = List.Code.isEmpty() ? nullptr : qobject_cast<QLineEdit*>(Ctl(List.Code));
    // A report code alone keeps the box ticked, because a report can have a code and no phone
    // number.
    if (box) box->setChecked(!numbers.isEmpty() || (code && !code->text().isEmpty()));
}

void TFDevice::EditEventNumbers(const TReportList& List) {
    using namespace StandaloneNumbers;
    TLSBNum dialog(TNumberListKind::QX652, this);
    const uint16_t bit = List.Bit;
    for (int n = 0; n < static_cast<int>(PhoneBook.size()); ++n) {
        const TPhoneEntry& e = PhoneBook[n];
        // The row gets this event as its tick and the other events as a separate mask: 0x1011
        // edited for bit 0x0001 loads as ticked with 0x1010.
        dialog.taSB.Load({n + 1, (e.Mask & bit) != 0, e.Number, e.Name, e.Mask & ~bit});
    }
    dialog.GoToRow(0);
    if (dialog.exec() != QDialog::Accepted) return;
    QStringList numbers;
    bool othersChanged = false;
    // The smaller count keeps the loop inside both the dialog's table and the phone book.
    const int rows = std::min(dialog.taSB.RecordCount(), static_cast<int>(PhoneBook.size()));
    for (int n = 0; n < rows; ++n) {
        const TSBRecord& r = dialog.taSB.Record(n);
        TPhoneEntry& e = PhoneBook[n];
        if (r.Opis != e.Name) {
            e.Name = r.Opis.left(19);
            e.NameChanged = true;
        }
        auto mask = static_cast<uint16_t>(r.Maska);
        if (r.Numer != e.Number) {
            e.Number = r.Numer.left(13);
            e.NumberChanged = true;
            // Other events show this number too.
            if (mask != 0) othersChanged = true;
        }
        // This must be tested before the tick is merged into mask and before e.Mask is
        // overwritten, since it compares only the other events' bits, old against new.
        if ((e.Mask & ~bit) != mask) othersChanged = true;
        if (r.Wybrany) {
            mask |= bit;
            numbers << e.Number;
        }
        // Unticking an entry with mask 0x0011 for bit 0x0001 leaves 0x0010, which differs and
        // marks the events as changed. An untouched row rebuilds its old mask and sets no mark.
        if (mask != e.Mask) {
            e.Mask = mask;
            e.EventsChanged = true;
        }
        // The marks last until ClearChangeMarks, so an entry changed in an earlier dialog still
        // counts here.
        if (e.NumberChanged || e.EventsChanged || e.NameChanged) {
            SetModified(true);
            SetConfigValid(false);
        }
    }
    // Only the text of the edited list is set; its check box is not derived again.
    if (auto* edit = qobject_cast<QLineEdit*>(Ctl(List.Numbers)))
        edit->setText(numbers.join(QStringLiteral(", ")));
    if (!othersChanged) return;
    // The result of ReportListOf is used without a test, so RebuildOrder may name only lists that
    // the constructor added for this variant.
    for (const QString& l : RebuildOrder())
        if (l != List.Numbers) RefreshNumberList(*ReportListOf(l), false);
}

// ---- frame steps ----------------------------------------------------------------------------

void TFDevice::ShowStatus(const RStatus& Status) {
    // A network link shows no status panels.
    if (!TransmitForm || TransmitForm->Transport() != TRANSPORT_LOCAL) return;
    // The shared texts fill the panels from 0 upwards. Panels 5 and 6 are written afterwards, so
    // their own texts are the ones that stay.
    const QStringList texts = CommonStatusTexts(Status);
    for (int i = 0; i < texts.size(); ++i)
        StatusPanels[i]->setText(texts[i]);
    StatusPanels[5]->setText(QStringLiteral("Aku: ") + Status.Battery);
    StatusPanels[6]->setText(Status.ConnectionKind);
}

void TFDevice::EnableAfterLoadActions() {
    // Reading from the device and disconnecting need a link, while printing works on the loaded
    // settings alone. acDisconnect is set after the shared update, so the value given here is the
    // final one.
    acGetAll->setEnabled(Connected);
    acPrint->setEnabled(true);
    ::UpdateConnectActions(Actions(), Connected, ConfigValid);
    acDisconnect->setEnabled(Connected);
}
