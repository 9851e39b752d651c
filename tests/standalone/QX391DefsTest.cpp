// The QX391 definitions: the control-to-memory table against its families, the factory and
// default texts and the factory image.
#include "standalone/qx391/QX391Defs.h"

#include "foundation/MAFTools.h"
#include "foundation/ModConsts.h"

#include <gtest/gtest.h>

#include <QSet>

#include <vector>

namespace {

// The complete factory list as key=value lines, with the factory access code and cipher key passed
// in by the caller.
QStringList Factory() {
    return QX391FactoryLines(QLatin1String(QX391FactoryAccessCode),
                             QLatin1String(QX391FactoryCipherKey));
}

// The image starts as zeros, so a byte no row writes reads as 0. End, when given, receives the
// encoder's result, the position after the last byte written.
std::vector<uint8_t> FactoryImage(const QStringList& List, int* End = nullptr) {
    std::vector<uint8_t> image(ImageSize, 0);
    const int end = EncodeImage(QX391DataRecs(), List, image.data());
    if (End) *End = end;
    return image;
}

QString Value(const QStringList& List, const QString& Key) {
    for (const QString& line : List)
        if (line.section(QLatin1Char('='), 0, 0) == Key) return line.section(QLatin1Char('='), 1);
    return QStringLiteral("<none>");
}

TEST(QX391Defs, CountsAndRowsInsideTheConfiguration) {
    InitQX391Defs();
    // These counts pin the tables: adding or removing a row means changing the number here and
    // checking the addresses that follow.
    EXPECT_EQ(DataRecs.size(), 799u);
    EXPECT_EQ(CommOpRecs.size(), 8);
    EXPECT_EQ(FactoryValues.size(), 241);
    EXPECT_EQ(DefaultValues.size(), 42);
    EXPECT_EQ(DeviceRecord.DeviceCode, 26);
    QSet<QString> names;
    int highest = 0;
    for (const TDataRec& r : DataRecs) {
        // Rows are looked up by name, so a second row with the same name could never be reached
        // that way.
        EXPECT_FALSE(names.contains(r.Name)) << r.Name.toStdString();
        names.insert(r.Name);
        EXPECT_LE(r.Address, MemoryMap.LastAddress) << r.Name.toStdString();
        highest = std::max<int>(highest, r.Address);
    }
    // The highest address is the start of edSBNazwa200, the last row of the table.
    EXPECT_EQ(highest, 0x3EAA);
    // 600 phone-book keys have no factory value; 41 factory keys have no row.
    int withoutRow = 0;
    for (const QString& line : FactoryValues) {
        const QString key = line.section(QLatin1Char('='), 0, 0);
        EXPECT_FALSE(key.startsWith(QLatin1String("edStacja")) ||
                     key.startsWith(QLatin1String("edSBNazwa")) ||
                     key.startsWith(QLatin1String("cmSBOpis")));
        // Counts factory keys that never reach the image because no row gives them an address.
        if (!names.contains(key)) ++withoutRow;
    }
    EXPECT_EQ(withoutRow, 42); // CACode and the 41 list keys
}

// Mostly the last member of a family is checked, since a wrong step between members adds up there.
// cmWeRR14 at 0x000D is 13 bytes after cmWeRR1, so the step is one byte.
TEST(QX391Defs, RowsOfTheFamilies) {
    const struct {
        const char* Name;
        int Kind, Address, Param1, Param2;
    } cases[] = {
        {"cmWeRR1", 12, 0x0000, 0, 5},
        {"cmWeRR14", 12, 0x000D, 0, 5},
        {"cmWeTyp14", 1, 0x001B, 6, 2},
        {"cmSBOpis200", 2, 0x00E3, 0, 0},
        {"edWeLicz14", 4, 0x0102, 0, 0},
        {"edStacja200", 7, 0x1090, 0, 20},
        {"edNazwaAPN2", 7, 0x1109, 0, 101},
        {"edHasloAPN2", 7, 0x1207, 0, 51},
        {"edCipherKey", 17, 0x1249, 0, 16},
        {"cmWyRo4", 12, 0x127D, 5, 3},
        {"edWyCzas4", 3, 0x1285, 0, 0},
        {"edPIN", 5, 0x128E, 48, 4},
        {"edRemotePort2", 13, 0x12B0, 0, 5},
        {"edRemoteIP2", 14, 0x12C9, 0, 15},
        {"edSBKodLong5", 7, 0x143D, 0, 161},
        {"edSBKodLong3", 7, 0x157F, 0, 161},
        {"edSBLongWeA14", 7, 0x1762 + 13 * 161, 0, 161},
        {"edSBLongWyP4", 7, 0x2B82 + 3 * 161, 0, 161},
        {"edSBNazwa200", 7, 0x3EAA, 0, 20},
    };
    // The lookup is asserted because the lines after it read through the pointer.
    for (const auto& c : cases) {
        const TDataRec* r = FindDataRec(QX391DataRecs(), QString::fromLatin1(c.Name));
        ASSERT_NE(r, nullptr) << c.Name;
        EXPECT_EQ(r->Kind, c.Kind) << c.Name;
        EXPECT_EQ(r->Address, c.Address) << c.Name;
        EXPECT_EQ(r->Param1, c.Param1) << c.Name;
        EXPECT_EQ(r->Param2, c.Param2) << c.Name;
    }
    // table order: edSBKodLong4, 5, then 2, 3
    const TDataRecs& rows = QX391DataRecs();
    // The order matters beyond lookup: encoding and decoding go through the rows in sequence, and
    // here 4 and 5 come before 2 and 3.
    EXPECT_EQ(rows[545].Name, QStringLiteral("edSBKodLong4"));
    EXPECT_EQ(rows[547].Name, QStringLiteral("edSBKodLong2"));
    EXPECT_EQ(rows.back().Name, QStringLiteral("edSBNazwa200"));
}

TEST(QX391Defs, FactoryImage) {
    int end = 0;
    const std::vector<uint8_t> image = FactoryImage(Factory(), &end);
    const struct {
        int Address;
        std::vector<uint8_t> Bytes;
    } cases[] = {
        {0x00E8, {0xFF, 0xFF}},
        {0x1249,
         {0x9F, 0x3B, 0x6D, 0x1E, 0x8A, 0x4C, 0x7F, 0x25, 0xB0, 0xE9, 0xD3, 0xA6, 0x1C, 0x8F, 0x4B,
          0x72}},
        {0x1269, {0x3C}},
        {0x128E, {0x20, 0x20, 0x20, 0x20}},
        {0x12A6, {'0', '8', '0', '8', '2'}},
        {0x2E06, {0x09, 0x57, 0x65, 0x6A, 0x9C, 0x63, 0x69, 0x65, 0x20, 0x31}},
        {0x000E, {0x40}}, // input kind 0, type 1
    };
    // Each case gives a start address and the bytes expected from there on. A mismatch prints its
    // address in hexadecimal.
    for (const auto& c : cases)
        for (size_t i = 0; i < c.Bytes.size(); ++i)
            EXPECT_EQ(image[c.Address + i], c.Bytes[i]) << std::hex << c.Address + i;
    // The last row starts at 0x3EAA and has no factory value, so the image ends one byte later and
    // does not take the 20 bytes the row allows.
    EXPECT_EQ(end, 0x3EAB);

    QStringList list = Factory();
    // The '=' in the pattern keeps keys such as cmWeRo10 from being changed as well.
    list.replaceInStrings(QStringLiteral("cmWeRo1=0"), QStringLiteral("cmWeRo1=3"));
    // Type 1 sits in the top two bits and gives 0x40. Setting the low bits to 3 must keep it,
    // giving 0x43.
    EXPECT_EQ(FactoryImage(list)[0x000E], 0x43);
}

// Several settings share one byte, so writing one must preserve the bits of the other. In the
// first case 7 fills the low bits and 3 moved up by six gives 0xC0, together 0xC7.
TEST(QX391Defs, SharedBytesKeepTheOtherBitsInEitherOrder) {
    const struct {
        const char* A;
        const char* ValueA;
        const char* B;
        const char* ValueB;
        int Address;
        int Byte;
    } cases[] = {
        {"cmWeRo2", "7", "cmWeTyp2", "3", 0x000F, 0xC7},
        {"cmWyRR3", "20", "cmWyRo3", "7", 0x127C, 0xF4},
        {"cmWyTyp4", "1", "rgMode", "1", 0x127E, 0x88},
        {"cmTestAction", "19", "cbRoaming", "1", 0x1268, 0x33},
        {"edDlugoscCLIP", "63", "cbTestOnRing", "1", 0x1269, 0xBF},
    };
    const TDataRecs& all = QX391DataRecs();
    for (const auto& c : cases) {
        const QStringList list = {QString::fromLatin1(c.A) + '=' + c.ValueA,
                                  QString::fromLatin1(c.B) + '=' + c.ValueB};
        for (const bool reversed : {false, true}) {
            // The two rows are copied, so swapping them leaves the shared table as it was. The
            // list keeps its order, and the order of the rows is what varies.
            TDataRecs recs = {*FindDataRec(all, QString::fromLatin1(c.A)),
                              *FindDataRec(all, QString::fromLatin1(c.B))};
            if (reversed) std::swap(recs[0], recs[1]);
            // A new zeroed image for each order, or bits left by the first run could hide a loss
            // in the second.
            std::vector<uint8_t> image(ImageSize, 0);
            EncodeImage(recs, list, image.data());
            EXPECT_EQ(image[c.Address], c.Byte) << c.A << (reversed ? " reversed" : "");
        }
    }
}

TEST(QX391Defs, RoundTripsOfImageAndList) {
    InitQX391Defs();
    const QStringList factory = Factory();
    QString text;
    ListToImage(QX391DataRecs(), factory, text);
    QStringList decoded;
    ImageToList(QX391DataRecs(), decoded, text);
    QString again;
    ListToImage(QX391DataRecs(), decoded, again);
    // The second image must equal the first even though the decoded list differs from the factory
    // list, as the rest of the test shows.
    EXPECT_EQ(again, text);

    QStringList changed;
    for (const TDataRec& r : QX391DataRecs()) {
        const QString before = Value(factory, r.Name);
        // Rows without a factory value, such as the phone-book names, have nothing to be compared
        // with.
        if (before == QLatin1String("<none>")) continue;
        if (Value(decoded, r.Name) != before) changed << r.Name + '=' + Value(decoded, r.Name);
    }
    QStringList expected;
    // These fourteen counts are the only values that come back different. The two bytes at 0x00E8
    // for the first one are FF FF, which reads back as 65536. The changes are gathered in table
    // order, so the list is built in rising order.
    for (int n = 1; n <= 14; ++n)
        expected << QStringLiteral("edWeLicz%1=65536").arg(n);
    EXPECT_EQ(changed, expected);
}

TEST(QX391Defs, DefaultTextsAndOptionLists) {
    const QStringList d = QX391DefaultLines();
    EXPECT_EQ(Value(d, "edSBKodLong4"), "E3");
    EXPECT_EQ(Value(d, "edSBLongWeA10"), "1A");
    EXPECT_EQ(Value(d, "edSBLongWeP14"), "5E");
    EXPECT_EQ(d.last(), "edConfigID=");
    EXPECT_EQ(Value(Factory(), "edPIN"), "    ");
    EXPECT_EQ(Value(Factory(), "edWeOpis3"), QStringLiteral("Wejście 3"));
    EXPECT_EQ(InputKinds.size(), 8);
    // An item's value is not its position: the first input kind has value 5, and position 6 of the
    // GPRS modes has value 9. Code that stores a choice has to use the value.
    EXPECT_EQ(InputKinds[0].Value, 5);
    EXPECT_EQ(OutputFunctions.size(), 8);
    EXPECT_EQ(GsmReportModes.size(), 5);
    EXPECT_EQ(GprsReportModes.size(), 14);
    EXPECT_EQ(GprsReportModes[6].Value, 9);
}

} // namespace
