// A whole write and a whole read of the QX417 configuration through the real window and
// Memwire5 against the simulated transmitter paced at 115200 baud. Prints each time beside
// the wire time of the bytes that crossed the line, so the program's overhead is a ratio.
#include "TransmitFixture.h"
#include "qx417/QX417Defs.h"
#include "tests/sim/WireTime.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr uint32_t kBaud = 115200;

// Length of the device's reply to one request line (with its CR), by the command's rule.
size_t ReplyLength(const std::string& Request) {
    const std::string cmd = Request.substr(0, 2);
    const std::string data = Request.size() > 6 ? Request.substr(6) : std::string();
    if (cmd == "07") return 2 + 8 + 1;
    if (cmd == "0E") return 2 + 159 + 1;
    if (cmd == "01") return 2 + 4 + 2 * std::strtoul(data.substr(4).c_str(), nullptr, 16) + 1;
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
    TTransmitSession session(kBaud);
    if (!session.Connect()) {
        std::fprintf(stderr, "no connection to the simulated transmitter\n");
        return 1;
    }
    TQX417TransmitForm* window = session.Window();
    const QStringList configuration = QX417DefaultConfigText().split(u'\r');

    session.Device.ClearRecord();
    QElapsedTimer timer;
    timer.start();
    int first = MemoryMap.FirstAddress;
    const bool written = window->WriteMemory(configuration, 0, false, MemoryMap.LastAddress, first);
    const double writeSeconds = timer.nsecsElapsed() / 1e9;
    const double writeWire = WireSeconds(session.Device);

    session.Device.ClearRecord();
    timer.restart();
    QStringList list;
    const bool read = window->ReadMemory(list, MemoryMap.FirstAddress, MemoryMap.LastAddress);
    const double readSeconds = timer.nsecsElapsed() / 1e9;
    const double readWire = WireSeconds(session.Device);

    if (!written || !read) {
        std::fprintf(stderr, "transfer failed\n");
        return 1;
    }
    std::printf("QX417 configuration 0x%04X-0x%04X at %u baud\n", MemoryMap.FirstAddress,
                MemoryMap.LastAddress, kBaud);
    Report("whole write", writeSeconds, writeWire);
    Report("whole read", readSeconds, readWire);
    return 0;
}
