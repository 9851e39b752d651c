// The QX417 memory image read from a device, decoded into the configuration list through
// the device's table. Every value decoded must come back alike when the list is encoded and
// decoded again (the encoding fills the rows the image did not reach with their defaults).
// A value is what a reader of the list sees: the first line of its name (the table has rows
// that share a name).
//
// Input: a flags byte, then the image: with RAW_BYTES the image's bytes (sent as their hex
// text), else the text as the device sent it.
#include "FuzzSupport.h"

#include "foundation/CommonTools.h"
#include "qx417/QX417Defs.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QFile>

namespace {

constexpr uint8_t RAW_BYTES = 0x01;
constexpr uint8_t ROUND_TRIP = 0x02; // check the decoded lines

QString ImageText(FuzzedDataProvider& In, uint8_t Flags) {
    const std::string rest = In.ConsumeRemainingBytesAsString();
    if (!(Flags & RAW_BYTES)) return QString::fromLatin1(rest.data(), qsizetype(rest.size()));
    QString text;
    ImageToHex(reinterpret_cast<const uint8_t*>(rest.data()), text,
               uint16_t(std::min<size_t>(rest.size(), ImageSize)));
    return text;
}

// Every name's first value in List must be the first value of that name in Again (a name
// missing from Again reads as empty).
void CheckFirstValues(const QStringList& List, const QStringList& Again) {
    const TListNameIndex before(List);
    const TListNameIndex after(Again);
    const auto valueOf = [](const QString& Line) {
        return QStringView(Line).mid(Line.indexOf(QLatin1Char('=')) + 1);
    };
    for (qsizetype i = 0; i < List.size(); ++i) {
        const QString& line = List[i];
        const QStringView name = QStringView(line).left(line.indexOf(QLatin1Char('=')));
        if (before.IndexOf(name) != i) continue; // not the first line of its name
        const int j = after.IndexOf(name);
        const QStringView again = j < 0 ? QStringView() : valueOf(Again[j]);
        if (valueOf(line) != again)
            fuzz::Fail(QStringLiteral("%1 changed by encoding and decoding: \"%2\", then \"%3\"")
                           .arg(name, valueOf(line), again)
                           .toStdString());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InitQX417Defs();
    SetDumpFileName(QString::fromStdString((fuzz::Folder() / "Buf.txt").string()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    FuzzedDataProvider in(Data, Size);
    const auto flags = in.ConsumeIntegral<uint8_t>();
    const QString text = ImageText(in, flags);
    // Each conversion adds a line to the debug file: start it afresh.
    QFile::remove(DumpFileName());
    QStringList list;
    ImageToList(list, text);

    if (!(flags & ROUND_TRIP)) return 0;
    QString again;
    ListToImage(list, again);
    QStringList relisted;
    ImageToList(relisted, again);
    CheckFirstValues(list, relisted);
    return 0;
}
