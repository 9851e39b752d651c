// A configuration list of any content loaded into the QX539, QX547 or QX539_2k9 library, as a
// host loads
// a file: the built module in a small host of this process (its editor in an MDI area, every
// message box closed at once). A load marks nothing as modified, the configuration saves
// again with its header, and no saved value holds a character below the blank (a loaded
// line end must never become a second device command).
//
// Input: one byte (its value modulo 3: 0 QX539, 1 QX547, 2 QX539_2k9), then the list as UTF-8
// text, a line per "\n".
#include "FuzzSupport.h"

#include "foundation/LibIface.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QTimer>

#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct TLibrary {
    int DeviceCode = 0;
    // Interface 4, or 6 with its mode argument (0: a file).
    DL_LoadConfig4_t LoadConfig4 = nullptr;
    DL_SaveConfig4_t SaveConfig4 = nullptr;
    DL_LoadConfig6_t LoadConfig6 = nullptr;
    DL_SaveConfig6_t SaveConfig6 = nullptr;
    DL_GetDataChanged_t GetDataChanged = nullptr;
    DL_DestroyLibForm_t DestroyLibForm = nullptr;
    void* Module = nullptr;

    void LoadConfig(const QStringList* List) const {
        if (LoadConfig6)
            LoadConfig6(List, 0);
        else
            LoadConfig4(List);
    }
    bool SaveConfig(QStringList* List) const {
        return SaveConfig6 ? SaveConfig6(List, 0) : SaveConfig4(List);
    }
};

TLibrary Libraries[3];

template <typename T> T Entry(void* Module, const char* Name) {
    void* entry = dlsym(Module, Name);
    if (!entry) fuzz::Fail(std::string("missing export ") + Name);
    return reinterpret_cast<T>(reinterpret_cast<void (*)()>(entry));
}

TLibrary Bind(const char* File, QMdiArea* Screen) {
    const std::string path = std::string(GSM_DEVICES_DIR) + "/" + File;
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) fuzz::Fail(std::string("cannot load ") + path);
    TLibrary lib;
    lib.Module = module;
    lib.DeviceCode = Entry<DL_GetDevLibraryInfo_t>(module, "DL_GetDevLibraryInfo")().DeviceCode;
    const bool six = Entry<TL_GetTolvLibraryInfo_t>(module, "TL_GetTolvLibraryInfo")().Version == 6;
    if (six) {
        lib.LoadConfig6 = Entry<DL_LoadConfig6_t>(module, "DL_LoadConfig");
        lib.SaveConfig6 = Entry<DL_SaveConfig6_t>(module, "DL_SaveConfig");
    } else {
        lib.LoadConfig4 = Entry<DL_LoadConfig4_t>(module, "DL_LoadConfig");
        lib.SaveConfig4 = Entry<DL_SaveConfig4_t>(module, "DL_SaveConfig");
    }
    lib.GetDataChanged = Entry<DL_GetDataChanged_t>(module, "DL_GetDataChanged");
    lib.DestroyLibForm = Entry<DL_DestroyLibForm_t>(module, "DL_DestroyLibForm");
    Entry<DL_CreateLibForm_t>(module, "DL_CreateLibForm")(qApp, Screen);
    return lib;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TOLVERN_APP_DIR", QByteArray::fromStdString(fuzz::Folder().string()));
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // Kept to the end of the process: the libraries free their forms when they are unloaded.
    static QApplication* app = new QApplication(*argc, *argv);
    static QMainWindow* window = new QMainWindow;
    auto* screen = new QMdiArea(window);
    // The window stays hidden: a message box shown over a shown window tells every control of
    // the three editors that it is blocked, and again that it is free.
    window->setCentralWidget(screen);
    // A message box (a value that is no number) is answered at once.
    auto* closer = new QTimer(app);
    QObject::connect(closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    closer->start(0);
    Libraries[0] = Bind("QX539.so", screen);
    Libraries[1] = Bind("QX547.so", screen);
    Libraries[2] = Bind("QX539_2k9.so", screen);
    // As a host ends: each form goes and its library is unloaded while the library is whole
    // (at the process's end its statics would go before its finalisers run).
    std::atexit([] {
        for (const TLibrary& lib : Libraries) {
            lib.DestroyLibForm();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            dlclose(lib.Module);
        }
    });
    // The first load and save of each, so that what Qt sets up once is not taken for a leak.
    for (const TLibrary& lib : Libraries) {
        lib.LoadConfig(nullptr);
        QStringList saved;
        lib.SaveConfig(&saved);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 1) return 0;
    const TLibrary& lib = Libraries[Data[0] % 3];
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(Data + 1),
                                           static_cast<qsizetype>(Size - 1));
    const QStringList list = text.split(u'\n');
    lib.LoadConfig(&list);
    if (lib.GetDataChanged()) fuzz::Fail("a load marked the configuration modified");
    QStringList saved;
    if (!lib.SaveConfig(&saved)) fuzz::Fail("the loaded configuration does not save");
    if (saved.isEmpty() || saved.back() != QStringLiteral("Device=%1").arg(lib.DeviceCode))
        fuzz::Fail("the saved configuration ends without its device");
    for (const QString& line : saved) {
        if (line.startsWith(QStringLiteral("InfoText"))) continue; // the description's lines
        for (const QChar c : line)
            if (c.unicode() < 0x20) fuzz::Fail("a saved value holds a control character");
    }
    return 0;
}
