/*
 * Connects the editor's abstract link to the one global transmission window. The calls look the
 * window up afresh, so the link object keeps no state and may outlive any window. Opening passes
 * on a factory for this program's window class; while no window exists, the queries answer false,
 * zero or a default view, and the commands do nothing of their own.
 */
#include "QX417TransLink.h"

#include "QX417Trans.h"

namespace {

TQX417TransmitForm* Window() {
    return qobject_cast<TQX417TransmitForm*>(TransmitForm);
}

} // namespace

bool TQX417TransmitLink::Open(const TOpenTransmitRequest& Request) {
    // The function is copied because the provider lambda keeps it after Request is gone. With no
    // function given, the provider stays empty, as calling an empty std::function throws.
    const std::function<QString()> code = Request.AccessCode;
    TAccessCodeProvider provider;
    if (code) provider = [code](QString& Code) { Code = code(); };
    return OpenTransmitForm(
        static_cast<uint16_t>(Request.ProtocolId), Request.Params, Request.ShowWindow,
        [] { return new TQX417TransmitForm; }, Request.DeviceConfigId, Request.ConfigIdLength,
        Request.ConfigIdAddress, provider, Request.Editor);
}

bool TQX417TransmitLink::Exists() const {
    return TransmitForm != nullptr;
}

bool TQX417TransmitLink::IsConnected() const {
    return TransmitForm && TransmitForm->IsConnected();
}

bool TQX417TransmitLink::IsLinkAlive() const {
    // Stricter than IsConnected: LinkState also fails while a status poll has gone unanswered.
    return Window() && Window()->LinkState();
}

void TQX417TransmitLink::Close() {
    FreeTransmitForm();
}

uint16_t TQX417TransmitLink::Transport() const {
    return TransmitForm ? TransmitForm->Transport() : 0;
}

TDeviceStatusView TQX417TransmitLink::Status() const {
    TDeviceStatusView view;
    const TQX417TransmitForm* window = Window();
    if (!window) return view;
    const TDeviceStatus& s = window->DeviceStatus;
    view.Valid = s.Valid;
    view.GsmLevel = s[sfGsmLevel];
    view.GsmMax = s[sfGsmMaxLevel];
    view.IP = s[sfOwnIP];
    view.IMEI = s[sfIMEI];
    view.Inputs = s[sfInputs];
    view.Outputs = s[sfOutputs];
    view.Arm1 = s[sfArming1];
    view.Arm2 = s[sfArming2];
    view.Battery = s[sfBattery];
    return view;
}

void TQX417TransmitLink::FinishSession() {
    if (TransmitForm) TransmitForm->FinishSession();
}

void TQX417TransmitLink::ShowSessionWindow() {
    if (TransmitForm) TransmitForm->ShowSessionWindow(true, true);
}

TTransmitLink& QX417TransmitLink() {
    static TQX417TransmitLink link;
    return link;
}

void InstallQX417TransmitLink() {
    SetTransmitLink(&QX417TransmitLink());
}
