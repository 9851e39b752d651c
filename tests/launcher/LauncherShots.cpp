// Screenshots of the launcher's pages on a real display (scripts/screenshots.sh runs it under
// Xvfb): LauncherShots OUTFOLDER. A temporary root holds the shipped protocol libraries, the
// stand-in as every program and an unknown simulated device on COM3, so that each page shows
// what an installer sees. Each page is saved as <n>-<page>.png (the window) and
// <n>-<page>-screen.png (the whole screen).
#include "Launcher.h"
#include "MemAccessSim.h"
#include "TestPaths.h"
#include "WindowShots.h"
#include "qvProtScan.h"

#include "foundation/FileDialogs.h"
#include "foundation/Folders.h"
#include "foundation/LicenceForm.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "LauncherShots OUTFOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    fs::create_directories(out.toStdString());
    testsupport::TempDir dir;
    const fs::path program = dir.path() / "Program";
    fs::create_directories(program / "Protocols");
    for (const auto& entry :
         fs::directory_iterator(testsupport::DistDir() / "Program" / "Protocols"))
        fs::create_symlink(entry.path(), program / "Protocols" / entry.path().filename());
    for (const char* name :
         {"QX417", "QX658", "QX652", "QX391", "QX273", "Tolvern3", "Tolvern2009"})
        fs::create_symlink(STANDIN_PATH, program / name);
    std::ofstream(program / "TOLVERN.INI") << "[Application]\r\nAccept=1\r\n[Port]\r\nPort=3\r\n";
    setenv("TOLVERN_APP_DIR", dir.path().c_str(), 1);
    sim::TMemAccessSim device;
    device.SetVersion(0x10, "010601"); // no row of the table: the page keeps its lines
    device.LinkAs(program, 3);
    device.Start();

    InitCommonTools(QString::fromStdString(dir.path().string()));
    TLicenceForm licence;
    licence.show();
    Shoot(&licence, out, QStringLiteral("0-agreement"));
    licence.hide();

    if (!ScanLocalProtLibraries()) return 1;
    TForm1 form;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = form.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        form.move(frame.topLeft());
    }
    form.show();
    Shoot(&form, out, QStringLiteral("1-wpSelAction"));
    form.rgAction->SetItemIndex(2);
    form.btNext->click();
    Shoot(&form, out, QStringLiteral("2-wpPort"));
    form.btNext->click(); // the recognition runs on the page
    Shoot(&form, out, QStringLiteral("3-wpRecognize"));
    form.btStart->click();
    form.rgAction->SetItemIndex(0);
    form.btNext->click();
    Shoot(&form, out, QStringLiteral("4-wpSelDevice"));
    form.btStart->click();
    form.rgAction->SetItemIndex(3);
    form.btNext->click();
    Shoot(&form, out, QStringLiteral("5-wpSelDevice-remote"));
    form.btStart->click();
    form.rgAction->SetItemIndex(1);
    form.btNext->click();
    SetConfigFileDialog([&dir](const TFileDialogRequest&) {
        return QString::fromStdString(
            (dir.path() / "Dane" / "Konfiguracja nadajnika.CEN").string());
    });
    form.btFileDialog->click();
    Shoot(&form, out, QStringLiteral("6-wpFile"));
    return 0;
}
