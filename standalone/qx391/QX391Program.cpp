// The QX391 configuration program.
#include "foundation/Application.h"
#include "standalone/common/StandaloneMain.h"
#include "standalone/qx391/QX391Defs.h"
#include "standalone/qx391/QX391Form.h"

// Starts the program: app comes first because QCoreApplication::arguments() needs it, mid(1) drops
// the program name, and RunStandaloneMainBlock gets the table setup and form factory as callbacks.
int main(int argc, char** argv) {
    TApplication app(argc, argv);
    TStandaloneStart start;
    start.Params = QCoreApplication::arguments().mid(1);
    start.InitDefinitions = [] { InitQX391Defs(); };
    start.CreateMainForm = [](const QStringList& Params) { return new TFDevice(Params); };
    return RunStandaloneMainBlock(TStandaloneModel::QX391, start);
}
