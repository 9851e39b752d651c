// A simulated panel, AT device or byte-by-byte device, so that the suite can be tried without
// one: SerialSim panel|at|byte [FOLDER [N]] links FOLDER/COM<N> (N = 1 when not given) to it
// until Ctrl+C or SIGTERM.
#include "AtSim.h"
#include "ByteSim.h"
#include "PanelSim.h"
#include "SimProgram.h"
#ifdef SERIALSIM_PANEL_MODEL
#include "devices/QX2950k/QX2950kDefs.h"
#endif

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace {

// Make is a plain function pointer, which the lambdas below convert to because they capture
// nothing.
struct TKind {
    const char* Name;
    const char* What;
    std::unique_ptr<sim::TPtyDevice> (*Make)();
};
const TKind kKinds[] = {
    {"panel", "an alarm panel of the panel protocol",
     [] {
         // Without the operation table set below, the panel answers the identification, and other
         // commands get the unknown-command code 0x05.
         auto panel = std::make_unique<sim::TPanelSim>();
#ifdef SERIALSIM_PANEL_MODEL
         // The QX2950 panel's operations.
         panel->SetOperations(QX2950kDefs::CommOps.data(), QX2950kDefs::CommOps.size());
#endif
         return std::unique_ptr<sim::TPtyDevice>(std::move(panel));
     }},
    {"at", "a GSM transmitter of AT commands",
     [] { return std::unique_ptr<sim::TPtyDevice>(new sim::TAtSim); }},
    {"byte", "a device of the byte-by-byte protocol",
     [] { return std::unique_ptr<sim::TPtyDevice>(new sim::TByteSim); }},
};

void PrintHelp() {
    std::printf("Usage: SerialSim KIND [FOLDER [N]]\n"
                "A simulated serial device on a pseudo-terminal. FOLDER is the folder of the\n"
                "program's settings file: FOLDER/COM<N> (N = 1 when not given) becomes a link to\n"
                "the simulator's line until it stops. A name that is taken is left alone.\n\n");
    for (const TKind& k : kKinds)
        std::printf("  %-6s %s\n", k.Name, k.What);
    std::printf("\nStop it with Ctrl+C or SIGTERM; the link goes with it.\n");
}

// Returns the exit status, so main can print the message and leave in one statement.
int Usage(const std::string& Message) {
    std::fprintf(stderr, "SerialSim: %s (SerialSim --help lists the kinds)\n", Message.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
        PrintHelp();
        return 0;
    }
    const TKind* kind = nullptr;
    for (const TKind& k : kKinds)
        if (argc > 1 && std::strcmp(argv[1], k.Name) == 0) kind = &k;
    if (!kind) return Usage("give the kind of device: panel, at or byte");
    sim::TLinkPlace place;
    std::string error;
    // Without a folder no link is made, and the device is reached by its own line.
    const bool linked = argc > 2;
    // Passes on what follows the kind: for "SerialSim at box 3" these are the two arguments "box"
    // and "3".
    if (linked && !sim::ParseLinkPlace(argc - 2, argv + 2, place, error)) return Usage(error);
    try {
        // Destruction runs in reverse order: first the link, then the device it refers to, and the
        // stop signals last. Keep the declarations in this order.
        const sim::TStopSignals stop;
        auto device = kind->Make();
        std::unique_ptr<sim::TComLink> link;
        // An exception from here ends in the handler below with status 1, and the device is
        // already destroyed by then.
        if (linked) link = std::make_unique<sim::TComLink>(*device, place.Folder, place.Number);
        const std::string what = std::string("SerialSim: ") + kind->What;
        std::printf("%s\n", sim::ServingLine(what, *device, link.get()).c_str());
        // Written out at once, since a buffered line would stay unseen by a waiting script while
        // the program serves.
        std::fflush(stdout);
        sim::ServeUntilStopped(*device, stop);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "SerialSim: %s\n", e.what());
        return 1;
    }
}
