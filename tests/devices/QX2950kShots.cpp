// Screenshots of a panel's editor in the Tolvern3 main window on a real display
// (scripts/screenshots.sh qx2950k / qx6120 runs it under Xvfb): QX2950kShots OUTFOLDER
// [LIBRARY CODE], by default QX2950k, device code 13. One picture per page of the editor
// (and per sub-page of the GSM and receiver pages).
#include "TestPaths.h"
#include "WindowShots.h"

#include "foundation/Folders.h"
#include "hosts/common/HostMain.h"
#include "hosts/common/HostScans.h"
#include "hosts/common/HostSettings.h"
#include "hosts/common/TvMain.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Takes a picture of each page by making it current and shooting the whole window. A window
// without a PageControl gives no picture and no error.
void ShootPages(QWidget* Window, const QString& Out) {
    auto* pages = Window->findChild<QTabWidget*>(QStringLiteral("PageControl"));
    if (!pages) return;
    for (int i = 0; i < pages->count(); ++i) {
        // A hidden tab is passed over but still counts in the number, so the picture names follow
        // the tab positions and can have gaps.
        if (!pages->isTabVisible(i)) continue;
        pages->setCurrentIndex(i);
        const QString name = QStringLiteral("%1-%2").arg(i + 1).arg(pages->widget(i)->objectName());
        Shoot(Window, Out, name);
        // Starts at 1 because the picture of the page itself already shows the first sub-page; the
        // second one gets the suffix "-2".
        for (auto* sub : pages->widget(i)->findChildren<QTabWidget*>())
            for (int j = 1; j < sub->count(); ++j) {
                sub->setCurrentIndex(j);
                Shoot(Window, Out, name + QStringLiteral("-%1").arg(j + 1));
            }
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The library and its code belong together, so giving only one of them is refused with exit
    // code 2.
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "QX2950kShots OUTFOLDER [LIBRARY CODE]\n");
        return 2;
    }
    const std::string library = argc == 4 ? argv[2] : "QX2950k";
    const QString code = argc == 4 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("13");
    const QString out = QString::fromLocal8Bit(argv[1]);
    fs::create_directories(out.toStdString());
    testsupport::TempDir dir;
    // The host looks for its libraries below its own folder, so a temporary one is laid out with
    // just the two needed. All of this has to be in place before the scans.
    fs::create_directory(dir / "Devices");
    fs::create_directory(dir / "Protocols");
    fs::copy_file(testsupport::DeviceLibrary(library), dir / "Devices" / (library + ".so"));
    fs::copy_file(testsupport::ProtocolLibrary("Tolvwire"), dir / "Protocols" / "Tolvwire.so");
    // Set before InitHost, so that the code started from there on finds the temporary folder in
    // the environment.
    setenv("TOLVERN_APP_DIR", dir.path().c_str(), 1);
    Hosts::InitHost(Hosts::Tolvern3, QString::fromStdString(dir.path().string()));
    if (!Hosts::ScanDevLibraries() || !Hosts::ScanProtLibraries()) return 1;
    SettingsFile().WriteString(QStringLiteral("Application"), QStringLiteral("Accept"),
                               QStringLiteral("1"));
    // Answers yes to every message, as nobody is there to close a box and the run would wait
    // forever.
    SetMessageHandler([](const TMessageRequest&) { return idYes; });
    Hosts::THostMainOptions options;
    options.Variant = &Hosts::Tolvern3;
    options.Params = {QStringLiteral("/NEW"), code};
    options.HostFolder = QString::fromStdString(dir.path().string());
    // Holds out by reference, which works because out lives in main until RunHostMain has
    // returned.
    options.Shown = [&out](Hosts::T_MainForm* Form) {
        ShootPages(Form, out);
        // The close is queued, so this callback returns to the host before the window goes away.
        QTimer::singleShot(0, Form, [Form] { Form->close(); });
    };
    Hosts::RunHostMain(options);
    return 0;
}
