// Screenshots of the hosts' choosers, transmission-parameters window, main windows (each
// with a probe library's editor), template list and installer windows on a real display
// (scripts/screenshots.sh hosts runs it under Xvfb): HostShots OUTFOLDER. Each window is saved
// as <name>.png and the whole screen as <name>-screen.png.
#include "MemAccessSim.h"
#include "TestPaths.h"
#include "WindowShots.h"

#include "foundation/Folders.h"
#include "foundation/tvtemplate.h"
#include "hosts/common/FTrans.h"
#include "hosts/common/HostMain.h"
#include "hosts/common/HostScans.h"
#include "hosts/common/HostSettings.h"
#include "hosts/common/TvMain.h"
#include "hosts/common/install.h"
#include "hosts/common/selProt.h"
#include "hosts/common/tvSelect.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

// Runs the steps in one fixed order, since they share one temporary host folder, one process-wide
// host selection and one port number. The result is 2 without an output folder, 1 when a library
// scan fails and 0 once the last window has been shot.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "HostShots OUTFOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    fs::create_directories(out.toStdString());
    testsupport::TempDir dir;
    // copy_file creates no parent folders, so both have to exist before the loops below fill them.
    fs::create_directory(dir / "Devices");
    fs::create_directory(dir / "Protocols");
    for (const char* name : {"TD6", "TD6b", "TD4"})
        fs::copy_file(fs::path(HOSTLIB_DIR) / (std::string(name) + ".so"),
                      dir / "Devices" / (std::string(name) + ".so"));
    for (const char* name : {"Memwire", "Memnet", "Bytewire", "Cmdwire", "Tolvwire"})
        fs::copy_file(testsupport::ProtocolLibrary(name),
                      dir / "Protocols" / (std::string(name) + ".so"));
    // Both variables are set before InitHost and the scans, so they are in place when the first
    // host code runs.
    setenv("TOLVERN_APP_DIR", dir.path().c_str(), 1);
    setenv("TOLVERN_COMM_READ_TIMEOUT_MS", "30", 1);
    Hosts::InitHost(Hosts::Tolvern2009, QString::fromStdString(dir.path().string()));
    if (!Hosts::ScanDevLibraries() || !Hosts::ScanProtLibraries()) return 1;

    {
        // The enclosing block destroys the chooser once it is saved, so it cannot show up in the
        // later whole-screen pictures.
        Hosts::TFSelectDevice chooser;
        chooser.SetSelected(1);
        chooser.show();
        Shoot(&chooser, out, QStringLiteral("1-device-chooser"));
    }
    {
        Hosts::TSelectProtForm chooser;
        // These rows are literal texts added here, not names found by the scan above.
        chooser.liProtocols->addItems({QStringLiteral("MemoryAccess over Cable (RS)"),
                                       QStringLiteral("Byte by byte (RS)"),
                                       QString::fromUtf8("MemoryAccess over Network (Sieć)")});
        chooser.liProtocols->setCurrentRow(0);
        chooser.show();
        Shoot(&chooser, out, QStringLiteral("2-protocol-chooser"));
    }

    sim::TMemAccessSim device;
    // The version and the link are set up before Start, and all three before the form's button is
    // clicked, so the first query already finds the device.
    device.SetVersion(0x12, "010601");
    device.LinkAs(dir.path(), 1);
    device.Start();
    Hosts::TTransmitForm form;
    form.show();
    Shoot(&form, out, QStringLiteral("3-transmit-empty"));
    // click() emits its signal before it returns, so slots connected directly have run by the time
    // the next picture is taken.
    form.bbGetVer->click();
    Shoot(&form, out, QStringLiteral("4-transmit-recognised"));
    // The same form stays open and only its page changes, so pictures 5 and 6 show it after the
    // version query.
    form.pcCfg->setCurrentWidget(form.tsLocal);
    Shoot(&form, out, QStringLiteral("5-transmit-local"));
    form.pcCfg->setCurrentWidget(form.tsNet);
    Shoot(&form, out, QStringLiteral("6-transmit-network"));
    // The first simulator ends here because the silent one below is linked in the same folder
    // under the same number 1.
    device.Stop();
    form.hide(); // the hosts' message loops end with the last window shown

    // A line nobody answers: every serial library is tried.
    sim::TMemAccessSim silent;
    // The fault is in place before Start, so even the first request meets silence.
    silent.InjectFault(sim::TSimFault::Silence, -1);
    silent.LinkAs(dir.path(), 1);
    silent.Start();
    Hosts::TTransmitForm walk;
    walk.show();
    walk.bbGetVer->click();
    Shoot(&walk, out, QStringLiteral("7-transmit-silent-line"));
    walk.hide();

    // The two main windows with the QX-539 probe's editor.
    SettingsFile().WriteString(QStringLiteral("Application"), QStringLiteral("Accept"),
                               QStringLiteral("1"));
    // Every message from here on is answered with yes, so no question waits for a user when the
    // main windows close. The handler stays set for the rest of the run.
    SetMessageHandler([](const TMessageRequest&) { return idYes; });
    for (const Hosts::THostVariant* variant : {&Hosts::Tolvern2009, &Hosts::Tolvern3}) {
        Hosts::THostMainOptions options;
        options.Variant = variant;
        options.Params = {QStringLiteral("/NEW"), QStringLiteral("18")};
        options.HostFolder = QString::fromStdString(dir.path().string());
        // The variant is told by its address, which works because the loop holds pointers to the
        // two global objects and not copies.
        const QString name = variant == &Hosts::Tolvern2009 ? QStringLiteral("8-Tolvern2009-main")
                                                            : QStringLiteral("9-Tolvern3-main");
        // The window is shot while it is up, then closed by a zero timer, so the close runs from
        // the event loop after this callback has returned. Form is also the timer's context, so
        // nothing fires if it is gone by then.
        options.Shown = [&out, name](Hosts::T_MainForm* Form) {
            Shoot(Form, out, name);
            QTimer::singleShot(0, Form, [Form] { Form->close(); });
        };
        Hosts::RunHostMain(options);
    }

    // The template list of the QX-539 and the installer window of both hosts.
    fs::create_directory(dir / "Templates");
    // The prefix 0012 read as hexadecimal is 18, the number passed to FillList below. The
    // extensions come in both upper and lower case.
    for (const char* name : {"0012_Biuro.CEF", "0012_Biuro.CES", "0012_dom.CES", "0012_zz.cef"})
        std::ofstream(dir / "Templates" / name) << "x";
    {
        TTemplateForm templates;
        templates.FillList(18, QStringLiteral("QX-539"));
        templates.show();
        Shoot(&templates, out, QStringLiteral("10-template-list"));
    }
    for (const Hosts::THostVariant* variant : {&Hosts::Tolvern2009, &Hosts::Tolvern3}) {
        // The host is selected before the form is constructed, so the form is built for that
        // variant.
        Hosts::SelectHost(*variant);
        Hosts::TInstallForm install(QStringLiteral("/opt/Tolvern2009"));
        // The fields are only filled in and the install button is never clicked, so the folders
        // named here need not exist.
        install.edTargetFolder->setText(QStringLiteral("/media/usb"));
        install.edCode->setText(QStringLiteral("abc"));
        install.show();
        Shoot(&install, out,
              variant == &Hosts::Tolvern2009 ? QStringLiteral("11-Tolvern2009-install")
                                             : QStringLiteral("12-Tolvern3-install"));
    }
    return 0;
}
