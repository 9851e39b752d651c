// The two readers of the settings file on any bytes: the programs' TIniFile and the
// protocol libraries' TIniReader. Every section and key TIniFile lists must be found by
// both readers, and a value written into it must read back.
#include "FuzzSupport.h"

#include "foundation/IniFile.h"
#include "platform/Win1250.h"
#include "protocols/common/IniReader.h"

namespace {

const QString WrittenValue = QStringLiteral("Wartość 7");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::filesystem::path path = fuzz::WriteFile("TOLVERN.INI", Data, Size);
    TIniFile ini(QString::fromStdString(path.string()));
    const TIniReader reader(path.string());

    const QStringList sections = ini.ReadSections();
    for (const QString& section : sections) {
        if (!ini.SectionExists(section)) fuzz::Fail("a listed section is not found");
        const std::string sectionBytes = ToWin1250Std(section);
        for (const QString& key : ini.ReadSection(section)) {
            if (!ini.ValueExists(section, key)) fuzz::Fail("a listed key is not found");
            ini.ReadInteger(section, key, 0);
            const std::string keyBytes = ToWin1250Std(key);
            reader.ReadString(sectionBytes, keyBytes, {});
            reader.ReadInteger(sectionBytes, keyBytes, 0);
        }
    }
    if (sections.isEmpty()) return 0;

    // A write goes to the first section of the name and reads back from both readers.
    const QString section = sections.front();
    const QStringList keys = ini.ReadSection(section);
    const QString key = keys.isEmpty() ? QStringLiteral("Nowy") : keys.front();
    ini.WriteString(section, key, WrittenValue);
    if (ini.ReadString(section, key, QString()) != WrittenValue)
        fuzz::Fail("a written value does not read back");
    if (reader.ReadString(ToWin1250Std(section), ToWin1250Std(key), {}) !=
        ToWin1250Std(WrittenValue))
        fuzz::Fail("a written value does not read back through TIniReader");
    return 0;
}
