#pragma once
// COM port n of the suite: the entry "COM<n>" in the folder of the settings file (normally
// a link to the real device), else /dev/ttyS<n-1>.
#include <cstdint>
#include <string>

// The device path of COM port Number; empty for numbers outside 1 to 255, which no port has.
std::string ComPortPath(const std::string& SettingsFolder, int32_t Number);
