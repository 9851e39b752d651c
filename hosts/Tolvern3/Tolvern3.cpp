// The host application Tolvern3: device libraries of interface 4.
#include "foundation/Application.h"
#include "hosts/Tolvern3/tvtemplate.h"
#include "hosts/common/HostMain.h"
#include "hosts/common/HostSettings.h"
#include "hosts/common/TvMain.h"

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    // The hook is set before RunHostMain, because that call runs the whole program and the
    // templates item has to find its window while the main form is in use.
    Hosts::SetTemplatesItemHook(Hosts::ShowTemplatesWindow);
    Hosts::THostMainOptions options;
    options.Variant = &Hosts::Tolvern3;
    options.Params = QCoreApplication::arguments().mid(1);
    return Hosts::RunHostMain(options);
}
