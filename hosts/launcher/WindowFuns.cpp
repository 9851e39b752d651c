/*
 * Restores, raises and activates a top-level window and reports whether it became active; null and
 * child widgets are refused.
 */
#include "WindowFuns.h"

#include <QApplication>
#include <QWidget>

bool ForceForeground(QWidget* Window) {
    if (!Window || !Window->isWindow()) return false;
    if (Window->isActiveWindow()) return true;
    if (Window->isMinimized()) {
        // The attribute is borrowed for show() alone and then given its former value back.
        const bool quiet = Window->testAttribute(Qt::WA_ShowWithoutActivating);
        Window->setAttribute(Qt::WA_ShowWithoutActivating, true);
        Window->setWindowState(Window->windowState() & ~Qt::WindowMinimized);
        Window->show();
        Window->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
    }
    Window->raise();
    Window->activateWindow();
    if (!Window->isActiveWindow()) QApplication::setActiveWindow(Window);
    return Window->isActiveWindow();
}
