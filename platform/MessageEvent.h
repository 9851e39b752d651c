#pragma once
// A window message as an event: its type is the message number (between QEvent::User and
// QEvent::MaxUser), with the two parameters and the handler's result. "Sent" is
// QCoreApplication::sendEvent, "posted" is postEvent. A receiver in another module tests the
// event's type and then static_casts (no dynamic_cast across modules).
#include <QEvent>

#include <cstdint>

class TMessageEvent : public QEvent {
public:
    TMessageEvent(int Msg, intptr_t WParam = 0, intptr_t LParam = 0)
        : QEvent(static_cast<QEvent::Type>(Msg)), WParam(WParam), LParam(LParam) {}
    intptr_t WParam;
    intptr_t LParam;
    intptr_t Result = 0;
};
