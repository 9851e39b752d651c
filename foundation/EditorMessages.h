#pragma once
// The window messages the memory-access editors answer, as events whose type is the message
// number (platform/MessageEvent.h).
#include "platform/MessageEvent.h"

constexpr int WM_STOREACCESSCODE = 0x8001; // sent: second parameter = four code characters
constexpr int WM_STATUSCHANGED = 0xB801;   // posted: the device status was read or cleared
constexpr int CN_KEYDOWN = 0xBD00;         // first parameter = key code
