// The hosts' variants, start-up switches and folders.
#include "HostFixture.h"

#include "foundation/ConfigFiles.h"

#include <QGuiApplication>

namespace {

using namespace hosttest;

// Covers the state a host sets up at start: its title, interface and file marker, the switches
// from the command line, and the folders it works in. The variant and the flags are global, so the
// tests that change them put them back at the end for whatever runs next in the process.
TEST(HostSettings, TheTwoHostsDifferByTitleInterfaceAndMarker) {
    struct Case {
        const Hosts::THostVariant& Variant;
        const char* Title;
        uint32_t Interface;
        const char* Marker;
    };
    for (const Case& c : {Case{Hosts::Tolvern2009, "TOLVERN 2009", 6, "Tolvern2009"},
                          Case{Hosts::Tolvern3, "TOLVERN III", 4, "TolvernIII"}}) {
        SCOPED_TRACE(c.Title);
        testsupport::TempDir root;
        Hosts::InitHost(c.Variant, Q(root.path()));
        EXPECT_EQ(Hosts::HostTitle(), c.Title);
        EXPECT_EQ(Hosts::Host().DevInterface, c.Interface);
        EXPECT_EQ(Hosts::HostMarker(), c.Marker);
        EXPECT_EQ(ConfigMarker, c.Marker); // the marker the files are read and written with
        EXPECT_EQ(QGuiApplication::applicationDisplayName(), c.Title);
        EXPECT_EQ(Hosts::CmdLineFlags(), 0); // the test's own parameters are no switches
    }
    // The loop ends with Tolvern3 selected; later tests in the same process would inherit that.
    Hosts::SelectHost(Hosts::Tolvern2009);
}

TEST(HostSettings, CmdLineFlagsKeepTheTwoSwitchesOnly) {
    struct Case {
        QStringList Params;
        uint8_t Flags;
    };
    // Switches match in any letter case and combine as bits, so /INSTAL (1) with /DONTSAVE (2)
    // gives 3. Other parameters add nothing. The third case also shows that each parse starts
    // afresh: the 2 from the case before is gone.
    const Case cases[] = {
        {{"/instal"}, 1},
        {{"/DontSave"}, 2},
        {{"a.cen", "/GET"}, 0},
        {{"/NEW", "18", "/INSTAL", "/DONTSAVE"}, 3},
        {{}, 0},
    };
    for (const Case& c : cases) {
        Hosts::ParseCommandLine(c.Params);
        EXPECT_EQ(Hosts::CmdLineFlags(), c.Flags) << c.Params.join(' ').toStdString();
    }
    Hosts::ParseCommandLine({});
}

class HostFolders : public HostFixture {};

TEST_F(HostFolders, EverythingStaysInTheHostsFolderWithoutFallBack) {
    fs::remove(root / "Devices");
    fs::remove(root / "Protocols");
    // "devices" replaces "Devices" to show that the folder is found in another letter case and
    // reported as spelled on disk. "Dane" and "Program" are decoys: their presence must not draw
    // the data or program folder away from the root.
    for (const char* sub : {"Dane", "Program", "devices"})
        fs::create_directory(root / sub);
    fs::copy_file(HostProbe("TD6"), root / "devices" / "TD6.so");
    InitHostFolders(Q(root.path()));

    const QString r = Q(root.path()) + "/";
    EXPECT_EQ(AppFolder(), r);
    EXPECT_EQ(ProgramFolder(), r);
    EXPECT_EQ(SettingsFile().FileName(), r + "TOLVERN.INI");
    EXPECT_EQ(GetDataDir(), r);
    EXPECT_EQ(DevicesFolder(), r + "devices/");
    EXPECT_EQ(ProtocolsFolder(), r + "Protocols/"); // missing: found nothing, no fall-back
    EXPECT_EQ(TemplatesFolder(), r + "Templates/");

    ASSERT_TRUE(Hosts::ScanDevLibraries());
    ASSERT_EQ(Hosts::DevLibraries.size(), 1u);
    EXPECT_EQ(Hosts::DevLibraries[0].FileName, "TD6.so");
    EXPECT_FALSE(Hosts::ScanProtLibraries());
    EXPECT_EQ(messages.Texts(),
              QStringList{QString::fromUtf8("Nie znaleziono bibliotek obsługi transmisji.")});

    // Moving the data folder to Dane must leave the settings file in the root, and the existing
    // Program folder must not attract it.
    SetDataDir(r + "Dane/");
    EXPECT_TRUE(fs::exists(root / "TOLVERN.INI"));
    EXPECT_FALSE(fs::exists(root / "Program" / "TOLVERN.INI"));
}

} // namespace
