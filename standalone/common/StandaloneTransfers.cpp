// Device transfers of the standalone editors: choosing a library and connecting, reading the
// whole configuration, writing it with the identifier as marker, the access-code change and
// disconnecting.
#include "standalone/common/StandaloneFrame.h"

#include "foundation/CommonTools.h"
#include "foundation/ConnWizard.h"
#include "foundation/EditorMessages.h"
#include "foundation/Folders.h"
#include "foundation/MAFEditorSteps.h"
#include "foundation/MAFTrans.h"
#include "foundation/Misc.h"
#include "foundation/ModCodecs.h"
#include "foundation/ModConsts.h"
#include "foundation/ProtTools.h"
#include "foundation/tvSelProt.h"
#include "foundation/tvTools.h"
#include "platform/Errors.h"
#include "platform/MessageBox.h"
#include "platform/Win1250.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTimer>

#include <cstring>
#include <vector>

namespace {

// The bound library's description (none without a window).
const RProtLibraryInfoEx* BoundLibrary() {
    if (!TransmitForm) return nullptr;
    // The result points into ProtLibraries itself, so use it at once and do not keep it across a
    // change of that list.
    for (const RProtLibraryInfoEx& lib : ProtLibraries)
        if (lib.Info.ProtocolId == TransmitForm->Protocol.Info.ProtocolId) return &lib;
    return nullptr;
}

// The name of the first row whose value the image encoders refuse.
QString UnencodableRow(const QStringList& List) {
    // Encodes one row at a time into a scratch image, so the row that throws is the culprit. A row
    // X holding abc is reported as "X (abc)"; the result is empty when every row encodes.
    std::vector<uint8_t> image(ImageSize, 0);
    for (const TDataRec& r : DataRecs) {
        try {
            EncodeImage(TDataRecs{r}, List, image.data());
        } catch (const EConvertError&) {
            return r.Name + QStringLiteral(" (") + GetValueStr(List, r.Name, QString()) +
                   QLatin1Char(')');
        }
    }
    return QString();
}

} // namespace

TConnectionParams TStandaloneFrame::FillConnectionParams() const {
    TConnectionParams params;
    // Fields not filled below stay zero.
    std::memset(&params, 0, sizeof params);
    // A missing control or a text that is not a number gives 0. The conversion goes through a
    // double and drops the fraction, so "5000.7" becomes 5000.
    auto whole = [this](const char* Name) {
        auto* edit = qobject_cast<QLineEdit*>(Ctl(QLatin1String(Name)));
        return edit ? static_cast<int32_t>(edit->text().trimmed().toDouble()) : 0;
    };
    // The ports change sides here: the port that is local in the edited configuration is the
    // remote one for this program.
    params.RemotePort = whole("edLocalPort");
    params.LocalPort = whole("edUser1Port");
    auto* key = qobject_cast<QLineEdit*>(Ctl(QStringLiteral("edCipherKey")));
    CipherKeyBytes(key ? key->text() : QString(), params.Key);
    params.Flags |= ConnectionFlags;
    return params;
}

void TStandaloneFrame::GetAvailableProtocols(uint32_t& Ids, uint32_t& Transports) const {
    // Remote connection only for a valid configuration.
    AllowedProtocols(ConfigValid, Ids, Transports);
}

bool TStandaloneFrame::ChooseProtocol(uint16_t Kind, int32_t& ProtocolId) {
    // Remote connection only for a valid configuration.
    ProtocolId = ChooseAllowedProtocol(Kind, ConfigValid).value_or(0);
    // Id 0 stands for no choice, which is also what an empty result was turned into above.
    return ProtocolId != 0;
}

bool TStandaloneFrame::SupervisedLink() const {
    const RProtLibraryInfoEx* lib = BoundLibrary();
    if (!lib) return false;
    if (Hooks.Supervised) return Hooks.Supervised(*lib);
    // A local link is supervised whatever its flags, a network link only with bit 0x02: flags 0x03
    // qualify, 0x01 do not. Other transports are not supervised unless the hook says so.
    return lib->Info.Transport == TRANSPORT_LOCAL ||
           (lib->Info.Transport == TRANSPORT_NETWORK && (lib->Info.Flags & 0x02));
}

