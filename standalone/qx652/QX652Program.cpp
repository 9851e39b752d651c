// The QX652 configuration program.
#include "foundation/Application.h"
#include "standalone/common/StandaloneMain.h"
#include "standalone/qx652/QX652Defs.h"
#include "standalone/qx652/QX652Form.h"

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    TStandaloneStart start;
    // Read after app exists, since arguments() needs the application object; mid(1) drops the
    // program's own name and leaves switches such as "/SUN" for the form.
    start.Params = QCoreApplication::arguments().mid(1);
    start.InitDefinitions = [] { InitQX652Defs(); };
    start.CreateMainForm = [](const QStringList& Params) { return new TFDevice(Params); };
    return RunStandaloneMainBlock(TStandaloneModel::QX652, start);
}
