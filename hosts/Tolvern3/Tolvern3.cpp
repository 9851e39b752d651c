// The host application Tolvern3: device libraries of interface 4.
#include "foundation/Application.h"
#include "hosts/common/HostMain.h"
#include "hosts/common/HostSettings.h"

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    Hosts::THostMainOptions options;
    options.Variant = &Hosts::Tolvern3;
    options.Params = QCoreApplication::arguments().mid(1);
    return Hosts::RunHostMain(options);
}
