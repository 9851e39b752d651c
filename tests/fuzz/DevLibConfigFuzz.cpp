// DL_LoadConfig of one device library on any configuration list, through a small host in
// this process: the library bound by the hosts' loader (DEVLIB_PATH, interface
// DEVLIB_INTERFACE), its form created in a main window's MDI area, every box it shows closed.
// What the library saves after loading a list must load and save back unchanged.
//
// Input: the configuration list, one line per LF (a CR before it dropped), in Windows-1250.
#include "FuzzSupport.h"

#include "foundation/Folders.h"
#include "hosts/common/HostSettings.h"
#include "hosts/common/LibIface.h"
#include "platform/Win1250.h"

#include <QApplication>
#include <QMdiArea>
#include <QTimer>

#include <cstdlib>
#include <vector>

namespace {

// Closes every modal window the library opens, as soon as its own loop runs.
void CloseModals() {
    auto* timer = new QTimer(qApp);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    timer->start();
}

QStringList Lines(const uint8_t* Data, size_t Size) {
    QStringList list;
    const QByteArray bytes(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        list.append(FromWin1250(line));
    }
    return list;
}

QMdiArea* g_screen = nullptr;

// The library unloaded before the leak check at exit. The application stays: Qt's statics made
// after this handler was set (the input device list, once a long run has needed it) are gone by
// the time it runs.
void EndHost() {
    Hosts::CloseDevLibrary();
    delete g_screen;
}

// The saved lists shown to load back unchanged, by hash, in a table made once (a run that
// allocates and keeps would be taken for a leak). A list may take another's place, which only
// means that it is loaded again when it comes back.
std::vector<size_t> g_shown(size_t{1} << 20);

bool ShownBefore(const QStringList& Saved) {
    const size_t hash = qHash(Saved) | 1;
    size_t& slot = g_shown[(hash >> 1) & (g_shown.size() - 1)];
    if (slot == hash) return true;
    slot = hash;
    return false;
}

// What the library saves: false when it refuses.
bool Saved(QStringList& List) {
    List.clear();
    return Hosts::SaveDevConfig(List);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const QString folder = QString::fromStdString(fuzz::Folder().string());
    setenv("TOLVERN_APP_DIR", fuzz::Folder().c_str(), 1);
    // Kept to the end of the process (see EndHost).
    new QApplication(*Argc, *Argv);
    Hosts::SelectHost(DEVLIB_INTERFACE == 4 ? Hosts::Tolvern3 : Hosts::Tolvern2009);
    InitHostFolders(folder);
    g_screen = new QMdiArea;
    Hosts::SetDevLibScreen(g_screen);
    if (!Hosts::SwitchDevLibrary(QStringLiteral(DEVLIB_PATH)))
        fuzz::Fail("the library does not bind");
    CloseModals();
    std::atexit(EndHost);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const QStringList list = Lines(Data, Size);
    Hosts::LoadDevConfig(&list);
    QStringList first;
    if (!Saved(first)) return 0;
    // Many inputs save as one saved before (the lines no control reads make no difference):
    // such a list has been shown to load back unchanged already.
    if (ShownBefore(first)) {
        QCoreApplication::processEvents();
        return 0;
    }
    Hosts::LoadDevConfig(&first);
    QStringList second;
    if (!Saved(second)) fuzz::Fail("a saved configuration is refused");
    if (second != first)
        fuzz::Fail("a saved configuration loads back changed: " + first.join(u'|').toStdString() +
                   " / " + second.join(u'|').toStdString());
    QCoreApplication::processEvents();
    return 0;
}
