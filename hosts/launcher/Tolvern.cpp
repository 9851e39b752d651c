// The launcher Tolvern.
#include "Launcher.h"

#include "foundation/Application.h"

// The application object must exist before RunLauncher creates any widget.
int main(int argc, char** argv) {
    TApplication app(argc, argv);
    return RunLauncher(TLauncherOptions{});
}
