#pragma once
// Libraries loaded and unloaded again and again through the hosts' loaders, and what the
// process holds between the cycles: descriptors, threads, mappings, resident memory.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sim {
class TPtyDevice;
}

namespace loadcycles {

// A device library: loaded by the host of its interface, given a form, a configuration
// loaded and saved, the form destroyed, unloaded.
struct TDevLibCase {
    const char* Name;
    std::filesystem::path File;
    int Interface; // 4 or 6
    // The configuration loaded; empty: the one the new form saves.
    std::vector<std::string> Config = {};
};

// A protocol library: bound, a connection opened to its simulated device on COM1 of the
// settings folder (none: no connection) or, for a network library, to the simulated network
// device on loopback UDP, the version read, closed, unbound.
struct TProtLibCase {
    const char* Name;
    int Interface; // 3, or 4/5 (the record of the standalone programs)
    std::function<std::unique_ptr<sim::TPtyDevice>()> Device;
    bool Network = false;
};

// Every library of the suite that a host or program loads. A new library is one row here.
const std::vector<TDevLibCase>& DeviceLibraries();
const std::vector<TProtLibCase>& ProtocolLibraries();

// One whole cycle; false (with the reason in Why) at the first step that fails.
bool DevLibCycle(const TDevLibCase& Case, std::string& Why);
bool ProtLibCycle(const TProtLibCase& Case, std::string& Why);

struct TProcessState {
    size_t Descriptors;
    size_t Threads;                       // once the idle threads of Qt's shared pool have ended
    std::vector<std::string> ThreadNames; // sorted
    std::vector<std::string> MappedFiles; // the files of every mapping, sorted
    long ResidentKb;
    long HeapKb; // the allocator's blocks in use: unlike the resident size, no freed page counts
};
TProcessState ProcessState();
// True when a mapping of this process names File.
bool Mapped(const TProcessState& State, const std::filesystem::path& File);

// A run of cycles: the state after Warmup cycles and after the Cycles more, their time.
struct TCycleRun {
    TProcessState Before;
    TProcessState After;
    double MsPerCycle;
    std::string Failure; // empty when every cycle went through
};
TCycleRun RunCycles(const TDevLibCase& Case, int Warmup, int Cycles);
// The library's simulated device is linked as COM1 in Folder, the settings folder.
TCycleRun RunCycles(const TProtLibCase& Case, const std::filesystem::path& Folder, int Warmup,
                    int Cycles);
// What the run left behind, one text each: more descriptors, threads or mapped files than
// before, Library still mapped, the heap in use grown by more than MaxGrowthKb (when
// measurable), a failed cycle.
std::vector<std::string> Leaks(const TCycleRun& Run, const std::filesystem::path& Library,
                               long MaxGrowthKb);

// Whether the resident-memory figure means anything: not under AddressSanitizer, whose
// quarantine holds freed memory back.
bool MemoryMeasurable();

} // namespace loadcycles
