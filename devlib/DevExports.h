#pragma once
// What the DL_ exports do, once for every device library (the extern "C" exports of
// devlib/exports/ are thin wrappers compiled into each module). An operation that needs the
// editor form and finds none does nothing and returns false, 0 or, for ValidateConfig, true.
#include "foundation/LibIface.h"
#include "foundation/Misc.h"
#include "platform/Errors.h"

#include <exception>

class TTransmitWindow;

namespace DevLib {

// Editors with network settings hand the window the connection record from the form.
void HandConnectionParams(TTransmitWindow& Window);

// Runs the library start once; the library end follows when the module is unloaded.
void EnsureStarted();

TLibraryIdInfo GetTolvLibraryInfo() noexcept;
TDevLibraryInfo GetDevLibraryInfo() noexcept;
// BuildDeviceTables, then the editor in a frameless maximised sub-window of Screen. Keeps an
// existing form; no form without a screen.
void CreateLibForm(QApplication* App, QMdiArea* Screen);
void DestroyLibForm();
void ShowForm();
void HideForm();
void LoadConfig(const QStringList* List, int32_t Mode);
void UpdateConfig(const QStringList* List);
bool SaveConfig(QStringList* List, int32_t Mode);
void SetDataChanged(bool Value);
bool GetDataChanged();
void PrintConfig();
// Clears List, then the six actions in their order.
void GetActionList(QList<TDevAction>* List);
// 1: the changed-packets list, 2 (interface 6: -4): print, both with a form; 3: the tools
// window, also without a form; any other id: nothing.
void ExecuteAction(int32_t Id);
// The read and send flows through the data-set chooser and an automatic transmission window
// (ProtocolId: interface 6; 0 lets the window choose). While one runs, the host's DestroyLibForm,
// LoadConfig, UpdateConfig, SaveConfig, GetAll and SendAll do nothing (DevTransfers.cpp).
bool GetAll(uint16_t ProtocolId);
bool SendAll(uint16_t ProtocolId);
bool TransferRunning();
bool ValidateConfig();
void SetFlags(int32_t Flags);
int32_t GetFlags();

// The body of an export: no exception leaves it. An error shows the library's error box (the
// silent abort shows nothing); the result is then Failure.
template <typename R, typename F> R Guarded(R Failure, F&& Body) noexcept {
    try {
        EnsureStarted();
        return Body();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        try {
            ShowError(QString::fromUtf8(e.what()));
        } catch (...) {
        }
    } catch (...) {
    }
    return Failure;
}

template <typename F> void Guarded(F&& Body) noexcept {
    Guarded(0, [&] {
        Body();
        return 0;
    });
}

} // namespace DevLib
