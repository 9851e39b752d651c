// A simulated memory-access transmitter fresh from the factory, so that the suite can be
// tried without a device: MemSim [OPTION...] [FOLDER [N]] links FOLDER/COM<N> (N = 1 when not
// given) to it until Ctrl+C or SIGTERM. MemSim --help lists the options.
#include "MemAccessSim.h"
#include "SimProfiles.h"
#include "SimProgram.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

struct TFaultName {
    const char* Name;
    sim::TSimFault Fault;
};
// HoldBack has no row: its replies wait for ReleaseHeld(), which main never calls. The help text
// and --fault both read this table, so a new row appears in both.
const TFaultName kFaults[] = {
    {"silence", sim::TSimFault::Silence},      {"wrong-response", sim::TSimFault::WrongResponse},
    {"wrong-code", sim::TSimFault::WrongCode}, {"out-of-range", sim::TSimFault::OutOfRange},
    {"no-cr", sim::TSimFault::NoCR},           {"lower-case", sim::TSimFault::LowerCase},
};

std::string FaultNames() {
    std::string names;
    for (const TFaultName& f : kFaults)
        names += (names.empty() ? "" : ", ") + std::string(f.Name);
    return names;
}

// The placeholders are filled in order: the profile names, the default profile, the fault names.
// The strings behind c_str() are temporaries that live until printf returns.
void PrintHelp() {
    std::printf(
        "Usage: MemSim [OPTION...] [FOLDER [N]]\n"
        "A simulated memory-access transmitter on a pseudo-terminal, as it leaves the factory.\n"
        "FOLDER is the folder of the program's settings file (build/dist/Program for the\n"
        "programs of the run tree): FOLDER/COM<N> (N = 1 when not given) becomes a link to the\n"
        "simulator's line until it stops. A name that is taken is left alone.\n\n"
        "  --profile NAME  the device of this program: %s (default %s)\n"
        "  --code XXXX     another access code than the factory one (4 characters)\n"
        "  --fault KIND    every reply gets the fault, one of\n"
        "                  %s\n"
        "  --delay MS      every reply waits MS milliseconds\n"
        "  --cut-after N   the device falls silent after N replies\n"
        "  --help          this text\n\n"
        "Stop it with Ctrl+C or SIGTERM; the link goes with it.\n",
        sim::SimProfileNames().c_str(), sim::SimProfiles().front().Name, FaultNames().c_str());
    for (const sim::TSimProfile& p : sim::SimProfiles())
        std::printf("Profile %s: the device of %s.\n", p.Name, p.Program);
}

int Fail(const std::string& Message) {
    std::fprintf(stderr, "MemSim: %s\n", Message.c_str());
    return 1;
}

// Mistakes on the command line end with status 2, failures while setting up or serving with status
// 1 from Fail.
int Usage(const std::string& Message) {
    std::fprintf(stderr, "MemSim: %s (MemSim --help lists the options)\n", Message.c_str());
    return 2;
}

// Takes whole decimal numbers from 0 to 1000000 and leaves Value alone otherwise. The end pointer
// rejects an empty text and trailing characters such as "12ms"; a number too big for long is
// clamped by strtol and then fails the upper limit, which also keeps the cast to int exact.
bool ParseCount(const char* Text, int& Value) {
    char* end = nullptr;
    const long n = std::strtol(Text, &end, 10);
    if (end == Text || *end || n < 0 || n > 1'000'000) return false;
    Value = static_cast<int>(n);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // The first profile is the default, so the profile list must not be empty.
    const sim::TSimProfile* profile = &sim::SimProfiles().front();
    std::string code;
    const TFaultName* fault = nullptr;
    // A cut after 0 replies is a valid request for a device silent from the start, so -1 stands
    // for "not given".
    int delay = 0, cutAfter = -1;
    int first = 1;
    // Options come before the folder: the loop ends at the first argument without "--", and
    // everything from there on goes to ParseLinkPlace.
    for (; first < argc && std::strncmp(argv[first], "--", 2) == 0; ++first) {
        const std::string option = argv[first];
        if (option == "--help") {
            PrintHelp();
            return 0;
        }
        // --help is handled above because it is the one option without a value.
        if (first + 1 >= argc) return Usage(option + " wants a value");
        const char* value = argv[++first];
        if (option == "--profile") {
            profile = sim::FindSimProfile(value);
            if (!profile) return Usage(std::string("no profile ") + value);
        } else if (option == "--code") {
            code = value;
            if (code.size() != 4) return Usage("the access code is 4 characters");
        } else if (option == "--fault") {
            // Cleared first, so that a repeated --fault with an unknown name is refused instead of
            // keeping the earlier match.
            fault = nullptr;
            for (const TFaultName& f : kFaults)
                if (std::strcmp(f.Name, value) == 0) fault = &f;
            if (!fault) return Usage(std::string("no fault ") + value);
        } else if (option == "--delay") {
            if (!ParseCount(value, delay)) return Usage("the delay is in milliseconds");
        } else if (option == "--cut-after") {
            if (!ParseCount(value, cutAfter)) return Usage("--cut-after wants a number of replies");
        } else {
            return Usage("no option " + option);
        }
    }
    sim::TLinkPlace place;
    std::string error;
    const bool linked = first < argc;
    if (linked && !sim::ParseLinkPlace(argc - first, argv + first, place, error))
        return Usage(error);

    try {
        // Destruction runs in reverse: the link goes before the device it was made for, and the
        // stop signals go last.
        const sim::TStopSignals stop;
        sim::TMemAccessSim device;
        sim::TFactoryDevice factory = profile->Make();
        // The code is replaced in the factory image before that image is applied to the device;
        // afterwards it would not reach the device.
        if (!code.empty()) factory.ReplaceAccessCode(code);
        sim::ApplyFactoryDevice(factory, device);
        // The count -1 keeps the fault on for every request, as nothing here clears it.
        if (fault) device.InjectFault(fault->Fault, -1);
        if (delay) device.SetReplyDelay(std::chrono::milliseconds(delay));
        if (cutAfter >= 0) device.CutAfter(cutAfter);
        std::unique_ptr<sim::TComLink> link;
        if (linked) link = std::make_unique<sim::TComLink>(device, place.Folder, place.Number);
        const std::string what =
            std::string("MemSim: ") + profile->Name + " device (" +
            (code.empty() ? "factory access code" : "access code from --code") + ")";
        std::printf("%s\n", sim::ServingLine(what, device, link.get()).c_str());
        // Output to a pipe or file is fully buffered, so without the flush a script waiting for
        // this line would not see it while the device is being served.
        std::fflush(stdout);
        sim::ServeUntilStopped(device, stop);
        return 0;
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}
