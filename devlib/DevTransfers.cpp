// The read and send flows of DL_GetAll and DL_SendAll: the data-set chooser, the mask remembered
// under [<display name>] Set, the automatic transmission window and the list it moves.
#include "Childwin.h"
#include "DevDefs.h"
#include "DevExports.h"
#include "DevLibrary.h"
#include "TransmitWindow.h"
#include "fTrSet2.h"
#include "foundation/Folders.h"
#include "foundation/Misc.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"

#include <QCoreApplication>
#include <QDialog>
#include <QScopedValueRollback>
#include <QThread>

#include <memory>

namespace DevLib {

namespace {

bool Running = false;

const QString SetKey = QStringLiteral("Set");

void StoreMask(uint16_t Mask) {
    SettingsFile().WriteInteger(DeviceDisplayName(), SetKey, Mask);
}

// Shown application-modal, so that the user cannot edit under the transfer.
void ShowWindow(TTransmitWindow& Window) {
    QDialog* dialog = Window.Dialog();
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    QCoreApplication::processEvents();
}

std::unique_ptr<TTransmitWindow> CreateWindow() {
    return std::unique_ptr<TTransmitWindow>(DeviceDefinitions().CreateTransmitWindow());
}

// Prepared for an automatic transfer and shown.
void PrepareWindow(TTransmitWindow& Window, uint16_t ProtocolId) {
    HandConnectionParams(Window);
    Window.SetManualMode(false, ProtocolId);
    ShowWindow(Window);
}

// Lets the user read the window's last lines, then frees it.
void CloseWindow(std::unique_ptr<TTransmitWindow>& Window) {
    QCoreApplication::processEvents();
    if (const int ms = TransferPauseMs(); ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
    Window.reset();
    QCoreApplication::processEvents();
}

} // namespace

bool TransferRunning() {
    return Running;
}

bool GetAll(uint16_t ProtocolId) {
    if (Running) return false;
    const QScopedValueRollback running(Running, true);
    auto mask = static_cast<uint16_t>(SettingsFile().ReadInteger(DeviceDisplayName(), SetKey, 0));
    uint16_t flags = tsReading;
    if (!ChooseTransmissionSets(sReadSetCaption, mask, flags, QString()) || mask == 0) return false;
    StoreMask(mask);

    std::unique_ptr<TTransmitWindow> window = CreateWindow();
    QStringList list;
    bool ok = false;
    std::exception_ptr error;
    try {
        PrepareWindow(*window, ProtocolId);
        ok = window->ReadConfig(list, mask);
        if (!ok)
            ShowError(QString::fromUtf8("Nie wszystkie dane zostały poprawnie odczytane z "
                                        "centralki."));
        window->Dialog()->show();
    } catch (...) {
        error = std::current_exception();
    }
    CloseWindow(window);
    // The messages that ran may have closed the form.
    try {
        if (TMDIChild* form = LibForm(); ok && form) {
            if (mask == tsAllSets)
                form->LoadConfig(&list, 0);
            else
                form->UpdateConfig(&list);
        }
    } catch (...) {
        if (!error) error = std::current_exception();
    }
    if (TMDIChild* form = LibForm()) form->SetDataChanged(true);
    if (error) std::rethrow_exception(error);
    return ok;
}

bool SendAll(uint16_t ProtocolId) {
    if (Running) return false;
    TMDIChild* form = LibForm();
    if (!form || !form->ValidateActiveEdit()) return false;
    const QScopedValueRollback running(Running, true);
    uint16_t mask = 0;
    uint16_t flags = tsSending;
    if (!ChooseTransmissionSets(sWriteSetCaption, mask, flags, form->GetChangedPacketsText()) ||
        mask == 0)
        return false;
    StoreMask(mask);

    // A configuration that could not be taken from the form is not sent.
    QStringList list;
    form = LibForm();
    if (!form || !form->SaveConfig(list, 0)) return false;
    std::unique_ptr<TTransmitWindow> window = CreateWindow();
    bool ok = false;
    std::exception_ptr error;
    try {
        PrepareWindow(*window, ProtocolId);
        const bool changedOnly = !(flags & tsWhole);
        while (!(ok = window->SendConfig(list, changedOnly)) &&
               AskYesNoCancel(QString::fromUtf8("Nie wszystkie dane zostały poprawnie przesłane "
                                                "do centralki.\rPowtórzyć transmisję?")) == idYes) {
        }
        if (ok) ClearChangedPackets();
    } catch (...) {
        error = std::current_exception();
    }
    CloseWindow(window);
    if (error) std::rethrow_exception(error);
    return ok;
}

} // namespace DevLib
