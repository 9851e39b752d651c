// The QX417 memory image read from a device, decoded into the configuration list through
// the device's table. Every value decoded must come back alike when the list is encoded and
// decoded again (the encoding fills the rows the image did not reach with their defaults).
//
// Input: a flags byte, then the image: with RAW_BYTES the image's bytes (sent as their hex
// text), else the text as the device sent it.
#include "ImageRoundTrip.h"

#include "qx417/QX417Defs.h"

#include <QFile>

namespace {

constexpr uint8_t ROUND_TRIP = 0x02; // check the decoded lines

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InitQX417Defs();
    SetDumpFileName(QString::fromStdString((fuzz::Folder() / "Buf.txt").string()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    FuzzedDataProvider in(Data, Size);
    const auto flags = in.ConsumeIntegral<uint8_t>();
    const QString text = fuzz::ImageText(in, flags);
    // Each conversion adds a line to the debug file: start it afresh.
    QFile::remove(DumpFileName());
    QStringList list;
    ImageToList(list, text);

    if (!(flags & ROUND_TRIP)) return 0;
    fuzz::CheckRoundTrip(list);
    return 0;
}
