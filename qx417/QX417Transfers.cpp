// Device transfers of the editor: the whole configuration read from the device or sent to it
// with the checks before sending, the configuration identifier in the device, the change of
// the access code.
#include "QX417Defs.h"
#include "QX417Form.h"
#include "QX417Link.h"
#include "QX417Messages.h"
#include "QX417Trans.h"

#include "foundation/MAFEditorSteps.h"
#include "foundation/Misc.h"
#include "foundation/ModCodecs.h"
#include "foundation/ModTools.h"
#include "foundation/tvTools.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

namespace {

constexpr int RestartWaitLocal = 15;   // s, on a serial-transport library
constexpr int RestartWaitNetwork = 90; // s, otherwise

TQX417TransmitForm* Window() {
    // Gives null both when there is no window and when the window is of another class, so each use
    // has to be tested.
    return dynamic_cast<TQX417TransmitForm*>(TransmitForm);
}

// Enables the editor again when the scope ends, also when an error passes through.

QLineEdit* Edit(const TFDevice* Form, const char* Name) {
    // Null when the control is missing or is not a line edit.
    return qobject_cast<QLineEdit*>(Form->Ctl(QLatin1String(Name)));
}

} // namespace

// ---- reading --------------------------------------------------------------------------------

bool TFDevice::ReadAll() {
    if (!IsLinkAlive() || !TransmitForm) return false;
    QStringList list;
    const bool ok = ReadWholeMemory(this, list, [this](bool Read) {
        if (Read) {
            // What the device holds is no edit: the identifier must stay the device's.
            const TUpdateLock lock(this);
            if (auto* id = Edit(this, "edConfigID")) id->setText(DeviceConfigId);
            if (auto* code = Edit(this, "edKodDostepu")) code->setText(GivenAccessCode);
        } else {
            // Waiting events are handled first, so that a reported link loss has taken effect
            // before the link is asked about. The message appears only when the link is down;
            // other failures are not reported here.
            QCoreApplication::processEvents();
            if (!IsLinkAlive())
                ShowError(
                    QStringLiteral("Nie wszystkie dane zostały poprawnie odczytane z centralki."));
        }
    });
    if (ok) {
        TabBar->hide();
        txPanel->clear();
        const int cursor = SetAppCursor(crHourGlass);
        try {
            LoadConfigList(&list);
        } catch (...) {
            // The error travels on to the caller, but the hourglass must not stay and half-loaded
            // values must not count as the user's edits.
            SetAppCursor(cursor);
            SetModified(false);
            throw;
        }
        TabBar->show();
        SetAppCursor(cursor);
    }
    // Filling the controls may have marked the configuration as changed, so the mark is cleared
    // whether or not the reading succeeded.
    SetModified(false);
    return ok;
}

bool TFDevice::ReadAllInteractive() {
    UpdateTitle(false);
    // The user cannot edit during the transfer; the guard below enables the editor at the end of
    // its block, also when ReadAll throws.
    setEnabled(false);
    bool ok = false;
    {
        const TEnableAtEnd enable(this);
        ok = ReadAll();
        if (ok) {
            // The contents now come from the device, so they no longer belong to the file that was
            // open.
            SetCurrentFile(QString());
            SetupTabs();
            UpdateRequiredMarks();
        }
    }
    UpdateTitle(true);
    return ok;
}

// ---- sending --------------------------------------------------------------------------------

bool TFDevice::CheckPartitionsDisarmed() {
    if (TransmitForm) {
        // Brings the arming state up to date if a check is due. The check can close the
        // connection, so the window is looked up again afterwards.
        if (Window()) Window()->CheckLinkNow();
        // An empty field, when the status could not be read, counts as armed.
        const TQX417TransmitForm* window = Window();
        const QString arm1 = window ? window->DeviceStatus[sfArming1] : QString();
        const QString arm2 = window ? window->DeviceStatus[sfArming2] : QString();
        // Just the exact text "0" counts as disarmed. With "0" for the first partition and an
        // empty second field, the second message appears and nothing is sent.
        if (arm1 != QLatin1String("0")) {
            ShowError(QStringLiteral("Partycja 1 uzbrojona. Zapis konfiguracji nie jest możliwy."));
            return false;
        }
        if (arm2 != QLatin1String("0")) {
            ShowError(QStringLiteral("Partycja 2 uzbrojona. Zapis konfiguracji nie jest możliwy"));
            return false;
        }
    }
    // This start flag skips the saving; without it, a failed or refused save also stops the
    // sending.
    if (StartFlags() & sfDontSave) return true;
    return SaveBeforeSend();
}

