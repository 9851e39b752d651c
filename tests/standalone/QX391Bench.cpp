// A whole Get all and Send all of the QX391 editor through the real form and Memwire4 against
// the simulated transmitter paced at 115200 baud. Prints each time beside the wire time of the
// bytes that crossed the line, so the program's overhead is a ratio.
#include "StandaloneFixture.h"
#include "foundation/FileDialogs.h"
#include "standalone/qx391/QX391Defs.h"
#include "standalone/qx391/QX391Form.h"
#include "tests/sim/WireTime.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStackedWidget>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr uint32_t kBaud = 115200;

// Length of the device's reply to one request line (with its CR), by the command's rule.
size_t ReplyLength(const std::string& Request) {
    const std::string cmd = Request.substr(0, 2);
    const std::string data = Request.size() > 6 ? Request.substr(6) : std::string();
    if (cmd == "07") return 2 + 8 + 1;
    if (cmd == "0E") return 2 + 56 + 1;
    if (cmd == "0A" || cmd == "09") return 2 + 12 + 1;
    if (cmd == "01" && data.size() >= 6)
        return 2 + 4 + 2 * std::strtoul(data.substr(4, 2).c_str(), nullptr, 16) + 1;
    return 2 + data.size() + 1; // writes echo their data
}

double WireSeconds(const sim::TMemAccessSim& Device) {
    return sim::WireSeconds(Device, ReplyLength, kBaud);
}

void Report(const char* What, double Seconds, double Wire) {
    sim::ReportWireRatio(What, Seconds, Wire);
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    TStandaloneSession session(TStandaloneModel::QX391);
    session.Device.SetAccessCode("D4B8");
    session.Device.SetLineSpeed(kBaud);
    InitQX391Defs();
    const QString file = QString::fromStdString((session.Folder / "bench.CEN").string());
    SetConfigFileDialog([file](const TFileDialogRequest&) { return file; });
    TFDevice form({});
    form.RunCommandLine();
    form.ConnectDirect(TRANSPORT_LOCAL, false);
    if (!form.Connected) {
        std::fprintf(stderr, "no connection to the simulated transmitter\n");
        return 1;
    }
    while (form.PageControl->currentWidget() != form.tsFinish)
        form.bbForwardClick();

    session.Device.ClearRecord();
    QElapsedTimer timer;
    timer.start();
    const bool written = form.SendAll();
    const double writeSeconds = timer.nsecsElapsed() / 1e9;
    const double writeWire = WireSeconds(session.Device);

    session.Device.ClearRecord();
    timer.restart();
    const bool read = form.GetAllAction();
    const double readSeconds = timer.nsecsElapsed() / 1e9;
    const double readWire = WireSeconds(session.Device);

    form.Disconnect();
    SetConfigFileDialog({});
    if (!written || !read) {
        std::fprintf(stderr, "transfer failed\n");
        return 1;
    }
    std::printf("QX391 configuration 0x%04X-0x%04X at %u baud\n", MemoryMap.FirstAddress,
                MemoryMap.LastAddress, kBaud);
    Report("Send all", writeSeconds, writeWire);
    Report("Get all", readSeconds, readWire);
    return 0;
}
