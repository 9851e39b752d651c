#pragma once
// The start of both hosts: installer mode, or the splash, the gates (the agreement in
// Tolvern2009 only, the two library scans, the password), the main window and the message
// loop.
#include <QString>
#include <QStringList>

#include <functional>

namespace Hosts {

struct THostVariant;
class T_MainForm;

struct THostMainOptions {
    const THostVariant* Variant = nullptr;
    QStringList Params;                     // the command line without the program name
    QString HostFolder;                     // empty: the folder of the running program
    std::function<void(T_MainForm*)> Shown; // runs once the main window is shown
};

// Installer mode's window, TInstallForm over the running program. Installs Hook (empty: that
// window) and returns the previous one.
using TInstallHook = std::function<void()>;
TInstallHook SetInstallHook(TInstallHook Hook);

// Runs the host in the existing application object and returns the exit code: 0, also when a
// gate refuses (each gate has said why).
int RunHostMain(const THostMainOptions& Options);

} // namespace Hosts
