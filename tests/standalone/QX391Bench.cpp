// The QX391 editor's whole Get all and Send all at 115200 baud beside the wire time.
#include "StandaloneBench.h"
#include "standalone/qx391/QX391Defs.h"
#include "standalone/qx391/QX391Form.h"

#include <QLineEdit>

int main(int argc, char** argv) {
    return bench::Run<TFDevice>(argc, argv, TStandaloneModel::QX391, "QX391", InitQX391Defs, {},
                                [](TFDevice& Form) { bench::CompleteGprs(Form); });
}
