#pragma once
// The launcher's start-up: the shared units with their folders, the agreement, the scan of
// the protocol libraries and the wizard window.
#include "qvMain.h"

#include <QString>

#include <functional>

struct TLauncherOptions {
    QString RootFolder; // the launcher's folder; empty: the folder of the running program
    TLauncherWaits Waits = DefaultLauncherWaits();
    std::function<void(TForm1*)> Shown; // runs once the window is shown
};

// Runs the launcher in the existing application object until its window closes. 0 also
// when the agreement is refused; 1 when no protocol library was found.
int RunLauncher(const TLauncherOptions& Options);
