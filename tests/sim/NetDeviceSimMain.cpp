// The simulated network device as a program, fresh from the factory, to try the suite without
// a device: netdevice-sim [--profile NAME] [--tcp] [--address 127.0.0.1] [--key 32-hex-digits]
// [--code XXXX] prints in one line what it is and where it listens, and runs until Ctrl+C or
// SIGTERM.
#include "MemnetFrame.h"
#include "NetDeviceSim.h"
#include "SimProfiles.h"
#include "protocols/common/HexText.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Takes two hex digits for each key byte, so "0A1F..." gives key[0] = 0x0A and key[1] = 0x1F. The
// length test comes first and keeps every substr inside the text. On false the key may be partly
// filled; main then exits without using it.
bool ParseKey(const std::string& text, sim::NetDeviceSim::Key& key) {
    if (text.size() != 2 * key.size()) return false;
    for (size_t i = 0; i < key.size(); ++i) {
        uint32_t byte = 0;
        if (!ParseHexText(text.substr(2 * i, 2), byte)) return false;
        key[i] = static_cast<uint8_t>(byte);
    }
    return true;
}

void PrintHelp() {
    std::printf("Usage: netdevice-sim [OPTION...]\n"
                "A simulated network transmitter on loopback, as it leaves the factory.\n\n"
                "  --profile NAME  the device of this program: %s (default %s)\n"
                "  --tcp           listen on TCP (default UDP)\n"
                "  --address A     the loopback address to listen on (default 127.0.0.1)\n"
                "  --key HEX       encipher with this key (32 hex digits)\n"
                "  --code XXXX     another access code than the factory one (4 characters)\n"
                "  --help          this text\n\n"
                "Stop it with Ctrl+C or SIGTERM.\n",
                sim::SimProfileNames().c_str(), sim::SimProfiles().front().Name);
}

} // namespace

int main(int argc, char** argv) {
    sim::NetDeviceSim::Options options;
    // The first profile stands until --profile picks another, which is also the default the help
    // text names.
    const sim::TSimProfile* profile = &sim::SimProfiles().front();
    std::string code;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but stands last fails its own test and falls through to the
        // "no option" message below.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help") {
            PrintHelp();
            return 0;
        } else if (arg == "--profile" && hasValue) {
            profile = sim::FindSimProfile(argv[++i]);
            if (!profile) {
                std::fprintf(stderr, "netdevice-sim: no profile %s\n", argv[i]);
                return 2;
            }
        } else if (arg == "--tcp") {
            options.transport = sim::NetDeviceSim::Transport::Tcp;
        } else if (arg == "--address" && hasValue) {
            options.address = argv[++i];
        } else if (arg == "--code" && hasValue) {
            code = argv[++i];
            // Since an empty code is refused here, an empty string further down can only mean that
            // --code was not given.
            if (code.size() != 4) {
                std::fprintf(stderr, "netdevice-sim: the access code is 4 characters\n");
                return 2;
            }
        } else if (arg == "--key" && hasValue) {
            sim::NetDeviceSim::Key key{};
            if (!ParseKey(argv[++i], key)) {
                std::fprintf(stderr, "the key is 32 hex digits\n");
                return 2;
            }
            // The key is handed over only after it was read whole; without --key the options keep
            // their own default.
            options.key = key;
        } else {
            std::fprintf(stderr, "netdevice-sim: no option %s (netdevice-sim --help lists them)\n",
                         arg.c_str());
            return 2;
        }
    }
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGHUP);
    // The signals are blocked before the device is made, because a new thread inherits the mask of
    // its creator. Otherwise a signal could end the process by its default action instead of
    // waiting for sigwait.
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    try {
        sim::TFactoryDevice factory = profile->Make();
        // Done before the code and memory are copied out below, so that both carry the new code.
        if (!code.empty()) factory.ReplaceAccessCode(code);
        options.deviceType = factory.DevType;
        options.version = factory.Version;
        options.accessCode = factory.AccessCode;
        sim::NetDeviceSim device(options);
        device.SetMemory(0, std::vector<uint8_t>(factory.Memory.begin(), factory.Memory.end()));
        std::printf("netdevice-sim: %s device (%s) on %s %s port %u; stop it with Ctrl+C\n",
                    profile->Name, code.empty() ? "factory access code" : "access code from --code",
                    options.transport == sim::NetDeviceSim::Transport::Tcp ? "tcp" : "udp",
                    options.address.c_str(), device.Port());
        // A stdout that is a pipe or a file is buffered in full, and a script waiting for this
        // line would not see it while sigwait blocks.
        std::fflush(stdout);
        int signal = 0;
        // Sleeps until one of the three signals comes; leaving the block then destroys the device.
        // Exit status is 0 after a signal, 1 after an exception and 2 for wrong arguments.
        sigwait(&stop, &signal);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
