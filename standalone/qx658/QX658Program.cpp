// The QX658 configuration program: the QX652 editor without the mains-supply reports.
#include "foundation/Application.h"
#include "standalone/common/StandaloneMain.h"
#include "standalone/qx652/QX652Form.h"
#include "standalone/qx658/QX658Defs.h"

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    TStandaloneStart start;
    // The application object must exist before its arguments are read; the program's own name is
    // dropped.
    start.Params = QCoreApplication::arguments().mid(1);
    start.InitDefinitions = [] { InitQX658Defs(); };
    start.CreateMainForm = [](const QStringList& Params) {
        // The same form class as the QX652's; the second argument alone makes it a QX658 editor.
        return new TFDevice(Params, QX658Switches());
    };
    return RunStandaloneMainBlock(TStandaloneModel::QX658, start);
}
