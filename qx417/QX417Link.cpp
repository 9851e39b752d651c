/*
 * Keeps one pointer to the installed link, which it never deletes, and answers the connection
 * questions through it, with false while none is installed.
 */
#include "QX417Link.h"

#include <QApplication>

namespace {
TTransmitLink* installedLink = nullptr;
} // namespace

TTransmitLink* SetTransmitLink(TTransmitLink* Link) {
    TTransmitLink* previous = installedLink;
    installedLink = Link;
    return previous;
}

TTransmitLink* TransmitLink() {
    return installedLink;
}

bool IsConnected() {
    // The order matters: a null pointer ends the test before any call, and a missing window before
    // its state is asked.
    return installedLink && installedLink->Exists() && installedLink->IsConnected();
}

bool IsLinkAlive() {
    return installedLink && installedLink->Exists() && installedLink->IsLinkAlive();
}

void CloseTransmitForm() {
    if (!IsConnected()) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    installedLink->Close();
    QGuiApplication::restoreOverrideCursor();
}
