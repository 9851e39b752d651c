/*
 * Puts a catch for std::exception around event delivery; an event whose handler threw is reported
 * as not handled, with false.
 */
#include "Application.h"

#include "Misc.h"
#include "platform/Errors.h"

void HandleException(const std::exception& Error) {
    if (dynamic_cast<const EAbort*>(&Error)) return;
    ShowError(QString::fromUtf8(Error.what()));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        HandleException(e);
    }
    return false;
}
