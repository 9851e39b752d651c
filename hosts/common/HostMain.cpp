/*
 * Carries a host program from its parameters to the end of its main window. The variant is set up
 * first and the command line parsed next, because the later steps read both. An installation start
 * shows only the installation window; otherwise a main block is filled with the title, the gates
 * and the form factory and then run.
 */
#include "hosts/common/HostMain.h"

#include "foundation/ConfigFiles.h"
#include "foundation/FoundationOptions.h"
#include "foundation/MainBlock.h"
#include "foundation/tvTools.h"
#include "hosts/common/HostScans.h"
#include "hosts/common/HostSettings.h"
#include "hosts/common/TvMain.h"
#include "hosts/common/install.h"

namespace Hosts {

namespace {

// Empty means the built-in installation window.
TInstallHook g_installHook;

void DefaultInstallWindow() {
    TInstallForm form;
    form.exec();
}

} // namespace

TInstallHook SetInstallHook(TInstallHook Hook) {
    // The previous hook is returned so that a caller can put it back; setting an empty one brings
    // back DefaultInstallWindow.
    TInstallHook previous = std::move(g_installHook);
    g_installHook = std::move(Hook);
    return previous;
}

int RunHostMain(const THostMainOptions& Options) {
    SetTerminating(false);
    InitHost(*Options.Variant, Options.HostFolder);
    ParseCommandLine(Options.Params);
    FoundationOptions.CursorScreenOnly = true;
    SetCurrentDevice(-1);

    // The installation code never changes here (a stamp nothing reads back).
    if (InstallCode == 0 && (CmdLineFlags() & clInstal) != 0) {
        if (g_installHook)
            g_installHook();
        else
            DefaultInstallWindow();
        // An installation start ends here: no libraries are scanned, no password is asked and no
        // main window is created.
        return 0;
    }

    TMainBlock block;
    block.Title = HostTitle();
    block.Gates = [] {
        // Evaluated from left to right, and the first false skips the rest: a declined agreement
        // means no scan, and the login is asked only after both scans succeeded.
        return (!Host().AskAgreement || AskLicenceAgreement()) && ScanDevLibraries() &&
               ScanProtLibraries() && CheckLoginAtStart();
    };
    // Options is captured by reference and has to live until RunProgramMainBlock returns.
    block.CreateMainForm = [&Options] { return new T_MainForm(Options.Params); };
    if (Options.Shown)
        block.Shown = [&Options](QWidget* Form) { Options.Shown(static_cast<T_MainForm*>(Form)); };
    return RunProgramMainBlock(block);
}

} // namespace Hosts
