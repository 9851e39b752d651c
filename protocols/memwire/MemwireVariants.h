#pragma once
// What sets the three cable libraries apart.
#include "protocols/memwire/PMAoCComm.h"

extern const TMemwireVariant kMemwireVariant;  // interface 3
extern const TMemwireVariant kMemwire4Variant; // interface 4
extern const TMemwireVariant kMemwire5Variant; // interface 5
