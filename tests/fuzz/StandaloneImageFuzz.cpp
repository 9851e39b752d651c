// The memory images of the QX652, QX658 and QX273 transmitters read from a device, decoded
// into the configuration list through the model's table; with ROUND_TRIP every value decoded
// must come back alike when the list is encoded and decoded again. Input: see ImageRoundTrip.h;
// flag QX273_TABLE picks the QX273's table, else QX658_TABLE the QX658's, else the QX652's.
#include "ImageRoundTrip.h"

#include "foundation/FoundationOptions.h"
#include "standalone/qx273/QX273Defs.h"
#include "standalone/qx652/QX652Defs.h"
#include "standalone/qx658/QX658Defs.h"

namespace {

constexpr uint8_t QX658_TABLE = 0x04;
constexpr uint8_t QX273_TABLE = 0x08;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    FuzzedDataProvider in(Data, Size);
    const auto flags = in.ConsumeIntegral<uint8_t>();
    const bool qx273 = flags & QX273_TABLE;
    const bool qx658 = !qx273 && (flags & QX658_TABLE);
    // The QX658 and QX273 programs' lists set values by name.
    FoundationOptions.AddValueSetsValue = qx658 || qx273;
    fuzz::RunImageInput(qx273   ? QX273DataRecs()
                        : qx658 ? QX658DataRecs()
                                : QX652DataRecs(),
                        flags, in);
    return 0;
}