bool TStandaloneFrame::Connect(int32_t ProtocolId, bool Show, const QString* GivenCode,
                               const TConnectionParams& Params) {
    TAccessCodeProvider provider;
    if (GivenCode) {
        AccessCode = *GivenCode;
        // The provider reads the member, not the caller's string, so it does not depend on how
        // long GivenCode lives and also gives a code changed later by bbChangeKodDostepuClick.
        provider = [this](QString& Code) { Code = AccessCode; };
    } else {
        provider = [this](QString& Code) { Code = edKodDostepu->text(); };
    }
    const bool ok =
        OpenTransmitForm(static_cast<uint16_t>(ProtocolId), Params, Show, {}, &DeviceConfigID,
                         MemoryMap.ConfigIdLength, MemoryMap.ConfigIdAddress, provider, this);
    // Set before the supervision starts: a tick (in the after-connect step, or in any event
    // processing before the caller has the result) must find the link up, or it stops the
    // timer for good.
    Connected = ok;
    // An unsupervised link leaves the timer stopped; SendAll relies on this when it decides
    // whether to restart it.
    if (ok && SupervisedLink()) {
        UpdateStatusBar();
        Timer->start();
    }
    if (ok && Hooks.AfterConnect) Hooks.AfterConnect();
    UpdateActions();
    return ok;
}

void TStandaloneFrame::Disconnect() {
    // Stopped first, so that no tick runs while the transmission window is being taken down.
    Timer->stop();
    DeviceConfigID.clear();
    FreeTransmitForm();
    UpdateActions();
    ClearStatusBar();
    Connected = false;
}

void TStandaloneFrame::ConnectDirect(uint16_t Kind, bool Show) {
    // The frame takes no input while connecting; the guard below enables it again on every way
    // out, exceptions included.
    setEnabled(false);
    const TEnableAtEnd enable(this);
    int32_t id = 0;
    if (ChooseProtocol(Kind, id)) Connected = Connect(id, Show, nullptr, FillConnectionParams());
    show();
}

void TStandaloneFrame::ConnectWithWizard(bool Remote) {
    TConnectionParams params = FillConnectionParams();
    // A remote connection starts from the factory code, a local one from the code in the editor.
    // The wizard works on this variable, and Connect then gets it as the given code.
    QString code = Remote ? GetValueStr(FactoryValues, QStringLiteral("CACode"), QString())
                          : edKodDostepu->text();
    int32_t id = 0;
    // Leaving here is still free of side effects, as the frame has not been disabled yet.
    if (!RunConnectionWizard(code, id, params, Remote)) return;
    setEnabled(false);
    const TEnableAtEnd enable(this);
    const TBusyCursor busy;
    // Each retry uses the same library, code and parameters. Both No and Cancel end the loop with
    // Connected false.
    for (;;) {
        Connected = Connect(id, true, &code, params);
        if (Connected || AskYesNoCancel(QStringLiteral(
                             "Nawiązanie połączenia nie powiodło się.\rPowtórzyć próbę?")) != idYes)
            break;
    }
    if (Connected) {
        if (TransmitForm && TransmitForm->Transport() == TRANSPORT_NETWORK) {
            if (NetworkWizardStatus) UpdateStatusBar();
            if (Hooks.WizardNetworkStep) {
                Hooks.WizardNetworkStep();
            } else {
                // By default a file is opened through the first callback, and its name is taken
                // over only if OpenConfig succeeds; the caption is refreshed either way. The
                // second callback reads everything from the device.
                RunWizardNetworkStep({DataFolder(), DeviceConfigID, Modified, false,
                                      [this](const QString& File) {
                                          if (OpenConfig(File, 0))
                                              SetFileName(File, QString(), false);
                                          UpdateCaption(true);
                                      },
                                      [this] { GetAllAction(); }});
            }
        }
        // Tested again because the network step may run a hook or a whole reading, after which the
        // window need not exist.
        if (TransmitForm) TransmitForm->FinishSession();
    }
    show();
}

