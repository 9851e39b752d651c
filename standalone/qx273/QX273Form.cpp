// The QX273 editor: its creation, the phone pool and the frame's program steps of the QX273
// link. The pages are built in QX273Pages.
#include "standalone/qx273/QX273Form.h"

#include "foundation/CommonTools.h"
#include "foundation/HintWnd.h"
#include "foundation/MAFTrans.h"
#include "foundation/Misc.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "foundation/ProtTools.h"
#include "platform/RadioGroup.h"
#include "platform/Tag.h"
#include "standalone/common/ConfigReport.h"
#include "standalone/common/PhonePool.h"
#include "standalone/qx273/QX273Defs.h"
#include "standalone/qx273/QX273Events.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The 36 has to agree with the size of the PhoneBook array, and the lengths of 19 with the limit
// that Lists() sets for editing.
constexpr TPhonePoolVariant QX273Phones = {36, 0xFF, 19, 19};

// These two keys are stored with the settings, so that a configuration loaded without a device
// shows the same firmware-dependent controls as when it was saved.
const QString RoamingVisible = QStringLiteral("cbRoaming.Visible");
const QString MsisdnVisible = QStringLiteral("paMSISDN.Visible");

// A visibility key's value; a value that is no number hides.
bool VisibleIn(const QStringList& List, const QString& Key) {
    // A missing key reads as "0" and hides as well, so a list without these keys shows neither
    // control.
    bool ok = false;
    const int v = GetValueStr(List, Key, QStringLiteral("0")).trimmed().toInt(&ok);
    return ok && v != 0;
}

} // namespace

TFDevice::TFDevice(const QStringList& Params, QWidget* Parent) : TStandaloneFrame(Params, Parent) {
    // Each list gets a key of its own, which ties phone entries to their report: alarms 64 to 71,
    // returns 96 to 103, then 95, 127 and 128 for the power reports and the test. For n = 6 the
    // entry is edSBNumA6, V6, cbAlarm6, edSBLongWeA6 and key 69; the name V6 must match the one
    // InputsGrid gives that button.
    for (int n = 1; n <= 8; ++n) {
        const QString s = QString::number(n);
        // The sixth alarm button has a name of its own.
        m_reportLists.append({"edSBNumA" + s, n == 6 ? QStringLiteral("V6") : "bbAlarm" + s,
                              "cbAlarm" + s, "edSBLongWeA" + s, 63 + n});
    }
    for (int n = 1; n <= 8; ++n) {
        const QString s = QString::number(n);
        m_reportLists.append(
            {"edSBNumP" + s, "bbPowrot" + s, "cbPowrot" + s, "edSBLongWeP" + s, 95 + n});
    }
    // The power reports take their codes from edSBKodLong4 and edSBKodLong5. The test below has no
    // switch, so its check box name is empty.
    m_reportLists.append({"edSBNumVA", "bbAlarmV", "cbAlarmV", "edSBKodLong4", 95});
    m_reportLists.append({"edSBNumVP", "bbPowrotV", "cbPowrotV", "edSBKodLong5", 127});
    m_reportLists.append({"edSBNumTest", "bbTest", QString(), "edSBKod8", 128});

    // The pages come first because what follows looks controls up by name. ShowFirmwareControls
    // would return without effect if its check boxes did not exist yet, and the firmware-dependent
    // controls start hidden until a file or a connection says otherwise.
    BuildPages();
    ShowFirmwareControls(false, false);
    Report->PrintBody = [this](TConfigReport& R) { PrintBody(R); };
    // No identifier; eight status panels that nothing writes.
    edConfigID->hide();
    if (QWidget* title = tsFinish->findChild<QWidget*>(QStringLiteral("laConfigID"))) title->hide();
    StatusPanels.last()->hide();
    SetHooks();
    FormCreate();
    ConnectRules();
    ConnectChangeEvents();
    MaskSecretEdits();
}

