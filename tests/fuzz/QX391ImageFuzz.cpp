// The QX391 program's readers of device answers: the memory image decoded into the
// configuration list through the device's table (every value decoded must come back alike
// when the list is encoded and decoded again), and the event records of an event answer
// turned into their texts.
//
// Input: a flags byte, then with EVENTS the number of events asked for and the answer's
// bytes (header and 8-byte records); else the image as ImageRoundTrip.h reads it.
#include "ImageRoundTrip.h"

#include "foundation/MAFTrans.h"
#include "standalone/qx391/QX391Defs.h"
#include "standalone/qx391/QX391Events.h"

namespace {

constexpr uint8_t EVENTS = 0x04; // an event answer
constexpr uint8_t WITH_TIME = 0x08;

void CheckEvents(FuzzedDataProvider& In, uint8_t Flags) {
    const int wanted = In.ConsumeIntegralInRange(0, MemoryMap.EventsPerBlock);
    const std::string rest = In.ConsumeRemainingBytesAsString();
    const QByteArray bytes(rest.data(), qsizetype(rest.size()));
    const int size = MemoryMap.EventSize;
    const int records = EventsInAnswer(bytes, MemoryMap.EventsPerBlock, 3, size, wanted);
    for (int j = 0; j < records; ++j) {
        QString text;
        EventText(reinterpret_cast<const uint8_t*>(bytes.constData()) + 3 + j * size, 0,
                  Flags & WITH_TIME, text);
        if (!text.endsWith(QLatin1Char(')')) || text.indexOf(QStringLiteral(" (")) < 0)
            fuzz::Fail("an event text without its detail: " + text.toStdString());
        if ((Flags & WITH_TIME) && !text.startsWith(QStringLiteral("20")))
            fuzz::Fail("an event text without its time: " + text.toStdString());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InitQX391Defs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    FuzzedDataProvider in(Data, Size);
    const auto flags = in.ConsumeIntegral<uint8_t>();
    if (flags & EVENTS) {
        CheckEvents(in, flags);
        return 0;
    }
    fuzz::RunImageInput(DataRecs, flags, in);
    return 0;
}