bool TStandaloneFrame::ReadAll() {
    if (!TransmitFormConnected()) return false;
    QStringList list;
    const bool ok = ReadWholeMemory(this, list, [this](bool Read) {
        if (Read)
            edConfigID->setText(FitConfigID(DeviceConfigID, MemoryMap.ConfigIdLength));
        else
            ShowError(
                QStringLiteral("Nie wszystkie dane zostały poprawnie odczytane z centralki."));
    });
    // A failed reading leaves the configuration as it was, unsaved changes included.
    if (ok) {
        // A reading counts as a change of the whole configuration.
        ConfigValid = false;
        // Set before the list is loaded, so the loading already sees where the data came from.
        // SetModified comes last and clears whatever the loading marked as changed.
        ReadFromDevice = true;
        LoadConfigList(&list);
        SetModified(false);
    }
    UpdateActions();
    return ok;
}

bool TStandaloneFrame::GetAllAction() {
    UpdateCaption(false);
    setEnabled(false);
    bool ok = false;
    {
        // The inner block ends the guard before the caption is restored, so the frame is enabled
        // again by then.
        const TEnableAtEnd enable(this);
        ok = ReadAll();
        // Data read from the device no longer belongs to the file that was open, so the name is
        // dropped; after a failed reading it stays.
        if (ok) SetFileName(QString(), QString(), false);
    }
    UpdateCaption(true);
    return ok;
}

bool TStandaloneFrame::WriteConfigID(const QString& Text) {
    if (MemoryMap.ConfigIdLength == 0) return true; // the device keeps no identifier
    return WriteDeviceConfigId(Text, DeviceConfigID);
}

void TStandaloneFrame::acSendAllExecute() {
    if (Hooks.BeforeProgramming && !Hooks.BeforeProgramming()) return;
    // sfDontSave skips only the save; the hook above and the checks in SendAll still apply. A
    // refused save ends the action before anything is sent.
    if (!(StartFlags() & sfDontSave) && !SaveBeforeProgramming()) return;
    show();
    setEnabled(false);
    const TEnableAtEnd enable(this);
    SendAll();
}

bool TStandaloneFrame::SendAll() {
    if (!ValidateActiveEdit() || !TransmitFormConnected()) return false;
    if (!ReadyToSend(ConfigValid)) return false;
    if (Hooks.PreSendCheck && !Hooks.PreSendCheck()) return false;
    // Supervision pauses during the transfer, and its earlier state is kept so that finish
    // restarts it only if it was running and the link is still up.
    const bool supervised = Timer->isActive();
    Timer->stop();
    QStringList list;
    bool ok = false;
    // Must run on every way out after the timer is stopped: success, an encoding error or any
    // other exception. The window is tested because it can disappear while events are processed.
    auto finish = [this, supervised] {
        EndTransferSession(this);
        if (TransmitForm) TransmitForm->hide();
        if (supervised && Connected) Timer->start();
    };
    try {
        BuildConfigList(list, 0);
        // The image is encoded before the device is marked: a value that cannot be encoded
        // stops the send with nothing written.
        QString image;
        // The resulting image is not used further; the encoding is run for its exception, and the
        // sending works from the list.
        ListToImage(list, image);
        TransmitForm->ShowSessionWindow(false, false);
        QCoreApplication::processEvents();
        // The identifier is written through a callback, so SendWholeMemory decides when the device
        // is marked. The last callback lets it notice that the window has gone.
        ok = SendWholeMemory(
            list, [this](const QString& Id) { return WriteConfigID(Id); }, edConfigID->text(),
            [] { return TransmitForm != nullptr; });
    } catch (const EConvertError&) {
        // The session is closed before the message, so the transmission window is already hidden
        // when the user reads it.
        finish();
        ShowError(QStringLiteral("Nieprawidłowa wartość pola ") + UnencodableRow(list) +
                  QStringLiteral(". Dane nie zostały wysłane."));
        return false;
    } catch (...) {
        finish();
        throw;
    }
    finish();
    // The marks survive a failed send, so the entries still count as unsent.
    if (ok && Hooks.ClearPhoneMarks) Hooks.ClearPhoneMarks();
    return ok;
}

void TStandaloneFrame::bbChangeKodDostepuClick() {
    // The editor is the program's main form: it stores the code in the open file.
    ChangeDeviceAccessCode(TransmitFormConnected(), this, [this](const QString& Code) {
        // Both places are updated because Connect's provider reads either the edit or AccessCode,
        // depending on how the link was opened.
        edKodDostepu->setText(Code);
        AccessCode = Code;
    });
}