void TFDevice::SetHooks() {
    // The connection flags carry bit 4, which no protocol library reads.
    ConnectionFlags = 0x10;
    // The tag gives each numbers edit the key of its list, by which the entries of the phone pool
    // are assigned to it. A name without a control is skipped.
    Hooks.Prepare = [this] {
        for (const TReportList& l : m_reportLists)
            if (QWidget* w = Ctl(l.Numbers)) SetTag(w, l.Key | tfSelfHandled);
    };
    Hooks.ResetDependentLists = [this] { ResetDependentLists(); };
    Hooks.RefreshDependentControls = [this] { RefreshDependentControls(); };
    Hooks.ParamsComplete = [this] { return CheckMandatoryFields(); };
    // Leaving any page but tsWe passes at once; the inputs and outputs are checked only when tsWe
    // itself is left. The save hook below repeats the check, so saving does not depend on the page
    // having been left.
    Hooks.LeavePage = [this](QWidget* Page) { return Page != tsWe || CheckInputsOutputs(); };
    Hooks.PreSaveCheck = [this] { return CheckInputsOutputs(); };
    Hooks.LoadPhoneBook = [this](const QStringList& List) { LoadPhoneBook(List); };
    Hooks.SavePhoneBook = [this](QStringList& List) { SavePhoneBook(List); };
    Hooks.StatusPanels = [](const RStatus&) {};
    Hooks.Supervised = [](const RProtLibraryInfoEx& Library) {
        return Library.Info.Transport == TRANSPORT_LOCAL;
    };
    // The device still answers with its own type.
    Hooks.SupervisionCheck = [] {
        int32_t type = 0;
        std::string version;
        // The order of the conditions matters: the call is made only when there is a transmit form
        // and the protocol library supplies the function. A result of 0 counts as success, and
        // only then is the type compared.
        return TransmitForm && TransmitForm->Protocol.PL_GetDeviceVersion &&
               TransmitForm->Protocol.PL_GetDeviceVersion(&type, &version) == 0 &&
               type == DeviceRecord.DeviceCode;
    };
    Hooks.AfterConnect = [this] { ApplyFirmware(); };
    // No identifier to look a file up by: a network link reads the configuration.
    NetworkWizardStatus = false;
    Hooks.WizardNetworkStep = [this] {
        // Unsaved changes are put to the user first; a refusal leaves the configuration as it is
        // and reads nothing.
        if (!Modified || ConfirmDiscard()) GetAllAction();
    };
    Hooks.BeforeProgramming = [this] { return CheckBeforeProgramming(); };
    Hooks.PageTitle = [this](QWidget* Page) {
        // The summary on tsWe repeats fields edited on other pages, so it is refilled whenever the
        // title of that page is asked for.
        if (Page == tsWe) FillGprsHints();
        return QString();
    };
    Hooks.Help = [] { ShowHintWindow(QApplication::focusWidget()); };
}

// ---- phone pool -----------------------------------------------------------------------------

void TFDevice::LoadPhoneBook(const QStringList& List) {
    // The phones are loaded in either case, while the visibility keys are applied only to a list
    // that did not come from the device. Otherwise a list without them would hide and uncheck
    // controls that ApplyFirmware has just shown.
    LoadListPhones(PhoneBook, List, QX273Phones);
    // A reading from the device keeps what the connection showed.
    if (!ReadFromDevice)
        ShowFirmwareControls(VisibleIn(List, RoamingVisible), VisibleIn(List, MsisdnVisible));
}

void TFDevice::SavePhoneBook(QStringList& List) const {
    // Only used entries are saved; a free one as 0 with empty texts.
    SaveListPhones(PhoneBook, List);
    // isHidden is used because isVisible is also false when merely a parent or the page is out of
    // sight, which would save the wrong state. edNrTech stands in the panel paMSISDN, the one
    // ShowFirmwareControls switches.
    const bool roaming = !Ctl(QStringLiteral("cbRoaming"))->isHidden();
    const bool msisdn = !Ctl(QStringLiteral("edNrTech"))->parentWidget()->isHidden();
    List << RoamingVisible + QLatin1Char('=') + (roaming ? "1" : "0");
    List << MsisdnVisible + QLatin1Char('=') + (msisdn ? "1" : "0");
}

