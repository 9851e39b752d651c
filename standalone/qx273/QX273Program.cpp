// The QX273 configuration program.
#include "foundation/Application.h"
#include "standalone/common/StandaloneMain.h"
#include "standalone/qx273/QX273Defs.h"
#include "standalone/qx273/QX273Form.h"

// Passes the shared start-up routine the arguments without the program name and two callbacks,
// which fill the QX273 tables and create the form, and returns its result.
int main(int argc, char** argv) {
    TApplication app(argc, argv);
    TStandaloneStart start;
    start.Params = QCoreApplication::arguments().mid(1);
    start.InitDefinitions = [] { InitQX273Defs(); };
    start.CreateMainForm = [](const QStringList& Params) { return new TFDevice(Params); };
    return RunStandaloneMainBlock(TStandaloneModel::QX273, start);
}
