// Binding the host's one device library: the probe variants loaded by absolute path into a
// test's own MDI area.
#include "HostFixture.h"

#include <QApplication>
#include <QMdiArea>

#include <algorithm>
#include <cstring>

namespace {

using namespace hosttest;

// The pointers of the binding state that are set, as a bit per slot.
std::vector<bool> BoundSlots() {
    // The state is read as a flat array of pointers, its slot count taken from its size. That
    // holds only while the struct consists of pointers alone: a member of another kind would be
    // counted as a slot and shift the totals in the table below.
    const auto* entries = reinterpret_cast<const void* const*>(&Hosts::DevLib);
    std::vector<bool> bound;
    for (size_t i = 0; i < sizeof Hosts::DevLib / sizeof(void*); ++i)
        bound.push_back(entries[i] != nullptr);
    return bound;
}

// Checks the module handle and the slots separately, because a pointer left behind after the
// module is gone would otherwise go unnoticed.
bool NothingBound() {
    const std::vector<bool> bound = BoundSlots();
    return Hosts::DevLibModule() == nullptr &&
           std::none_of(bound.begin(), bound.end(), [](bool b) { return b; });
}

std::string Pointer(const void* P) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", P);
    return text;
}

// The area is a member of the fixture, which is destroyed after TearDown. The base TearDown closes
// the library and resets the screen to null first, so the library is released while the area still
// exists.
class DevBinding : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        Hosts::SetDevLibScreen(&area);
    }
    QMdiArea area;
};

TEST_F(DevBinding, EachHostBindsTheExportsOfItsInterfaceInOrderUpToTheFirstMissing) {
    struct Case {
        const Hosts::THostVariant& Host;
        const char* Library;
        size_t Bound; // pointers set afterwards: 18 / 14 when the library binds
    };
    // Binding keeps what it has found when an export is missing. TD6NoFlags lacks the last of 18
    // and leaves 17; both rows with 13 stop at the last of 14.
    const Case cases[] = {
        {Hosts::Tolvern2009, "TD6", 18},
        {Hosts::Tolvern2009, "TD4", 7},         // stops at DL_ValidateConfig
        {Hosts::Tolvern2009, "TD6NoFlags", 17}, // the last of the table
        {Hosts::Tolvern3, "TD4", 14},
        {Hosts::Tolvern3, "TD6", 13}, // no DL_SetProtocolHandler
        {Hosts::Tolvern3, "TD4NoHandler", 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Host.Title) + " " + c.Library);
        Hosts::SelectHost(c.Host);
        const bool six = c.Host.DevInterface == 6;
        // A full count means success and anything less means failure: TD4 under Tolvern2009
        // reaches 7 of 18, so the load has to return false.
        const bool binds = c.Bound == (six ? 18u : 14u);
        EXPECT_EQ(Hosts::LoadDevLibrary(Q(HostProbe(c.Library))), binds);
        EXPECT_NE(Hosts::DevLibModule(), nullptr); // kept until unloaded, also after a failure
        const std::vector<bool> bound = BoundSlots();
        EXPECT_EQ(static_cast<size_t>(std::count(bound.begin(), bound.end(), true)), c.Bound);
        const Hosts::TDevLibProcs& p = Hosts::DevLib;
        // This pointer is set even in the row that stops at 7, so a non-null pointer is no proof
        // of a complete binding; the return value is.
        EXPECT_NE(p.DL_CreateLibForm, nullptr);
        // After a partial binding a slot can be null merely because the search ended before it, so
        // the split between the two interfaces is checked for full bindings only.
        if (binds) {
            EXPECT_EQ(p.DL_LoadConfig6 != nullptr, six);
            EXPECT_EQ(p.DL_LoadConfig4 != nullptr, !six);
            EXPECT_EQ(p.DL_SetProtocolHandler != nullptr, !six);
            EXPECT_EQ(p.DL_GetFlags != nullptr, six);
        }
        Hosts::UnloadDevLibrary();
        EXPECT_TRUE(NothingBound());
        EXPECT_FALSE(AnyMapped(HOSTLIB_DIR));
    }
}

TEST_F(DevBinding, OnlyAbsolutePathsLoad) {
    Device(HostProbe("TD6"), "TD6.so");
    const fs::path cwd = fs::current_path();
    // With the host folder as working directory the relative path names an existing file, so the
    // refusals below come from the path being relative.
    fs::current_path(root.path());
    TDevLibraryInfo info;
    EXPECT_FALSE(Hosts::ReadDevLibraryInfo("Devices/TD6.so", info));
    EXPECT_FALSE(Hosts::SwitchDevLibrary("Devices/TD6.so"));
    EXPECT_TRUE(Hosts::ReadDevLibraryInfo(DevicePath("TD6.so"), info));
    // The working directory belongs to the whole process. The checks above are EXPECTs, so a
    // failing one does not skip this line.
    fs::current_path(cwd);
    EXPECT_TRUE(NothingBound());
}

