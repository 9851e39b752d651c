// The AT family's event answers as a device sends them: the event count or one page of the
// last events read through Cmdwire (its units linked in) from the device on the line, which
// answers with the input's reply stream, then decoded into the event list's lines. No more
// lines than the page claims and than its block holds; nothing read beyond the block.
//
// Input (read from its end): a flags byte, a capacity byte, then the reply stream.
#include "FuzzSupport.h"
#include "ReplyDevice.h"

#include "devlib/ATFTools.h"
#include "platform/Win1250.h"
#include "protocols/serial3/Serial3Library.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QtGlobal>

namespace {

constexpr uint8_t COUNT = 0x01;      // the event count, else a page of events
constexpr uint8_t WITH_TIME = 0x02;  // the device has a clock
constexpr uint8_t TEXT = 0x04;       // the page as a text block, not hex
constexpr uint8_t FULL_BLOCK = 0x08; // the block of interface 4, else a small one
constexpr size_t MAX_STREAM = 4096;
constexpr int BlockSize4 = 4609;
constexpr int Header = 3;
constexpr int RecordSize = 8;

// The operations as the AT device tables have them.
constexpr TCommOpRec EventCount{"GetEventCnt", "AT+POIZ", 4, "+PIZ: ", 0, 0, 0, "", 0, 1, 1};
constexpr TCommOpRec LastEvents{"GetLastEvents", "AT+POBZ", 1, "+PBZ: ", 0, 0, 0, "", 0, 1, 1};

fuzz::TReplyDevice* g_device = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    g_device = &fuzz::OpenLineDevice(fuzz::TFraming::LfLines, Serial3Library());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    FuzzedDataProvider in(Data, Size);
    const auto flags = in.ConsumeIntegral<uint8_t>();
    const int small = in.ConsumeIntegralInRange(1, 64);
    const int capacity = (flags & FULL_BLOCK) ? BlockSize4 : small;
    g_device->SetReplies(in.ConsumeBytesAsString(MAX_STREAM));

    TCommOpRec op = (flags & COUNT) ? EventCount : LastEvents;
    if (flags & TEXT) op.Binary = 0;
    const TSessionArgs args{op.Command, op.ReplyPrefix,
                            "1234",     static_cast<int32_t>(op.DataLen & 0xFFFF),
                            op.Binary,  "0000"};
    std::string raw;
    if (Serial3Library().DoCommSession(args, &raw) != 0) return 0;
    const QString answer = FromWin1250(raw);
    if (flags & COUNT) {
        ATFTools::ATEventCount(answer);
        return 0;
    }
    const QStringList lines = ATFTools::DecodeATEventPage(answer, op, capacity, flags & WITH_TIME);
    if (lines.size() > 255 || lines.size() > std::max(0, (capacity - Header) / RecordSize))
        fuzz::Fail("more events than the block holds");
    for (const QString& line : lines)
        if (line.isEmpty()) fuzz::Fail("an event without text");
    return 0;
}
