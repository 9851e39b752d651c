/*
 * Loads and unloads device and protocol libraries over and over and finds out what the process
 * failed to give back. RunCycles starts a simulated device where the case has one and hands a
 * single cycle to Run, which warms up, records the process state, times the cycles and records the
 * state again. Leaks compares the two states and returns one text per finding, so an empty list
 * means nothing grew beyond its limit. The figures come from /proc and the C library's heap and
 * cover the whole process, so other work running meanwhile would be counted too.
 */
#include "LoadCycles.h"

#include "AtSim.h"
#include "ByteSim.h"
#include "MemAccessSim.h"
#include "NetDeviceSim.h"
#include "PanelSim.h"
#include "TestPaths.h"
#include "foundation/ProtIface3.h"
#include "foundation/ProtIface5.h"
#include "hosts/common/HostSettings.h"
#include "hosts/common/LibIface.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <malloc.h>
#include <set>
#include <thread>

namespace fs = std::filesystem;

namespace loadcycles {

namespace {

// Gives each simulator type a factory with the same signature, so the case table can hold it as a
// plain value and every run gets a new device.
template <class TSim> std::unique_ptr<sim::TPtyDevice> Sim() {
    return std::make_unique<TSim>();
}

QString Q(const fs::path& Path) {
    return QString::fromStdString(Path.string());
}

std::string Joined(const std::vector<std::string>& Names) {
    std::string text;
    for (const std::string& name : Names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// For /proc/self/fd the count includes the descriptor the iteration itself has open; it is there
// in both states and cancels out.
size_t Entries(const fs::path& Folder) {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(Folder))
        ++count;
    return count;
}

constexpr int ConnectWaitMs = 5000;
// The name Qt gives the threads of a thread pool.
const std::string PoolThreadName = "Thread (pooled)";
constexpr int ConnectPollMs = 2;

// Only the success of the query matters; type and version are dropped. A result other than 0 is a
// failure.
template <typename TRec> bool ReadVersion(TRec& Rec, std::string& Why) {
    int32_t type = -1;
    std::string version;
    if (Rec.PL_GetDeviceVersion(&type, &version) != 0) {
        Why = "no version";
        return false;
    }
    return true;
}

bool Open(TProtocolLibRecord& Rec, const TConnectionParams& Params) {
    return Rec.PL_OpenConnection1(Params);
}

// These records open without a result, so the connection is polled every 2 ms, at most 2500 times.
// Only the sleeps are counted, so the real wait can be a little longer than 5 s.
bool Open(TProtocolLibRecord45& Rec, const TConnectionParams& Params) {
    Rec.PL_OpenConnection(Params);
    for (int waited = 0; !Rec.PL_Connected() && waited < ConnectWaitMs; waited += ConnectPollMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(ConnectPollMs));
    return Rec.PL_Connected();
}

// The connection to a serial library's device on COM1.
TConnectionParams SerialParams() {
    // The braces zero every field that is not set here.
    TConnectionParams params{};
    params.LocalPort = 1;
    return params;
}

// The connection to the network device listening on Port of the loopback address.
TConnectionParams NetworkParams(uint16_t Port) {
    TConnectionParams params{};
    SetShortString(params.Host, "127.0.0.1");
    params.RemotePort = Port;
    params.Timeout = 1;
    return params;
}

// Params: the connection to open; none: the library is only bound and unbound.
template <typename TRec>
bool BoundCycle(const TProtLibCase& Case, const TConnectionParams* Params, std::string& Why) {
    TRec rec{};
    // Nothing is bound after a failure here, so the early return has nothing to undo.
    if (!RebindProtLibrary(Q(testsupport::ProtocolLibrary(Case.Name)), rec)) {
        Why = "does not bind";
        return false;
    }
    bool ok = true;
    if (Params) {
        ok = Open(rec, *Params);
        if (!ok) Why = "no connection";
        // A failed connection skips the version query, which keeps "no connection" as the reason.
        ok = ok && ReadVersion(rec, Why);
        // Closed even when opening failed, and before the library is unbound, while its functions
        // can still be called.
        rec.PL_CloseConnections();
    }
    // Reached after a failed connection too, so one bad cycle does not leave the library mapped.
    UnbindProtLibrary(rec);
    return ok;
}

} // namespace

// The number in each row is the interface version: DevLibCycle runs those with 4 under Tolvern3
// and those with 6 under Tolvern2009. The probes bring their own configuration lines; the other
// rows leave them empty.
const std::vector<TDevLibCase>& DeviceLibraries() {
    const std::vector<std::string> ProbeConfig = {"edName=Cykl", "edCount=7"};
    static const std::vector<TDevLibCase> cases = {
        {"DevProbe4", testsupport::ProbeLibrary("DevProbe4"), 4, ProbeConfig},
        {"DevProbe6", testsupport::ProbeLibrary("DevProbe6"), 6, ProbeConfig},
        {"DevProbeAT4", testsupport::ProbeLibrary("DevProbeAT4"), 4, ProbeConfig},
        {"DevProbeAT6", testsupport::ProbeLibrary("DevProbeAT6"), 6, ProbeConfig},
        {"QX539", testsupport::DeviceLibrary("QX539"), 4},
        {"QX539_2k9", testsupport::DeviceLibrary("QX539_2k9"), 6},
        {"QX547", testsupport::DeviceLibrary("QX547"), 4},
        {"Wavern", testsupport::DeviceLibrary("Wavern"), 4},
        {"QX2950k", testsupport::DeviceLibrary("QX2950k"), 4},
        {"QX6120", testsupport::DeviceLibrary("QX6120"), 4},
        {"QX286", testsupport::DeviceLibrary("QX286"), 4},
    };
    return cases;
}

// Memnet has no serial simulator but the network flag, so RunCycles gives it a NetDeviceSim
// instead.
const std::vector<TProtLibCase>& ProtocolLibraries() {
    static const std::vector<TProtLibCase> cases = {
        {"Memwire", 3, Sim<sim::TMemAccessSim>},  {"Memwire4", 4, Sim<sim::TMemAccessSim>},
        {"Memwire5", 5, Sim<sim::TMemAccessSim>}, {"Memnet", 3, nullptr, true},
        {"Tolvwire", 3, Sim<sim::TPanelSim>},     {"Cmdwire", 3, Sim<sim::TAtSim>},
        {"Bytewire", 3, Sim<sim::TByteSim>},
    };
    return cases;
}

bool DevLibCycle(const TDevLibCase& Case, std::string& Why) {
    // The host is chosen before the library is bound, since the two hosts take different interface
    // versions.
    Hosts::SelectHost(Case.Interface == 4 ? Hosts::Tolvern3 : Hosts::Tolvern2009);
    if (!Hosts::SwitchDevLibrary(Q(Case.File))) {
        Why = "does not bind";
        return false;
    }
    QStringList list;
    for (const std::string& line : Case.Config)
        list << QString::fromStdString(line);
    // A case without configuration lines first takes what the library itself saves, so the load
    // below gets a list the library wrote.
    if (list.isEmpty()) Hosts::SaveDevConfig(list);
    Hosts::LoadDevConfig(&list);
    QStringList saved;
    // A successful call with an empty list counts as a failure as well.
    const bool ok = Hosts::SaveDevConfig(saved) && !saved.isEmpty();
    if (!ok) Why = "saves nothing";
    // Closed whether or not saving worked; otherwise a failed cycle would show up as a leak too.
    Hosts::CloseDevLibrary();
    return ok;
}

namespace {

// Interface 3 has its own record type, while 4 and 5 share one.
bool ProtLibCycle(const TProtLibCase& Case, const TConnectionParams* Params, std::string& Why) {
    return Case.Interface == 3 ? BoundCycle<TProtocolLibRecord>(Case, Params, Why)
                               : BoundCycle<TProtocolLibRecord45>(Case, Params, Why);
}

} // namespace

// A case with a serial simulator expects it to be running on port 1 already, as this function
// starts none. Other cases, the network one included, are only bound and unbound.
bool ProtLibCycle(const TProtLibCase& Case, std::string& Why) {
    const TConnectionParams serial = SerialParams();
    return ProtLibCycle(Case, Case.Device ? &serial : nullptr, Why);
}

namespace {

// Each thread has a folder under /proc/self/task with its name in comm. A thread that ends during
// the walk can leave an empty name.
std::vector<std::string> ThreadNames() {
    std::vector<std::string> names;
    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Qt's shared pool keeps its threads for a while after a form was drawn: it ends them, and
// each is waited for until it has left the process too (Qt's wait returns a moment earlier).
void EndPoolThreads() {
    // Without an application object there is no drawn form whose pool threads would need ending.
    if (!QCoreApplication::instance()) return;
    QThreadPool::globalInstance()->waitForDone();
    constexpr int PollMs = 1;
    constexpr int MaxPolls = 2000; // a pool thread still there by then counts
    for (int i = 0; i < MaxPolls; ++i) {
        const std::vector<std::string> names = ThreadNames();
        // The kernel keeps at most 15 characters of a thread name, and this one has exactly 15, so
        // it compares whole.
        if (std::find(names.begin(), names.end(), PoolThreadName) == names.end()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(PollMs));
    }
}

} // namespace

TProcessState ProcessState() {
    // Comes first, so idle pool threads are not taken for leaked ones.
    EndPoolThreads();
    TProcessState state{};
    state.Descriptors = Entries("/proc/self/fd");
    state.ThreadNames = ThreadNames();
    state.Threads = state.ThreadNames.size();
    std::set<std::string> files;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        // The path is the rest of the line from its first slash; anonymous mappings have none. The
        // set merges the several segments of one library and yields the sorted order that the
        // binary search in Leaks needs.
        const size_t slash = line.find('/');
        if (slash != std::string::npos) files.insert(line.substr(slash));
    }
    state.MappedFiles.assign(files.begin(), files.end());
    std::ifstream status("/proc/self/status");
    // The prefix is 6 characters long; stol skips the blanks after it and stops at the unit. Leaks
    // does not use this figure, only the heap.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) state.ResidentKb = std::stol(line.substr(6));
    const struct mallinfo2 heap = mallinfo2();
    // Adds the blocks in use in the arenas to those mapped separately, which the first figure
    // leaves out, and turns bytes into whole KiB.
    state.HeapKb = static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
    return state;
}

// Compares file names without folders, so the path the library was loaded by need not match the
// mapped one.
bool Mapped(const TProcessState& State, const fs::path& File) {
    const std::string name = File.filename().string();
    return std::any_of(State.MappedFiles.begin(), State.MappedFiles.end(),
                       [&](const std::string& f) { return fs::path(f).filename() == name; });
}

namespace {

// The warm-up lets one-time allocations and lazily loaded files settle before the first state is
// taken. A failed warm-up sets Failure, which keeps the timed loop from starting; the second state
// is still recorded.
template <typename F> TCycleRun Run(int Warmup, int Cycles, F&& Cycle) {
    TCycleRun run{};
    std::string why;
    for (int i = 0; i < Warmup; ++i)
        if (!Cycle(why)) run.Failure = "warm-up: " + why;
    run.Before = ProcessState();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Cycles && run.Failure.empty(); ++i)
        if (!Cycle(why)) run.Failure = "cycle " + std::to_string(i + 1) + ": " + why;
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    run.MsPerCycle = Cycles > 0 ? took.count() / Cycles : 0;
    run.After = ProcessState();
    return run;
}

} // namespace

TCycleRun RunCycles(const TDevLibCase& Case, int Warmup, int Cycles) {
    return Run(Warmup, Cycles, [&Case](std::string& Why) { return DevLibCycle(Case, Why); });
}

// The simulator starts before Run and outlives it, so its threads and descriptors are in both
// states and do not count as leaks.
TCycleRun RunCycles(const TProtLibCase& Case, const fs::path& Folder, int Warmup, int Cycles) {
    std::unique_ptr<sim::TPtyDevice> device = Case.Device ? Case.Device() : nullptr;
    std::unique_ptr<sim::NetDeviceSim> network;
    TConnectionParams params = SerialParams();
    if (device) {
        device->LinkAs(Folder, 1);
        device->Start();
    } else if (Case.Network) {
        network = std::make_unique<sim::NetDeviceSim>(sim::NetDeviceSim::Options{});
        params = NetworkParams(network->Port());
    }
    // With neither simulator the null pointer makes each cycle bind and unbind only.
    const TConnectionParams* open = device || network ? &params : nullptr;
    return Run(Warmup, Cycles,
               [&Case, open](std::string& Why) { return ProtLibCycle(Case, open, Why); });
}

std::vector<std::string> Leaks(const TCycleRun& Run, const fs::path& Library, long MaxGrowthKb) {
    std::vector<std::string> leaks;
    if (!Run.Failure.empty()) leaks.push_back(Run.Failure);
    // Only growth is reported. The counts are unsigned, so the comparison also guards the
    // subtraction below.
    if (Run.After.Descriptors > Run.Before.Descriptors)
        leaks.push_back(std::to_string(Run.After.Descriptors - Run.Before.Descriptors) +
                        " descriptors more");
    if (Run.After.Threads > Run.Before.Threads)
        leaks.push_back(std::to_string(Run.After.Threads - Run.Before.Threads) +
                        " threads more, after: " + Joined(Run.After.ThreadNames));
    for (const std::string& file : Run.After.MappedFiles)
        if (!std::binary_search(Run.Before.MappedFiles.begin(), Run.Before.MappedFiles.end(), file))
            leaks.push_back("mapped anew: " + file);
    // Checked apart from the loop above, which misses a library that was already mapped in the
    // first state.
    if (Mapped(Run.After, Library)) leaks.push_back("still mapped: " + Library.string());
    const long growth = Run.After.HeapKb - Run.Before.HeapKb;
    // The growth may be negative, and growth of exactly MaxGrowthKb still passes.
    if (MemoryMeasurable() && growth > MaxGrowthKb)
        leaks.push_back("heap in use grew by " + std::to_string(growth) + " KiB");
    return leaks;
}

// The address sanitizer puts its own allocator in place of the C library's, so the heap figures
// would say nothing. GCC announces it by a macro and Clang through __has_feature, which is tested
// in a nested condition because a compiler without it could not parse the call.
bool MemoryMeasurable() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

} // namespace loadcycles
