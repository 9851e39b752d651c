// The configuration-file reader on any bytes: the file is split into lines, every line
// unscrambled, and the lines read as a configuration list. What is read must save and load
// back unchanged, and unscrambling must undo scrambling for every byte string.
#include "FuzzSupport.h"

#include "foundation/CommonTools.h"
#include "foundation/ConfigFiles.h"
#include "foundation/LineScrambler.h"
#include "platform/Errors.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

QString PathText(const std::filesystem::path& Path) {
    return QString::fromStdString(Path.string());
}

// Every line's value through the readers of the configuration list.
void ReadValues(const QStringList& List) {
    for (const QString& line : List) {
        const QString name = NameOfLine(line);
        if (name.isEmpty()) continue;
        GetValueStr(List, name, QString());
        try {
            GetValueInt(List, name, 0);
        } catch (const EConvertError&) {
        }
        try {
            GetValueFloat(List, name, 0);
        } catch (const EConvertError&) {
        }
        try {
            GetValueBool(List, name, false);
        } catch (const EConvertError&) {
        }
    }
}

void CheckScrambler(const QByteArray& Bytes, uint16_t Key, uint16_t Index) {
    if (UnscrambleBytes(ScrambleBytes(Bytes, Key, Index), Key, Index) != Bytes)
        fuzz::Fail("unscrambling does not undo scrambling");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const QString file = PathText(fuzz::WriteFile("config.cen", Data, Size));
    QStringList list;
    LoadConfigLines(file, list, ConfigMarker);
    ReadValues(list);

    QStringList saved = list;
    if (!SaveConfigFile(file, saved)) fuzz::Fail("save refused");
    QStringList loaded;
    LoadConfigLines(file, loaded);
    if (loaded != list) fuzz::Fail("a saved configuration loads back changed");

    FuzzedDataProvider in(Data, Size);
    const auto key = in.ConsumeIntegral<uint16_t>();
    const auto index = in.ConsumeIntegral<uint16_t>();
    const std::string rest = in.ConsumeRemainingBytesAsString();
    CheckScrambler(QByteArray(rest.data(), qsizetype(rest.size())), key, index);
    return 0;
}
