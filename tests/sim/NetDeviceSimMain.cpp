// The simulated network device as a program, to try the suite without a device:
//   netdevice-sim [--tcp] [--address 127.0.0.1] [--key 32-hex-digits] [--code XXXX]
// prints the transport, address and port, and runs until interrupted.
#include "MemnetFrame.h"
#include "NetDeviceSim.h"
#include "protocols/common/HexText.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool ParseKey(const std::string& text, sim::NetDeviceSim::Key& key) {
    if (text.size() != 2 * key.size()) return false;
    for (size_t i = 0; i < key.size(); ++i) {
        uint32_t byte = 0;
        if (!ParseHexText(text.substr(2 * i, 2), byte)) return false;
        key[i] = static_cast<uint8_t>(byte);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    sim::NetDeviceSim::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--tcp") {
            options.transport = sim::NetDeviceSim::Transport::Tcp;
        } else if (arg == "--address" && hasValue) {
            options.address = argv[++i];
        } else if (arg == "--code" && hasValue) {
            options.accessCode = argv[++i];
        } else if (arg == "--key" && hasValue) {
            sim::NetDeviceSim::Key key{};
            if (!ParseKey(argv[++i], key)) {
                std::fprintf(stderr, "the key is 32 hex digits\n");
                return 2;
            }
            options.key = key;
        } else {
            std::fprintf(stderr, "usage: %s [--tcp] [--address A] [--key HEX] [--code XXXX]\n",
                         argv[0]);
            return 2;
        }
    }
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    try {
        sim::NetDeviceSim device(options);
        std::printf("%s %s %u\n",
                    options.transport == sim::NetDeviceSim::Transport::Tcp ? "tcp" : "udp",
                    options.address.c_str(), device.Port());
        std::fflush(stdout);
        int signal = 0;
        sigwait(&stop, &signal);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
