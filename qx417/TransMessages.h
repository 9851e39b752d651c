#pragma once
// The window messages between the transmission window and the QX417 editor: an event whose
// type is the message number, carrying the message's two parameters.
#include <QEvent>

// Sent: LParam is the colour of the link lamp (a QRgb value).
constexpr int WM_SETLINKCOLOR = 0x8002;
// Posted: the device status was read or cleared.
constexpr int WM_STATUSCHANGED = 0xB801;
// Posted: the window gave the connection up; the editor disconnects.
constexpr int WM_LINKLOST = 0xB802;

class TWindowMessage : public QEvent {
public:
    TWindowMessage(int Msg, quintptr WParam, qintptr LParam)
        : QEvent(static_cast<QEvent::Type>(Msg)), WParam(WParam), LParam(LParam) {}

    int Msg() const { return static_cast<int>(type()); }

    quintptr WParam;
    qintptr LParam;
    qintptr Result = 0;
};
