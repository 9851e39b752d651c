#include "QX417Link.h"

#include <QApplication>

namespace {
TTransmitLink* installedLink = nullptr;
TConnectionWizardFunc wizard;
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

void SetConnectionWizard(TConnectionWizardFunc Wizard) {
    wizard = std::move(Wizard);
}

bool RunConnectionWizard(QString& Code, int32_t& ProtocolId, TConnectionParams& Params,
                         bool FromCommandLine) {
    return wizard && wizard(Code, ProtocolId, Params, FromCommandLine);
}
