// Runs a simulated memory-access transmitter until interrupted, so that the suite can be
// tried without a device: MemSim [--profile MODEL] [FOLDER [N]] links FOLDER/COM<N> (default
// COM1) to it; MODEL is QX417 (the default), QX391, QX652, QX658 or QX273.
#include "MemAccessSim.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
    g_stop = 1;
}
} // namespace

int main(int argc, char** argv) {
    try {
        sim::TMemAccessSim device;
        if (argc > 2 && std::string(argv[1]) == "--profile") {
            const sim::TMemSimProfile* profile = sim::MemSimProfile(argv[2]);
            if (!profile) {
                std::fprintf(stderr, "MemSim: unknown model %s\n", argv[2]);
                return 2;
            }
            device.ApplyProfile(*profile);
            argc -= 2;
            argv += 2;
        }
        std::printf("%s\n", device.SlavePath().c_str());
        if (argc > 1) {
            const int number = argc > 2 ? std::atoi(argv[2]) : 1;
            std::printf("%s\n", device.LinkAs(argv[1], number).c_str());
        }
        std::fflush(stdout);
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        while (!g_stop)
            device.Poll(200);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "MemSim: %s\n", e.what());
        return 1;
    }
}
