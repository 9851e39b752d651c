// The QX2950k library's costs through DevLibHost (offscreen): DL_CreateLibForm with the default
// load, and a whole send against the simulated panel beside the wire time of its bytes at the
// panel protocol's 9600 baud. Each is run several times; the medians are printed.
// Run: QX2950kBench [runs].
#include "PanelSim.h"
#include "devices/QX2950k/QX2950kDefs.h"
#include "tests/support/DevLibHostFixture.h"
#include "tests/support/TestPaths.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

constexpr int Baud = 9600;

double Median(std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    return Values.empty() ? 0 : Values[Values.size() / 2];
}

// The bytes of the requests and of their replies (length, code, answer, sum).
size_t WireBytes(const sim::TPanelSim& Sim) {
    size_t bytes = 0;
    for (const std::string& r : Sim.Requests()) {
        bytes += r.size() + 3;
        if (r.size() < 6) continue;
        for (const PTolv::TCommOpRec& op : QX2950kDefs::CommOps)
            if (op.Command == static_cast<uint8_t>(r[5])) {
                bytes += op.DataLen;
                break;
            }
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    testsupport::TempDir app;
    std::filesystem::create_directory_symlink(testsupport::DistDir() / "Program" / "Protocols",
                                              app / "Protocols");
    std::ofstream(app / "TOLVERN.INI", std::ios::binary) << "[Port]\r\nPort=1\r\n";
    sim::TPanelSim panel;
    panel.SetVersion(0x0D, 1, 2, 3);
    panel.SetOperations(QX2950kDefs::CommOps.data(), QX2950kDefs::CommOps.size());
    panel.LinkAs(app.path(), 1);
    panel.Start();

    std::vector<double> create, send, wire;
    for (int i = 0; i < runs; ++i) {
        testsupport::TDevLibHost host(testsupport::DeviceLibrary("QX2950k"), app.path());
        host.Value("Load");
        host.Ok("SetProtocolHandler");
        QElapsedTimer timer;
        timer.start();
        host.Ok("CreateLibForm");
        host.Ok("LoadConfig -");
        create.push_back(timer.nsecsElapsed() / 1e9);
        host.Ok("Modal Click rbAll;Click OK");
        panel.ClearRecord();
        timer.restart();
        host.Value("SendAll");
        send.push_back(timer.nsecsElapsed() / 1e9);
        wire.push_back(static_cast<double>(WireBytes(panel)) * 10.0 / Baud);
    }
    std::printf("%-28s %8.3f s\n", "CreateLibForm + defaults", Median(create));
    const double s = Median(send), w = Median(wire);
    std::printf("%-28s %8.3f s   wire %8.3f s   ratio %5.2f\n", "whole send", s, w,
                w > 0 ? s / w : 0.0);
    return 0;
}
