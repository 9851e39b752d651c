// DevLibShots <folder>: pictures of the AT transmission window on a real display (the tools
// dialog after reading the version from the simulated transmitter, and an automatic window
// after a whole send), for scripts/screenshots.sh.
#include "AtSim.h"
#include "ProbeLibraryFixture.h"
#include "devlib/ATFTrans.h"
#include "foundation/Folders.h"
#include "foundation/IniFile.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "foundation/ProtIface3.h"
#include "foundation/TransShell.h"

#include "tests/support/WindowShots.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace {

void HandOver(void*, uint32_t, TProtocolLibRecord* Rec) {
    BindProtLibrary(QStringLiteral(TOLVERN_DIST_DIR "/Program/Protocols/Cmdwire.so"), *Rec);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    TProbeLibraryStarted library;
    sim::TAtSim device;
    device.SetVersion(0xFA, "010203");
    device.LinkAs(library.App.path(), 1);
    device.Start();
    SetProtocolHandler(HandOver, nullptr);
    SettingsFile().WriteInteger("Port", "Port", 1);
    TransmitModalRunner() = [](QDialog* Window) {
        Window->show();
        return 1;
    };
    {
        DevLib::TModTransmitForm tools;
        tools.show();
        tools.bbGetVer->click();
        tools.bbGetEventCnt->click();
        Shoot(&tools, folder, QStringLiteral("1-tools"));
    }
    {
        DevLib::TModTransmitForm window;
        window.SetManualMode(false);
        window.show();
        window.SendConfig(FactoryValues, false);
        Shoot(&window, folder, QStringLiteral("2-automatic-send"));
    }
    SetProtocolHandler(nullptr, nullptr);
    return 0;
}
