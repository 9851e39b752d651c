// Runs a simulated panel, AT device or byte-by-byte device until interrupted, so that the
// suite can be tried without one: SerialSim panel|at|byte [FOLDER [N]] prints the line's
// name and links FOLDER/COM<N> (default COM1) to it.
#include "AtSim.h"
#include "ByteSim.h"
#include "PanelSim.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
    g_stop = 1;
}

std::unique_ptr<sim::TPtyDevice> MakeDevice(const char* Kind) {
    if (std::strcmp(Kind, "panel") == 0) return std::make_unique<sim::TPanelSim>();
    if (std::strcmp(Kind, "at") == 0) return std::make_unique<sim::TAtSim>();
    if (std::strcmp(Kind, "byte") == 0) return std::make_unique<sim::TByteSim>();
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    try {
        auto device = argc > 1 ? MakeDevice(argv[1]) : nullptr;
        if (!device) {
            std::fprintf(stderr, "SerialSim panel|at|byte [FOLDER [N]]\n");
            return 2;
        }
        std::printf("%s\n", device->SlavePath().c_str());
        if (argc > 2) {
            const int number = argc > 3 ? std::atoi(argv[3]) : 1;
            std::printf("%s\n", device->LinkAs(argv[2], number).c_str());
        }
        std::fflush(stdout);
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        while (!g_stop)
            device->Poll(200);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "SerialSim: %s\n", e.what());
        return 1;
    }
}