void TFDevice::FillGprsHints() {
    const bool gprs = IsGprsMode();
    W(QStringLiteral("grGPRSHints"))->setVisible(gprs);
    // Outside GPRS mode the group is hidden and its old texts may stay; they are rewritten at the
    // next call in GPRS mode.
    if (!gprs) return;
    const bool backup = Check(QStringLiteral("cbUzyjAPN2"))->isChecked();
    // With the backup connection on, both values are joined, as in "A / B"; otherwise the first
    // stands alone.
    const auto both = [backup](const QString& First, const QString& Second) {
        return backup ? First + QStringLiteral(" / ") + Second : First;
    };
    const QString account = Edit(QStringLiteral("edKonto"))->text();
    findChild<QLabel*>(QStringLiteral("txKonto"))
        ->setText(account.isEmpty() ? QStringLiteral("    ") : account);
    findChild<QLabel*>(QStringLiteral("txProto"))
        ->setText(both(Combo(QStringLiteral("cmAPNProto1"))->currentText(),
                       Combo(QStringLiteral("cmAPNProto2"))->currentText()));
    findChild<QLabel*>(QStringLiteral("txIP"))
        ->setText(both(Edit(QStringLiteral("edRemoteIP1"))->text(),
                       Edit(QStringLiteral("edRemoteIP2"))->text()));
}

// ---- the QX273 link -------------------------------------------------------------------------

void TFDevice::ShowFirmwareControls(bool Roaming, bool Msisdn) {
    auto* roaming = qobject_cast<QCheckBox*>(Ctl(QStringLiteral("cbRoaming")));
    auto* msisdn = qobject_cast<QCheckBox*>(Ctl(QStringLiteral("cbMSISDN")));
    // Both check boxes are needed; if either is missing, neither is touched.
    if (!roaming || !msisdn) return;
    roaming->setVisible(Roaming);
    // A hidden option is also switched off, so that it cannot stay set where the user no longer
    // sees it.
    if (!Roaming) roaming->setChecked(false);
    // Hiding the parent panel takes the technical number away together with the check box.
    msisdn->parentWidget()->setVisible(Msisdn);
    if (!Msisdn) msisdn->setChecked(false);
}

void TFDevice::ApplyFirmware() {
    if (!TransmitForm) return;
    const QString firmware = QX273Firmware(TransmitForm->DeviceVersion());
    // The whole map is replaced, including the function that describes events, which is why that
    // function has to be set again afterwards.
    MemoryMap = QX273MemoryMap(QX273MapOf(firmware));
    // The event texts are registered by the connection.
    MemoryMap.EventDescFunc = EventText;
    // The limits are those of QX273MapOf. Firmware "0207" gets map B with roaming shown and the
    // MSISDN panel hidden; the panel needs map C, the one with room for edNrTech.
    ShowFirmwareControls(firmware >= QLatin1String("0206"), firmware >= QLatin1String("0208"));
}

bool TFDevice::CheckBeforeProgramming() {
    const QString firmware =
        TransmitForm ? QX273Firmware(TransmitForm->DeviceVersion()) : QString();
    auto* client = qobject_cast<TRadioGroup*>(Ctl(QStringLiteral("rbAccessCln")));
    // True lets programming go on. Nothing is asked from "020B" on or while the choice stands at
    // its first item or at none. Without a transmit form the firmware is empty, sorts below "020B"
    // and is treated as an old one.
    if (firmware >= QLatin1String("020B") || !client || client->ItemIndex() <= 0) return true;
    TMessageRequest box;
    box.Kind = TMsgKind::Warning;
    box.Caption = sCaptionWarning;
    box.Text = QStringLiteral("Funkcjonalność dostępu zdalnego przez APN publiczny dla tej "
                              "wersji firmware nie jest dostępna i zostanie zdeaktywowana.");
    box.Buttons = TMsgButtons::OkCancel;
    // Cancelling stops the programming before anything has been changed.
    if (RunMessageBox(box) != idOk) return false;
    // The flag has to be read before the choice is reset, since the change handlers called below
    // may clear it. A configuration that was not valid before is not made valid here.
    const bool valid = ConfigValid;
    client->SetItemIndex(0);
    OnDownloadChange();
    OnControlChange(client);
    // The change is the program's own: the configuration stays as valid as it was.
    if (valid) {
        ConfigValid = false;
        SetConfigValid(true);
    }
    return true;
}