TEST_F(DevBinding, ALibraryWithoutGetFlagsIsListedButDoesNotSwitch) {
    Device(HostProbe("TD6NoFlags"), "TD6.so");
    ASSERT_TRUE(Hosts::ScanDevLibraries());
    ASSERT_EQ(Hosts::DevLibraries.size(), 1u);
    // The scan calls into the library and is logged too; those lines have to go before an empty
    // log can speak for the switch.
    ClearLog();
    EXPECT_FALSE(Hosts::SwitchDevLibrary(DevicePath("TD6.so")));
    EXPECT_TRUE(NothingBound());
    EXPECT_FALSE(AnyMapped(root.path()));
    EXPECT_TRUE(area.subWindowList().isEmpty());
    EXPECT_TRUE(Log().isEmpty()); // no editor was created
}

TEST_F(DevBinding, SwitchingDestroysTheOldEditorBeforeTheNewOneIsCreated) {
    Device(HostProbe("TD6"), "TD6.so");
    Device(HostProbe("TD6b"), "TD6b.so");
    const QString args = QString::fromStdString(Pointer(qApp) + " " + Pointer(&area));

    ASSERT_TRUE(Hosts::SwitchDevLibrary(DevicePath("TD6.so")));
    EXPECT_EQ(area.subWindowList().size(), 1);
    QStringList saved;
    ASSERT_TRUE(Hosts::DevLib.DL_SaveConfig6(&saved, 0));
    EXPECT_TRUE(saved.contains("Device=18")); // the code the variant is built with

    ASSERT_TRUE(Hosts::SwitchDevLibrary(DevicePath("TD6b.so")));
    // The whole log is compared, so the position of DL_DestroyLibForm proves the order: the old
    // editor is gone before the new library is asked for one.
    EXPECT_EQ(Log(), (QStringList{"TD6 DL_CreateLibForm " + args, "TD6 DL_SaveConfig 0",
                                  "TD6 DL_DestroyLibForm", "TD6b DL_CreateLibForm " + args}));
    EXPECT_EQ(area.subWindowList().size(), 1);
    EXPECT_FALSE(AnyMapped(root / "Devices" / "TD6.so"));

    // While the host ends nothing is switched: the editor stays.
    Hosts::SetTerminating(true);
    EXPECT_FALSE(Hosts::SwitchDevLibrary(DevicePath("TD6.so")));
    EXPECT_NE(Hosts::DevLibModule(), nullptr);
    EXPECT_NE(Hosts::DevLib.DL_CreateLibForm, nullptr);
    EXPECT_EQ(area.subWindowList().size(), 1);
    EXPECT_EQ(Log().size(), 4);
    Hosts::SetTerminating(false);

    Hosts::CloseDevLibrary();
    EXPECT_EQ(Log().back(), "TD6b DL_DestroyLibForm");
    EXPECT_TRUE(NothingBound());
    EXPECT_TRUE(area.subWindowList().isEmpty());
    EXPECT_FALSE(AnyMapped(root.path()));
    Hosts::CloseDevLibrary(); // nothing bound: only clears
    EXPECT_TRUE(NothingBound());
}

TEST_F(DevBinding, AFailedSwitchLeavesNoLibraryAndNoEditor) {
    Device(HostProbe("TD6"), "TD6.so");
    Device(HostProbe("TD4"), "TD4.so");
    ASSERT_TRUE(Hosts::SwitchDevLibrary(DevicePath("TD6.so")));
    // The first file exists but lacks exports this host needs, the second does not exist. The
    // first failure already costs the TD6 editor, so the second pass starts with nothing bound.
    for (const char* file : {"TD4.so", "missing.so"}) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(Hosts::SwitchDevLibrary(DevicePath(file)));
        EXPECT_TRUE(NothingBound());
        EXPECT_TRUE(area.subWindowList().isEmpty());
        EXPECT_FALSE(AnyMapped(root.path()));
    }
}

TEST(RealDeviceLibraries, EachIsListedAndBoundOnlyByTheHostOfItsInterface) {
    const fs::path folder = testsupport::DistDir() / "Program" / "Devices";
    std::vector<fs::path> libraries;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".so") libraries.push_back(entry.path());
    if (libraries.empty()) GTEST_SKIP() << "no device library in " << folder;
    for (const fs::path& library : libraries) {
        SCOPED_TRACE(library.string());
        int hosts = 0;
        for (const Hosts::THostVariant* host : {&Hosts::Tolvern2009, &Hosts::Tolvern3}) {
            Hosts::SelectHost(*host);
            TDevLibraryInfo info;
            // A library of the other interface is refused here, which keeps it from being counted
            // or loaded under the wrong host.
            if (!Hosts::ReadDevLibraryInfo(Q(library), info)) continue;
            ++hosts;
            EXPECT_TRUE(Hosts::LoadDevLibrary(Q(library))) << host->Title;
            Hosts::UnloadDevLibrary();
        }
        EXPECT_EQ(hosts, 1);
    }
    // A plain TEST has no fixture to restore the selected host, which is shared by the whole
    // process.
    Hosts::SelectHost(Hosts::Tolvern2009);
}

} // namespace
