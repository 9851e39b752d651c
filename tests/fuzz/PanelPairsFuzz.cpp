// The panel window's readers of device answers on any bytes: the pair decoder over a map that
// has every panel kind in every pair (fields near the block's end included), and the event
// page. Neither reads beyond the answer (the sanitizers watch) nor beyond the block; every
// field of the pair gives exactly one line; a page gives no more lines than it holds records.
//
// Input: selector (bit 0: event page, else a pair), the pair's index, the sub-index, then the
// answer as the panel library hands it over.
#include "FuzzSupport.h"

#include "devices/QX2950k/QX2950kTrans.h"
#include "devlib/DevDefs.h"
#include "devlib/LibEngine.h"
#include "devlib/PanelTrans.h"
#include "foundation/ModConsts.h"

#include <QtGlobal>

#include <string>

const TDeviceDefinitions& DeviceDefinitions() {
    static const TDeviceDefinitions defs = {{LIB_KIND_DEVICE, 4u},
                                            MakeDevLibraryInfo(0xFC, QStringLiteral("Fuzz"), 6, 2),
                                            QString(),
                                            nullptr,
                                            nullptr,
                                            nullptr};
    return defs;
}

namespace {

constexpr int Kinds = 13;
// Addresses of each kind's field: at the start, within a short block, near the block's end.
constexpr uint16_t Addresses[] = {0, 5, 60, 4600, 4607};

TDataRecs BuildMap() {
    TDataRecs recs;
    const PanelTrans::TPanelDevice& device = QX2950kTrans::Device();
    for (int p = 0; p < device.PairCount; ++p) {
        const bool indexed = device.Ops[device.Pairs[p].ReadOp].Indexed;
        for (uint8_t kind = 0; kind < Kinds; ++kind)
            for (uint16_t at : Addresses)
                recs.push_back({QStringLiteral("f%1_%2_%3").arg(p).arg(kind).arg(at), kind, at,
                                static_cast<uint16_t>(kind == dkPaddedText ? 0x20 : 3),
                                static_cast<uint16_t>(4), static_cast<uint16_t>(p),
                                static_cast<uint16_t>(indexed ? 1 : 255), 1});
    }
    return recs;
}

struct TNoSessions : TTransferSessions {
    bool OpenConnection() override { return false; }
    bool SendClock() override { return false; }
    bool RunOp(int, const std::string&, std::string*) override { return false; }
    void StepProgress(int&, int, int) override {}
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetLibraryEngineOptions();
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    constexpr size_t HeaderSize = 3;
    if (Size < HeaderSize) return 0;
    const std::string answer(reinterpret_cast<const char*>(Data + HeaderSize), Size - HeaderSize);
    if (Data[0] & 1) {
        const QStringList lines = PanelTrans::PanelEventPage(answer);
        if (lines.size() > std::max<int>(0, (static_cast<int>(answer.size()) - 3) / 8))
            fuzz::Fail("more events than records");
        return 0;
    }
    static const TDataRecs map = BuildMap();
    const PanelTrans::TPanelDevice& device = QX2950kTrans::Device();
    const int pair = Data[1] % device.PairCount;
    const int readOp = device.Pairs[pair].ReadOp;
    const bool indexed = device.Ops[readOp].Indexed;
    const int sub = indexed ? 1 : 255;
    const PanelTrans::TPanelTransferFamily family(device, map);
    TNoSessions none;
    QStringList list;
    TConfigTransfer(family, none).DecodeGroupBlock(readOp, Data[2] & 1 ? sub : 255, list, answer);
    // Only the pair's rows decode, each once, unless the sub-index names none of them.
    const int expected =
        (Data[2] & 1) || !indexed ? Kinds * static_cast<int>(std::size(Addresses)) : 0;
    if (list.size() > expected) fuzz::Fail("more lines than fields");
    return 0;
}
