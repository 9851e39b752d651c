// Start-up of the two hosts with the build's libraries: the time from the start of the main
// routine until the main window is shown (in-process, offscreen, no password, the agreement
// accepted), and the device scan and the protocol scan on their own. Each is run several times;
// the medians are printed in ms. The device libraries are those of dist/Program/Devices, or the
// probe variants when the build has none yet. Run: HostStartBench [runs].
#include "foundation/Application.h"
#include "foundation/Folders.h"
#include "hosts/common/HostMain.h"
#include "hosts/common/HostScans.h"
#include "hosts/common/HostSettings.h"
#include "hosts/common/TvMain.h"
#include "platform/MessageBox.h"

#include "TestPaths.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace {

namespace fs = std::filesystem;

double Median(std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    return Values.empty() ? 0 : Values[Values.size() / 2];
}

double TimeMs(const std::function<void()>& Work) {
    QElapsedTimer timer;
    timer.start();
    Work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Copies the *.so files of From (if any) into To; the number copied.
int CopyLibraries(const fs::path& From, const fs::path& To) {
    fs::create_directories(To);
    int copied = 0;
    if (fs::is_directory(From))
        for (const auto& entry : fs::directory_iterator(From))
            if (entry.path().extension() == ".so") {
                fs::copy_file(entry.path(), To / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
                ++copied;
            }
    return copied;
}

void Bench(const Hosts::THostVariant& Variant, const char* Probe, int Runs) {
    testsupport::TempDir root;
    const fs::path program = testsupport::DistDir() / "Program";
    CopyLibraries(program / "Protocols", root / "Protocols");
    const int devices = CopyLibraries(program / "Devices", root / "Devices");
    if (devices == 0)
        fs::copy_file(fs::path(HOSTLIB_DIR) / (std::string(Probe) + ".so"),
                      root / "Devices" / (std::string(Probe) + ".so"));
    std::ofstream(root / "TOLVERN.INI") << "[Application]\r\nAccept=1\r\n";
    setenv("TOLVERN_APP_DIR", root.path().c_str(), 1);

    std::vector<double> shown, devScan, protScan;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer timer;
        Hosts::THostMainOptions options;
        options.Variant = &Variant;
        options.Params = {QStringLiteral("/NEW"), QStringLiteral("0")};
        options.HostFolder = QString::fromStdString(root.path().string());
        options.Shown = [&](Hosts::T_MainForm* Form) {
            shown.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            QTimer::singleShot(0, Form, [Form] {
                const TMessageHandler previous =
                    SetMessageHandler([](const TMessageRequest&) { return idYes; });
                Form->close();
                SetMessageHandler(previous);
            });
        };
        timer.start();
        Hosts::RunHostMain(options);
        devScan.push_back(TimeMs([] { Hosts::ScanDevLibraries(); }));
        protScan.push_back(TimeMs([] { Hosts::ScanProtLibraries(); }));
    }
    std::printf("%s: %d device libraries%s; main window %.1f ms, device scan %.1f ms, protocol "
                "scan %.1f ms (medians of %d)\n",
                Variant.Title, std::max(devices, 1), devices == 0 ? " (probe)" : "", Median(shown),
                Median(devScan), Median(protScan), Runs);
    unsetenv("TOLVERN_APP_DIR");
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    Bench(Hosts::Tolvern2009, "TD6", runs);
    Bench(Hosts::Tolvern3, "TD4", runs);
    return 0;
}
