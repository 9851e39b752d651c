// The host application Tolvern2009: device libraries of interface 6.
#include "foundation/Application.h"
#include "hosts/common/HostMain.h"
#include "hosts/common/HostSettings.h"

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    Hosts::THostMainOptions options;
    options.Variant = &Hosts::Tolvern2009;
    options.Params = QCoreApplication::arguments().mid(1);
    return Hosts::RunHostMain(options);
}
