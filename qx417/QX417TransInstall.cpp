// Linked into the QX417 program: its editor talks to the device through the transmission
// window from the start.
#include "QX417TransLink.h"

namespace {

const bool g_installed = [] {
    InstallQX417TransmitLink();
    return true;
}();

} // namespace
