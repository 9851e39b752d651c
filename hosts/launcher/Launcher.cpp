/*
 * Starts the launcher in a fixed order: shared tools, licence question, library scan, window. Each
 * step may end the run before the window exists.
 */
#include "Launcher.h"

#include "qvProtScan.h"

#include "foundation/Folders.h"
#include "foundation/tvTools.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>

int RunLauncher(const TLauncherOptions& Options) {
    InitCommonTools(Options.RootFolder);
    if (!AskLicenceAgreement()) return 0;
    if (!ScanLocalProtLibraries()) return 1;
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tolvern"));
    // WA_DeleteOnClose deletes the form when it closes, and QPointer then turns null. If Shown
    // closes the window, the event loop is therefore not entered.
    QPointer<TForm1> form = new TForm1(nullptr, Options.Waits);
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = form->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        form->move(frame.topLeft());
    }
    form->show();
    if (Options.Shown) Options.Shown(form);
    if (form && form->isVisible()) QApplication::exec();
    return 0;
}
