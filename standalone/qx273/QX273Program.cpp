// The QX273 configuration program.
#include "foundation/Application.h"
#include "standalone/common/StandaloneMain.h"

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    TStandaloneStart start;
    start.Params = QCoreApplication::arguments().mid(1);
    return RunStandaloneMainBlock(TStandaloneModel::QX273, start);
}
