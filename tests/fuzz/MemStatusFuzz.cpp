// The memory-access window's readers of device answers: the standalone status answer and the
// number of events an event answer holds.
#include "FuzzSupport.h"
#include "foundation/MAFTrans.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    FuzzedDataProvider input(Data, Size);
    RDeviceCounts counts{};
    counts.Inputs = input.ConsumeIntegralInRange(0, 20);
    counts.Outputs = input.ConsumeIntegralInRange(0, 8);
    counts.FeatureFlags = input.ConsumeBool() ? 0x08 : 0;
    const int perBlock = input.ConsumeIntegralInRange(1, 12);
    const int size = input.ConsumeIntegralInRange(1, 30);
    const int wanted = input.ConsumeIntegralInRange(0, 12);
    const std::string text = input.ConsumeRemainingBytesAsString();
    const QString answer = QString::fromLatin1(text.data(), static_cast<int>(text.size()));

    RStatus status;
    ParseStatusAnswer(answer, counts, status);
    if (!status.Valid || status.Inputs.size() > counts.Inputs) std::abort();

    const QByteArray bytes(text.data(), static_cast<int>(text.size()));
    const int header = perBlock > 1 ? 3 : 2;
    const int events = EventsInAnswer(bytes, perBlock, header, size, wanted);
    // Every event counted lies inside the answer.
    if (events < 0 || events > wanted || (events > 0 && header + events * size > bytes.size()))
        std::abort();
    return 0;
}
