// The QX417 memory image read from a device, decoded into the configuration list through
// the device's table. Every value decoded must come back alike when the list is encoded and
// decoded again (the encoding fills the rows the image did not reach with their defaults).
// Input: see ImageRoundTrip.h.
#include "ImageRoundTrip.h"

#include "qx417/QX417BufDump.h"
#include "qx417/QX417Defs.h"

#include <QFile>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InitQX417Defs();
    SetDumpFileName(QString::fromStdString((fuzz::Folder() / "Buf.txt").string()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    FuzzedDataProvider in(Data, Size);
    const auto flags = in.ConsumeIntegral<uint8_t>();
    // Each conversion adds a line to the debug file: start it afresh.
    QFile::remove(DumpFileName());
    fuzz::RunImageInput(DataRecs, flags, in);
    return 0;
}
