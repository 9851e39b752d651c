#pragma once
// Interim: [Port] Delay and the result texts, until the shared protocol pieces land.
#include <cstdint>
#include <string>

uint16_t ReadPortDelay();
std::string MemoryAccessResultText(int32_t code);
