/*
 * Holds the device table and the lookups on it. FindDeviceDef turns a code, a version and a marker
 * into a row number, which the other functions and the wizard use to refer to a device.
 */
#include "qvConsts.h"

#include "foundation/mSimples.h"

// The order counts, as the first match wins. Code 0x12 stands in rows 5 and 7, which differ in
// marker and version range.
constinit const std::array<RDeviceDef, 12> DeviceDefs = {{
    {0x29, "QX-417", "QX417.EXE", "Tolvern2009", 0x701, "", ""},
    {0x1B, "QX-658", "QX658.EXE", "Tolvern2009", 0x701, "", ""},
    {0x22, "QX-652", "QX652.EXE", "Tolvern2009", 0x701, "", ""},
    {0x1A, "QX-391", "QX391.EXE", "Tolvern2009", 0x701, "", ""},
    {0x16, "Wavern", "Tolvern3.EXE", "TolvernIII", 0x800, "", ""},
    {0x12, "QX-539 2009", "Tolvern2009.EXE", "Tolvern2009", 0x700, "06", ""},
    {0x17, "QX-273", "QX273.EXE", "Tolvern2009", 0x701, "", ""},
    {0x12, "QX539 2008 (seria QX-260)", "Tolvern3.EXE", "TolvernIII", 0x700, "", "05FF"},
    {0x0F, "QX-547", "Tolvern3.EXE", "TolvernIII", 0x700, "", ""},
    {0x0E, "QX-286", "Tolvern3.EXE", "TolvernIII", 0x300, "", ""},
    {0x0C, "QX-6120", "Tolvern3.EXE", "TolvernIII", 0x300, "", ""},
    {0x0D, "QX-2950/k", "Tolvern3.EXE", "TolvernIII", 0x300, "", ""},
}};

namespace {

// Character code by character code; a proper beginning is the smaller.
int CompareOrdinal(const QString& A, const QString& B) {
    return QString::compare(A, B, Qt::CaseSensitive);
}

// Both bounds are inclusive. Version "0512" lies below "06" and fails row 5, but is not above
// "05FF" and so fits row 7; "0600" does the reverse.
bool InVersionRange(const RDeviceDef& Def, const QString& Version) {
    const QString min = QString::fromLatin1(Def.MinVersion);
    const QString max = QString::fromLatin1(Def.MaxVersion);
    if (!max.isEmpty() && CompareOrdinal(Version, max) > 0) return false;
    if (!min.isEmpty() && CompareOrdinal(Version, min) < 0) return false;
    return true;
}

} // namespace

int FindDeviceDef(int64_t Code, const QString& Version, const QString& Marker) {
    for (size_t i = 0; i < DeviceDefs.size(); ++i) {
        const RDeviceDef& def = DeviceDefs[i];
        if (Code != def.Code) continue;
        if (!Marker.isEmpty() && Marker.toUpper() != QString::fromLatin1(def.Application).toUpper())
            continue;
        if (!Version.isEmpty() && !InVersionRange(def, Version)) continue;
        return static_cast<int>(i);
    }
    return -1;
}

void ShowFlagMark(bool Value, QStringList& SubItems) {
    SubItems << (Value ? QStringLiteral("*") : QStringLiteral(" "));
}

QString DeviceName(int Row) {
    // A row of -1 turns into a huge index here, and at() throws std::out_of_range.
    return QString::fromLatin1(DeviceDefs.at(static_cast<size_t>(Row)).Name);
}

QString DeviceProgram(int Row) {
    return QString::fromLatin1(DeviceDefs.at(static_cast<size_t>(Row)).Program);
}

// The lookup uses four characters from the third on: "010512" gives "0512", which with Type 0x12
// finds row 7. Type is shown as at least two upper-case hexadecimal digits, so 10 reads "0A".
TRecognition RecognizeIdentification(int32_t Type, const std::string& Version) {
    const QString text = QString::fromStdString(Version);
    TRecognition result{};
    result.Identification =
        FormatAt(QStringLiteral("Dane identyfikacyjne urządzenia: <@:@>"),
                 {QString::number(Type, 16).toUpper().rightJustified(2, u'0'), text});
    // The version's major and minor number follow its first two characters.
    result.Row = FindDeviceDef(Type, text.mid(2, 4), QString());
    result.Outcome = result.Row >= 0
                         ? QStringLiteral("Rozpoznane urządzenie: ") + DeviceName(result.Row)
                         : QStringLiteral("Nie udało się rozpoznać urządzenia");
    return result;
}
