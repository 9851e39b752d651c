// The phone book in configuration lists: the masks of the number lists, unused entries, and
// the corrections made on loading, through the editor.
#include "FilesFixture.h"

#include "foundation/CommonTools.h"
#include "qx417/QX417Defs.h"

#include <QCheckBox>

namespace {

using PhoneBookLists = FilesFixture;

// The expected warning is a heading plus one correction line, compared character by character. The
// heading ends in a carriage return and sEmpty starts with another, so the text for removed empty
// numbers has two in a row, while the one for duplicates has one.
const QString sErrors = QStringLiteral("W danych konfiguracyjnych wykryto błędy:\r");
const QString sDuplicates = QStringLiteral(
    "  - powtarzające się numery telefonów -> nadmiarowe pozycje zostały skorygowane");
const QString sEmpty = QStringLiteral("\r  - puste numery telefonów -> pozycje zostały usunięte");

// The editor's list with the given phone-book lines set.
QStringList EditorListWith(TFDevice& F,
                           std::initializer_list<std::pair<const char*, const char*>> Lines) {
    // Starting from the editor's own saved list leaves every line a test doesn't name at the value
    // the editor holds, so the corrections seen after loading come from the lines passed in.
    QStringList list;
    F.SaveFormToList(list);
    for (const auto& [name, value] : Lines)
        SetValueStr(list, QLatin1String(name), QString::fromUtf8(value));
    return list;
}

// Keeps the order in which the boxes were shown and drops other kinds of message. Comparing the
// result with a one-element list therefore also checks that there was exactly one warning.
QStringList Warnings(const ScriptedMessages& Boxes) {
    QStringList texts;
    for (const auto& r : Boxes.shown)
        if (r.Kind == TMsgKind::Warning) texts << r.Text;
    return texts;
}

// A file stores one mask of entries for each list, while the book in memory keeps one set of lists
// for each entry. Bit 0 of the first byte is entry 1, so "01" in vMonitoring0 puts entry 1 on list
// 0 and "02" in vMonitoring1 puts entry 2 on list 1. After the merge the first entry has to carry
// both lists.
TEST_F(PhoneBookLists, DuplicateNumberIsMergedIntoTheFirstEntryWhenAFileIsOpened) {
    TFDevice& f = Start();
    // Entry 1 serves input 1's trigger (list 0), entry 2 with the same number input 1's
    // return (list 1); input 1 reports by SMS.
    QStringList list = EditorListWith(f, {{"cmWeRo_1", "1"},
                                          {"cmWeRRMonA_1", "4"},
                                          {"cbWeA_1", "1"},
                                          {"cbWeP_1", "1"},
                                          {"edStacja1", "+48600100200"},
                                          {"edSBNazwa1", "Biuro"},
                                          {"edStacja2", "+48600100200"},
                                          {"edSBNazwa2", "Biuro 2"},
                                          {"vMonitoring0", "01000000000000"},
                                          {"vMonitoring1", "02000000000000"}});
    // Each prepend goes in front of the one before, so the file starts with Application, then
    // CfgVersion, then Device.
    list.prepend(QStringLiteral("Device=41"));
    list.prepend(QStringLiteral("CfgVersion=1"));
    list.prepend(QStringLiteral("Application=Tolvern2009"));
    const QString file = Path("dup.CEN");
    WriteConfigFile(file, list);
    // Forgets the messages shown so far, so that the warnings checked below come from OpenConfig.
    boxes.shown.clear();
    ASSERT_TRUE(f.OpenConfig(file));

    EXPECT_EQ(Warnings(boxes), QStringList{sErrors + sDuplicates});
    const TPhoneEntry& first = PhoneBook[0];
    EXPECT_EQ(first.Number, QStringLiteral("+48600100200"));
    EXPECT_EQ(first.Description, QStringLiteral("Biuro"));
    // The flag number is the list, not the entry: 0 was this entry's own, 1 was taken over from
    // the second entry.
    EXPECT_TRUE(first.MonitoringSet.IsSet(0));
    EXPECT_TRUE(first.MonitoringSet.IsSet(1));
    EXPECT_TRUE(PhoneBook[1].Number.isEmpty());
    EXPECT_TRUE(PhoneBook[1].MonitoringSet.IsEmpty());
    // The corrected book is what is shown and what the next save writes.
    EXPECT_EQ(Find<QLineEdit>("edSBNumP_1")->text(), QStringLiteral("+48600100200"));
    QStringList saved;
    f.SaveFormToList(saved);
    // List 1 was loaded as "02" for entry 2 and is saved as "01", because the merged number now
    // stands in entry 1.
    EXPECT_EQ(GetValueStr(saved, "vMonitoring1", ""), QStringLiteral("01000000000000"));
    EXPECT_EQ(GetValueStr(saved, "edStacja2", "x"), QString());
}

// Rights are stored the other way round from the lists, as one mask for each entry. "0100" has bit
// 0 of its first byte set and "0800" has bit 3, so the merged entry must hold rights 0 and 3.
TEST_F(PhoneBookLists, DuplicateRightsAreMergedToo) {
    TFDevice& f = Start();
    const QStringList list = EditorListWith(f, {{"edStacja1", "+48600100200"},
                                                {"edStacja2", "+48600100200"},
                                                {"vUprawnieniaSB1", "0100"},
                                                {"vUprawnieniaSB2", "0800"}});
    f.LoadFormFromList(list);
    EXPECT_TRUE(PhoneBook[0].RightsSet.IsSet(0));
    EXPECT_TRUE(PhoneBook[0].RightsSet.IsSet(3));
    EXPECT_TRUE(PhoneBook[1].RightsSet.IsEmpty());
}

// The third entry gets a right but an empty number. Loading must clear the right as well as warn,
// or it would pass to whatever number is entered there later.
TEST_F(PhoneBookLists, AssignmentsWithoutANumberAreRemovedOnLoad) {
    TFDevice& f = Start();
    boxes.shown.clear();
    const QStringList list = EditorListWith(f, {{"vUprawnieniaSB3", "0100"}, {"edStacja3", ""}});
    f.LoadConfigList(&list);
    EXPECT_EQ(Warnings(boxes), QStringList{sErrors + sEmpty});
    EXPECT_TRUE(PhoneBook[2].RightsSet.IsEmpty());
}

// The number has 14 characters and is cut to 13; the description has 20 and is cut to 19. The "ś"
// and "ó" count as one character each, so the limit applies to characters and not to UTF-8 bytes.
// The cut raises no warning.
TEST_F(PhoneBookLists, NumbersAndDescriptionsAreCutToTheirFields) {
    TFDevice& f = Start();
    const QStringList list = EditorListWith(f, {{"edStacja4", "+4860010020012"},
                                                {"edSBNazwa4", "Dwadzieścia znaków!!"},
                                                {"vClient5", "08000000000000"}});
    boxes.shown.clear();
    f.LoadConfigList(&list);
    EXPECT_TRUE(Warnings(boxes).isEmpty()) << Warnings(boxes).join('|').toStdString();
    EXPECT_EQ(PhoneBook[3].Number, QStringLiteral("+486001002001"));
    EXPECT_EQ(PhoneBook[3].Description, QStringLiteral("Dwadzieścia znaków!"));
}

TEST_F(PhoneBookLists, MasksFollowTheEntriesAndUnassignedEntriesAreWrittenAsUnused) {
    TFDevice& f = Start();
    // ClearPhoneEntry counts entries from 1, while the PhoneBook array used below counts from 0.
    for (int e = 1; e <= PhoneBookSize; ++e)
        TFDevice::ClearPhoneEntry(e);
    PhoneBook[8].Number = QStringLiteral("+48600900900"); // entry 9
    PhoneBook[8].Description = QStringLiteral("Dziewiąty");
    PhoneBook[8].MonitoringSet.SetFlag(0);
    PhoneBook[8].UserSet.SetFlag(66);
    PhoneBook[8].MonitoringSet.SetFlag(67);               // the hidden 31st event: never stored
    PhoneBook[9].Number = QStringLiteral("+48601000000"); // entry 10, no assignment
    PhoneBook[9].Description = QStringLiteral("Bez list");

    QStringList list;
    f.SaveFormToList(list);
    // Set in the list after saving, for the load at the end of the test: input 1 has to report by
    // SMS for its trigger list to be shown.
    SetValueStr(list, QStringLiteral("cmWeRo_1"), QStringLiteral("1"));
    SetValueStr(list, QStringLiteral("cmWeRRMonA_1"), QStringLiteral("4"));
    // Entry 9 is bit 8 of the mask, which is bit 0 of the second byte, hence "0001" at the start.
    EXPECT_EQ(GetValueStr(list, "vMonitoring0", ""), QStringLiteral("00010000000000"));
    EXPECT_EQ(GetValueStr(list, "vClient66", ""), QStringLiteral("00010000000000"));
    EXPECT_EQ(IndexOfName(list, "vMonitoring67"), -1);
    EXPECT_EQ(GetValueStr(list, "edStacja9", ""), QStringLiteral("+48600900900"));
    // An entry in use but without rights is written as a full mask of zeros, whereas the
    // unassigned entry 10 below gets a single "0".
    EXPECT_EQ(GetValueStr(list, "vUprawnieniaSB9", ""), QStringLiteral("0000"));
    EXPECT_EQ(GetValueStr(list, "edStacja10", "x"), QString());
    EXPECT_EQ(GetValueStr(list, "edSBNazwa10", "x"), QString());
    EXPECT_EQ(GetValueStr(list, "vUprawnieniaSB10", ""), QStringLiteral("0"));
    // The lines of each entry in this order.
    const int at = IndexOfName(list, "edStacja9");
    EXPECT_EQ(NameOfLine(list[at + 1]), QStringLiteral("edSBNazwa9"));
    EXPECT_EQ(NameOfLine(list[at + 2]), QStringLiteral("vUprawnieniaSB9"));

    // And back: the trigger list of input 1 shows the number, its box is checked.
    f.LoadConfigList(&list);
    EXPECT_EQ(Find<QLineEdit>("edSBNumA_1")->text(), QStringLiteral("+48600900900"));
    EXPECT_TRUE(Find<QCheckBox>("cbWeA_1")->isChecked());
    // Entry 10 had a number in memory before this load. Its lines were written empty, so the load
    // must clear it.
    EXPECT_TRUE(PhoneBook[9].Number.isEmpty());
}

} // namespace
