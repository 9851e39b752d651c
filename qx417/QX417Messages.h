#pragma once
// The window messages the QX417 editor answers, as events whose type is the message number.
#include "foundation/EditorMessages.h"

#include <QEvent>

#include <cstdint>

constexpr int WM_SETLINKCOLOR = 0x8002; // sent: second parameter = indicator colour (RGB)
constexpr int WM_LINKLOST = 0xB802;     // posted: the transmission window gave the link up
// The system's power notice has no counterpart here; its event type is the message number
// moved into the user range.
constexpr int WM_POWERBROADCAST = QEvent::User + 0x0218;
constexpr intptr_t PBT_APMSUSPEND = 4;
