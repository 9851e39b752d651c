// The QX417 configuration program.
#include "QX417Main.h"
#include "foundation/Application.h"

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    TMainBlockOptions options;
    // mid(1) drops the program's own name; arguments() needs the application object created first.
    options.Params = QCoreApplication::arguments().mid(1);
    return RunMainBlock(options);
}
