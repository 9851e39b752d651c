/*
 * Routes message boxes through a single handler held in a function-local static. RunMessageBox
 * calls the installed handler or, when that is empty, the default one, which maps the request to a
 * QMessageBox and the pressed button back to a Windows id. Code that swaps the handler for a while
 * gets the previous one back and can install it again.
 */
#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// Returned by reference, so that SetMessageHandler can replace the handler in place.
TMessageHandler& CurrentHandler() {
    static TMessageHandler handler;
    return handler;
}

QMessageBox::Icon IconOf(TMsgKind kind) {
    switch (kind) {
    case TMsgKind::Error:
        return QMessageBox::Critical;
    case TMsgKind::Warning:
        return QMessageBox::Warning;
    case TMsgKind::Information:
        return QMessageBox::Information;
    case TMsgKind::Confirmation:
        return QMessageBox::Question;
    }
    // Reached only by a value outside the enumeration.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(TMsgButtons buttons) {
    switch (buttons) {
    case TMsgButtons::Ok:
        return QMessageBox::Ok;
    case TMsgButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case TMsgButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case TMsgButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

} // namespace

TMessageHandler SetMessageHandler(TMessageHandler handler) {
    // Moved out before the new one is assigned. The result is empty when the default was in force,
    // and passing that back restores the default.
    TMessageHandler previous = std::move(CurrentHandler());
    CurrentHandler() = std::move(handler);
    return previous;
}

int RunMessageBox(const TMessageRequest& request) {
    const TMessageHandler& handler = CurrentHandler();
    return handler ? handler(request) : DefaultMessageHandler(request);
}

int DefaultMessageHandler(const TMessageRequest& request) {
    QMessageBox box(IconOf(request.Kind), request.Caption, request.Text, ButtonsOf(request.Buttons),
                    QApplication::activeWindow());
    // Escape and the window's close button then count as Cancel in the sets that have one.
    if (request.Buttons == TMsgButtons::YesNoCancel || request.Buttons == TMsgButtons::OkCancel)
        box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return idYes;
    case QMessageBox::No:
        return idNo;
    case QMessageBox::Ok:
        return idOk;
    case QMessageBox::Cancel:
        return idCancel;
    default:
        // Reached when exec() reports none of the four buttons; a box with only OK has no Cancel
        // to report, so it gives idOk.
        return request.Buttons == TMsgButtons::Ok ? idOk : idCancel;
    }
}
