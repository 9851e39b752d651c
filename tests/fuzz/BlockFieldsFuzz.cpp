// One field of an AT or panel block decoded from what a device sent, on any bytes: the
// decoder reads nothing beyond the block (the sanitizers watch), adds exactly one line, and
// the value it gives encodes within the block's capacity.
//
// Input: family (bit 0: panel), kind, two parameters, the field's position and the received
// length (16 bits each, most significant first), then the block as it arrived.
#include "FuzzSupport.h"

#include "devlib/BlockFields.h"
#include "devlib/LibEngine.h"

#include <QtGlobal>

#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetLibraryEngineOptions();
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    constexpr size_t HeaderSize = 8;
    if (Size < HeaderSize) return 0;
    const bool panel = Data[0] & 1;
    TDataRec rec;
    rec.Name = QStringLiteral("edF");
    // Only the kinds of the family: the others show a box.
    rec.Kind = static_cast<uint8_t>(Data[1] % ((panel ? LastPanelKind : LastATKind) + 1));
    rec.Param1 = Data[2];
    rec.Param2 = Data[3];
    const int at = Data[4] << 8 | Data[5];
    const int received = Data[6] << 8 | Data[7];
    const std::string bytes(reinterpret_cast<const char*>(Data + HeaderSize), Size - HeaderSize);
    const int pos = at % (static_cast<int>(bytes.size()) + 8); // a few positions past the end
    // The block exactly as large as what arrived, so that any read past it is caught.
    std::vector<uint8_t> block(bytes.begin(), bytes.end());
    if (block.empty()) return 0;
    const int capacity = static_cast<int>(block.size());
    uint8_t* b = block.data();

    QStringList list;
    const bool added = panel ? DecodePanelField(b, capacity, received, list, pos, rec)
                             : DecodeATField(b, capacity, received, list, pos, rec);
    if (added != (list.size() == 1) || list.size() > 1) fuzz::Fail("not one line per field");
    if (!added) return 0;
    // A conversion error here would be a decoded value that is no value of its kind.
    const int end = panel ? EncodePanelField(b, capacity, list, pos, rec)
                          : EncodeATField(b, capacity, list, pos, rec);
    if (end > capacity) fuzz::Fail("encoded past the block");
    return 0;
}
