// load_unload_bench [cycles]: every library loaded and unloaded through the hosts' loaders a
// thousand times (or cycles), with what the process holds before and after: descriptors,
// threads, mapped files, resident memory, and the time of one cycle. Exit 1 on a leak.
#include "LoadCycles.h"
#include "TestPaths.h"
#include "foundation/Folders.h"
#include "hosts/common/LibIface.h"

#include <QApplication>
#include <QMdiArea>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// These cycles run before the first state is taken, so memory and mappings that are set up once
// and then kept do not count as growth.
constexpr int Warmup = 10;
// The limit is for the whole run, not for one cycle: over the default 1000 cycles it allows about
// 1 KiB per cycle.
constexpr long MaxGrowthKb = 1024;

// Prints the figures and then each leak on its own line; the result is true only for an empty leak
// list, and main turns it into the exit code.
bool Report(const char* Name, const loadcycles::TCycleRun& Run,
            const std::vector<std::string>& Leaks) {
    std::printf("%-12s %7.2f ms/cycle  fds %zu->%zu  threads %zu->%zu  maps %zu->%zu  "
                "rss %ld->%ld KiB  heap %ld->%ld KiB  %s\n",
                Name, Run.MsPerCycle, Run.Before.Descriptors, Run.After.Descriptors,
                Run.Before.Threads, Run.After.Threads, Run.Before.MappedFiles.size(),
                Run.After.MappedFiles.size(), Run.Before.ResidentKb, Run.After.ResidentKb,
                Run.Before.HeapKb, Run.After.HeapKb, Leaks.empty() ? "clean" : "LEAK");
    for (const std::string& leak : Leaks)
        std::printf("    %s\n", leak.c_str());
    return Leaks.empty();
}

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const int cycles = argc > 1 ? std::atoi(argv[1]) : 1000;
    QApplication app(argc, argv);
    testsupport::TempDir folder;
    setenv("TOLVERN_APP_DIR", folder.path().c_str(), 1);
    InitHostFolders(QString::fromStdString(folder.path().string()));
    // Declared after app and so destroyed before it, as a widget must not outlive the application
    // object.
    QMdiArea screen;
    Hosts::SetDevLibScreen(&screen);
    std::printf("%d cycles each, after %d to warm up\n", cycles, Warmup);
    bool clean = true;
    for (const loadcycles::TDevLibCase& c : loadcycles::DeviceLibraries()) {
        const loadcycles::TCycleRun run = loadcycles::RunCycles(c, Warmup, cycles);
        // The &= has no short circuit, so later libraries are still run and reported after one has
        // leaked.
        clean &= Report(c.Name, run, loadcycles::Leaks(run, c.File, MaxGrowthKb));
    }
    for (const loadcycles::TProtLibCase& c : loadcycles::ProtocolLibraries()) {
        const loadcycles::TCycleRun run = loadcycles::RunCycles(c, folder.path(), Warmup, cycles);
        clean &= Report(c.Name, run,
                        loadcycles::Leaks(run, testsupport::ProtocolLibrary(c.Name), MaxGrowthKb));
    }
    return clean ? 0 : 1;
}
