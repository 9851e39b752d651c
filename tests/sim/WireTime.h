#pragma once
// Wire time of what went over a simulated memory-access line, for the transfer benchmarks.
#include "MemAccessSim.h"

#include <cstdio>
#include <string>

namespace sim {

// Seconds the received bytes and the replies (ReplyLength of each request) take at Baud, 8N1.
template <typename ReplyLengthFn>
double WireSeconds(const TMemAccessSim& Device, ReplyLengthFn ReplyLength, int Baud) {
    size_t bytes = Device.Received().size();
    for (const std::string& r : Device.Requests())
        bytes += ReplyLength(r);
    return bytes * 10.0 / Baud;
}

// One benchmark line: the measured time, the wire time and their ratio.
inline void ReportWireRatio(const char* What, double Seconds, double Wire) {
    std::printf("%-28s %8.3f s   wire %8.3f s   ratio %5.2f\n", What, Seconds, Wire,
                Wire > 0 ? Seconds / Wire : 0.0);
}

} // namespace sim
