#pragma once

// Marks a function exported from a protocol or device library (all else stays hidden).
#define TOLVERN_EXPORT extern "C" __attribute__((visibility("default")))
