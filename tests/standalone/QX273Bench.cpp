// The QX273 editor's whole Get all and Send all of map C (firmware "0208") at 115200 baud
// beside the wire time.
#include "StandaloneBench.h"
#include "standalone/qx273/QX273Defs.h"
#include "standalone/qx273/QX273Form.h"

#include <QLineEdit>

int main(int argc, char** argv) {
    const auto device = [](TStandaloneSession& Session) {
        Session.Device.SetVersion(23, "010208");
        // The code of map C; the first map's place holds a description there.
        Session.Device.WriteMemory(0x1156, std::string(4, '\0'));
        Session.Device.SetAccessCodeAddress(0x14DA);
        Session.Device.SetAccessCode("D4B8");
    };
    return bench::Run<TFDevice>(argc, argv, TStandaloneModel::QX273, "QX273", InitQX273Defs, device,
                                [](TFDevice& Form) { bench::CompleteGprs(Form); });
}
