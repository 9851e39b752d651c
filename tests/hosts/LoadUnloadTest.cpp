// Every library loaded and unloaded a few dozen times through the hosts' loaders: nothing of
// it stays behind (tests/bin/load_unload_bench runs the thousand cycles).
#include "HostFixture.h"
#include "LoadCycles.h"

#include <QMdiArea>

namespace {

using namespace hosttest;

constexpr int Warmup = 6; // the heap of the larger GSM editors settles within these
constexpr int Cycles = 30;
constexpr int ProtocolCycles = 20; // a serial connection opens in about 100 ms
// The heap in use grows by some ten KiB over a hundred cycles (Qt's own caches); a leaked form
// or configuration list per cycle shows well above.
constexpr long MaxGrowthKb = 256;

class LoadUnload : public HostFixture {};

TEST_F(LoadUnload, DeviceLibrariesLeaveNothingBehind) {
    QMdiArea screen;
    Hosts::SetDevLibScreen(&screen);
    for (const loadcycles::TDevLibCase& c : loadcycles::DeviceLibraries()) {
        SCOPED_TRACE(c.Name);
        const loadcycles::TCycleRun run = loadcycles::RunCycles(c, Warmup, Cycles);
        EXPECT_EQ(loadcycles::Leaks(run, c.File, MaxGrowthKb), std::vector<std::string>{});
        EXPECT_EQ(screen.subWindowList().size(), 0);
    }
}

TEST_F(LoadUnload, ProtocolLibrariesLeaveNothingBehind) {
    for (const loadcycles::TProtLibCase& c : loadcycles::ProtocolLibraries()) {
        SCOPED_TRACE(c.Name);
        const loadcycles::TCycleRun run =
            loadcycles::RunCycles(c, root.path(), Warmup, ProtocolCycles);
        EXPECT_EQ(loadcycles::Leaks(run, testsupport::ProtocolLibrary(c.Name), MaxGrowthKb),
                  std::vector<std::string>{});
    }
}

} // namespace
