#pragma once
// A window message as an event whose type is the message number, carrying its two
// parameters and, when sent, a result.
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