bool TFDevice::WriteConfigId(const QString& Text) {
    if (!TransmitForm) return false;
    // Supervision pauses so that its polls do not mix with the write, and the lamp stays visible.
    // The former state is remembered, because supervision that was off must stay off.
    const bool supervised = Window() && Window()->StopSupervision(true);
    bool ok = false;
    try {
        ok = WriteDeviceConfigId(Text, DeviceConfigId);
    } catch (...) {
        // Supervision resumes on the error path as well. The window is looked up again because it
        // may have gone during the write.
        if (supervised && Window()) Window()->StartSupervision();
        throw;
    }
    if (supervised && Window()) Window()->StartSupervision();
    return ok;
}

bool TFDevice::SendAll() {
    // A value still being typed is committed first, so that the checks and the list built below
    // include it.
    if (!CommitActiveEdit()) return false;
    if (!IsLinkAlive() || !TransmitForm) return false;
    if (!ReadyToSend(Complete)) return false;
    TransmitForm->ShowSessionWindow(false, false);
    QCoreApplication::processEvents();
    QStringList list;
    bool result = false;
    // From the moment the session window is shown, every way out has to end the transfer session:
    // the early return, the error path and the normal end.
    auto finish = [this] { EndTransferSession(this); };
    try {
        if (!BuildConfigList(list)) {
            finish();
            return false;
        }
        QCoreApplication::processEvents();
        // The image is encoded once before the device is marked, so that a value that
        // cannot be encoded never leaves the device marked as being written.
        QString image;
        ListToImage(list, image);
        // The final identifier is taken from the field before the transfer begins; without the
        // field it is empty.
        const QString finalId =
            Edit(this, "edConfigID") ? Edit(this, "edConfigID")->text() : QString();
        // WriteConfigId is passed as the way to write identifiers, so those writes also pause
        // supervision; the last function lets the transfer ask whether the link is still alive.
        result = SendWholeMemory(
            list, [this](const QString& Id) { return WriteConfigId(Id); }, finalId,
            [] { return IsLinkAlive(); });
        QCoreApplication::processEvents();
        if (result) {
            ClearChangeMarks();
            ConfirmRestart();
            // With this flag the device restarts only after the connection ends, so there is
            // nothing to wait for and the user chooses when to disconnect. Without it the restart
            // is awaited here.
            if (TransmitForm && (TransmitForm->Connection.Flags & 0x01)) {
                const int answer = RunMessageBox(
                    {TMsgKind::Warning, sCaptionWarning,
                     QStringLiteral("Do pełnej aktywacji nowych ustawień konieczny jest restart "
                                    "urządzenia.\rRestart będzie wykonany po zakończeniu "
                                    "bieżącego połączenia.\r\rCzy chcesz rozłączyć połączenie w "
                                    "już teraz?"),
                     TMsgButtons::YesNo});
                if (answer == idYes)
                    Disconnect();
                else
                    ShowInfo(QStringLiteral("Restart urządzenia będzie wykonany po zakończeniu "
                                            "bieżącego połączenia."));
            } else if (Window()) {
                // If the device stays silent past the limit the connection is closed, yet the
                // result remains true: the configuration itself was sent.
                const int seconds = Window()->Transport() == TRANSPORT_LOCAL ? RestartWaitLocal
                                                                             : RestartWaitNetwork;
                if (!Window()->WaitRestart(seconds)) {
                    ShowError(QStringLiteral("Urządzenie nie wznowiło komunikacji po restarcie. "
                                             "Połączenie zostanie zamknięte."));
                    Disconnect();
                }
            }
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return result;
}

void TFDevice::InstallTransfers() {
    // The window is looked up when the hook is called, not now, so the hook works with any later
    // window and gives false without one.
    Hooks.RestartDevice = [] { return Window() && Window()->RestartDevice(); };
    if (auto* change = qobject_cast<QPushButton*>(Ctl(QStringLiteral("bbChangeKodDostepu"))))
        connect(change, &QPushButton::clicked, this, [this] { bbChangeKodDostepuClick(); });
}

// ---- access code ----------------------------------------------------------------------------

void TFDevice::bbChangeKodDostepuClick() {
    // The cast gives both branches of the choice one pointer type; the editor itself serves when
    // FDevice is null.
    ChangeDeviceAccessCode(IsConnected(), FDevice ? static_cast<QObject*>(FDevice) : this,
                           [this](const QString& Code) {
                               if (auto* edit = Edit(this, "edKodDostepu")) edit->setText(Code);
                               // Kept equal to the field, because ReadAll fills the field from
                               // this value after a whole read.
                               GivenAccessCode = Code;
                           });
}
