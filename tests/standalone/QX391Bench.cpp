// The QX391 editor's whole Get all and Send all at 115200 baud beside the wire time.
#include "StandaloneBench.h"
#include "standalone/qx391/QX391Defs.h"
#include "standalone/qx391/QX391Form.h"

#include "platform/RadioGroup.h"

#include <QLineEdit>

int main(int argc, char** argv) {
    return bench::Run<TFDevice>(argc, argv, TStandaloneModel::QX391, "QX391", InitQX391Defs, {},
                                [](TFDevice& Form) {
                                    // A panel on CLIP/SMS: its inputs and reports need no numbers.
                                    Form.Radio("rgTrybKom")->SetItemIndex(1);
                                    Form.Radio("rgMode")->SetItemIndex(1);
                                    Form.Edit(QStringLiteral("edPIN"))->setText("1234");
                                });
}
