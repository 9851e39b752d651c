/*
 * Checks small helpers that editor windows use: combo items that carry a number, overtyping in
 * fixed-length code edits, leading the user to an invalid field, and assorted list, text, file and
 * cursor functions. Several work on state shared by the whole program, such as ChangedPackets,
 * FactoryValues and the application cursor, so their tests clean up or put back what they changed.
 * The widget tests act on real Qt controls and read the result from the control itself.
 */
#include "ScriptedMessages.h"
#include "TestPaths.h"
#include "foundation/Misc.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "platform/RadioGroup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <fstream>

namespace {

// Two items share the object value 7, so the tests can tell which of them a search or a deletion
// takes. The combo box belongs to the parent and is destroyed with it.
QComboBox* ObjectCombo(QWidget* parent) {
    auto* combo = new QComboBox(parent);
    AddComboItem(combo, "a", 5);
    AddComboItem(combo, "b", 7);
    AddComboItem(combo, "c", 7);
    return combo;
}

TEST(ComboObjects, SelectGetDeleteAndIndex) {
    QWidget owner;
    QComboBox* combo = ObjectCombo(&owner);
    int changes = 0;
    QObject::connect(combo, &QComboBox::currentIndexChanged, [&] { ++changes; });
    // The start value shows that a failed GetComboObject leaves the variable alone.
    int64_t v = -1;
    // Adding the first item made it current, so clearing the selection fires the change signal.
    // The counter is set back afterwards to count just what SelectComboObject causes.
    combo->setCurrentIndex(-1);
    changes = 0;
    EXPECT_FALSE(GetComboObject(combo, v));
    EXPECT_EQ(v, -1);
    EXPECT_TRUE(SelectComboObject(combo, 7));
    EXPECT_EQ(combo->currentIndex(), 1); // the first with that object
    EXPECT_EQ(changes, 0);               // without the change handler
    // A value that isn't found leaves the selection where it was and reports false.
    EXPECT_FALSE(SelectComboObject(combo, 99));
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_TRUE(GetComboObject(combo, v));
    EXPECT_EQ(v, 7);
    // The third argument is returned as it is when no item carries the value, so a caller can
    // choose its own mark for "not found".
    EXPECT_EQ(IndexOfObjectOr(combo, 5, -1), 0);
    EXPECT_EQ(IndexOfObjectOr(combo, 6, -3), -3);
    // Removes the first item with this value, "b", and leaves "c", which has the same one.
    DeleteObjectItem(combo, 7);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), "c");
    DeleteObjectItem(combo, 42);
    EXPECT_EQ(combo->count(), 2);
}

// Overtype on a four-place code edit "0000" of maximum length 4.
TEST(OverwriteKeyPress, Cases) {
    // A typed character replaces the one at the caret and moves on, so the length stays at four.
    // After the last place the caret returns to 0, ready for the next entry, but a caret already
    // past the end has nothing to replace. Backspace (8) steps left without erasing.
    struct Case {
        const char* what;
        int caret;
        char16_t key;
        const char* allowed;
        bool upper;
        const char* text;
        int caretAfter;
    } cases[] = {
        {"replaces at the caret", 0, 'a', "", true, "A000", 1},
        {"keeps case without the flag", 1, 'b', "", false, "0b00", 2},
        {"last place wraps to the start", 3, '5', "", false, "0005", 0},
        {"caret at the end keeps the text", 4, '1', "", false, "0000", 4},
        {"key outside the allowed set", 2, 'x', "0123456789", false, "0000", 2},
        {"key inside the allowed set", 2, '9', "0123456789", false, "0090", 3},
        {"control key refused", 1, 1, "", false, "0000", 1},
        {"backspace moves left", 2, 8, "", false, "0000", 1},
        {"backspace at the start", 0, 8, "", false, "0000", 0},
    };
    for (const Case& c : cases) {
        QLineEdit edit("0000");
        edit.setMaxLength(4);
        edit.setCursorPosition(c.caret);
        // The handler receives a variable, so that the last check of the loop can see whether it
        // altered the key.
        QChar key(c.key);
        OverwriteKeyPress(&edit, key, QString::fromLatin1(c.allowed), c.upper);
        EXPECT_EQ(edit.text(), c.text) << c.what;
        EXPECT_EQ(edit.cursorPosition(), c.caretAfter) << c.what;
        EXPECT_EQ(key, QChar(c.key)) << c.what; // the key is not cleared
    }
}

TEST(OverwriteKeyPress, TypedKeysGoThroughTheHandlerOnly) {
    QLineEdit edit("0000");
    edit.setMaxLength(4);
    InstallOverwriteKeys(&edit, QString(), true);
    edit.setCursorPosition(0);
    // "ab" gives "AB00" with the caret at 2. Delete does nothing, Backspace steps back to 1
    // without erasing, and "c" then replaces the "B", which gives "AC00". Normal editing by the
    // control on top of this would change the text a second time.
    QTest::keyClicks(&edit, "ab");
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, "c");
    EXPECT_EQ(edit.text(), "AC00");
}

TEST(ShowInvalidControl, ShowsThePageFocusesAndReports) {
    ScriptedMessages boxes;
    QWidget form;
    auto* tabs = new QTabWidget(&form);
    auto* page1 = new QWidget;
    auto* page2 = new QWidget;
    // The first page added becomes the current one, so the edit on the second page starts out of
    // sight.
    tabs->addTab(page1, "1");
    tabs->addTab(page2, "2");
    auto* inner = new QWidget(page2);
    auto* edit = new QLineEdit(inner);
    form.show();
    EXPECT_TRUE(IsControlShown(edit)); // a page not shown counts as visible

    // With a false condition nothing happens and the result is false. In the quiet form the result
    // is true, but neither the page changes nor a box appears, so a caller can test a field
    // without disturbing the user.
    EXPECT_FALSE(ShowInvalidControl(false, edit, "no", false));
    EXPECT_TRUE(ShowInvalidControl(true, edit, "quiet", true));
    EXPECT_EQ(tabs->currentWidget(), page1);
    EXPECT_TRUE(boxes.shown.isEmpty());

    EXPECT_TRUE(ShowInvalidControl(true, edit, "Pole jest błędne", false));
    EXPECT_EQ(tabs->currentWidget(), page2);
    EXPECT_EQ(boxes.Texts(), QStringList({"Pole jest błędne"}));
    EXPECT_EQ(boxes.shown[0].Kind, TMsgKind::Error);

    // Hiding a container counts as not shown, unlike a tab page that simply isn't the current one.
    inner->hide();
    EXPECT_FALSE(IsControlShown(edit));
}

TEST(ChangedPackets, EachIdOnceInFirstOrder) {
    // The list is shared by the program, so it is emptied first in case something was marked
    // earlier.
    ClearChangedPackets();
    // Repeated ids keep their first place. 0x10002 has to stay whole: cut to 16 bits it would be
    // 2.
    for (uint32_t id : {5u, 3u, 5u, 0x10002u, 3u})
        MarkPacketChanged(id);
    EXPECT_EQ(ChangedPackets, std::vector<uint32_t>({5, 3, 0x10002}));
    ClearChangedPackets();
    EXPECT_TRUE(ChangedPackets.empty());
}

TEST(FirstLines, Counts) {
    // Both "\r\n" and "\n" end a line, and the result joins lines with "\r". A negative count
    // leaves out that many lines from the end: 3 lines with -1 give 2, and with -5 none. A line
    // break at the very end doesn't start another line.
    struct Case {
        const char* text;
        int count;
        const char* result;
    } cases[] = {
        {"a\r\nb\nc", 0, ""},
        {"a\r\nb\nc", 2, "a\rb"},
        {"a\r\nb\nc", 9, "a\rb\rc"},
        {"a\r\nb\nc", -1, "a\rb"},
        {"a\r\nb\nc", -5, ""},
        {"a\nb\n", 5, "a\rb"},
        {"", 3, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstLines(c.text, c.count), c.result) << c.text << " " << c.count;
}

TEST(ComponentOrder, OffsetsWithinAFamily) {
    // The order of components is the order of their creation, so the third edit lies 2 after the
    // first, and an earlier component compares as less than a later one.
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    QList<QLineEdit*> family;
    for (int i = 1; i <= 3; ++i) {
        auto* e = new QLineEdit(&form);
        e->setObjectName(QString("cmWeRo_%1").arg(i));
        layout->addWidget(e);
        family.append(e);
    }
    EXPECT_EQ(ComponentOffset(family[2], family[0]), 2);
    EXPECT_LT(CompareByComponentIndex(family[0], family[1]), 0);
}

TEST(DefaultValues, FactoryValuesByName) {
    // Fills the shared table of factory values, which is looked up without regard to case, and
    // empties it again at the end for other tests.
    FactoryValues = QStringList({"CACode=0000", "edX=5"});
    EXPECT_EQ(GetDefaultValue("EDX", "d"), "5");
    EXPECT_EQ(GetDefaultValue("missing", "d"), "d");
    FactoryValues.clear();
}

TEST(SharedTexts, TableAndLetters) {
    // Asserted, not just expected, because the checks below index into the table up to entry 32.
    ASSERT_EQ(SharedTexts().size(), 37);
    EXPECT_EQ(SharedTexts()[0], "X");
    EXPECT_EQ(SharedTexts()[29], "Opcja niezaimplementowana");
    EXPECT_EQ(SharedTexts()[32], "Wszyskie pliki");
    // The two letter tables must be equally long, so that each Polish letter has its plain partner
    // at the same position.
    EXPECT_EQ(sPolishLetters.size(), sPlainLetters.size());
    EXPECT_EQ(PolishToPlain("Zażółć GĘŚLĄ"), "Zazolc GESLA");
}

TEST(ListFiles, MatchesWithoutCaseAndByAttributes) {
    testsupport::TempDir dir;
    // One name per rule: a suffix in capitals, a plain match, a wrong suffix and a hidden file.
    // The directory made below matches the mask by name only.
    for (const char* name : {"a.CEN", "b.cen", "c.txt", ".hidden.cen"})
        std::ofstream(dir / name) << "x";
    std::filesystem::create_directory(dir / "d.cen");
    const QString mask = QString::fromStdString((dir / "*.cen").string());
    QStringList list = {"old"};
    // With the last argument false the matches are added after "old". faArchive leaves out the
    // hidden file and the directory, which faAnyFile in the second call lets in.
    ListFiles(mask, faArchive, list, false);
    // Sorted before comparing, so the check doesn't depend on the order in which the directory is
    // read.
    list.sort();
    EXPECT_EQ(list, QStringList({"a.CEN", "b.cen", "old"}));
    // With true the list is emptied first, so "old" is gone and nothing appears twice.
    ListFiles(mask, faAnyFile, list, true);
    list.sort();
    EXPECT_EQ(list, QStringList({".hidden.cen", "a.CEN", "b.cen", "d.cen"}));
}

TEST(Cursor, SetAppCursorGivesThePreviousOne) {
    // Each call returns the cursor it replaces, which lets a caller restore it afterwards. The
    // last call also shows that handling pending messages doesn't change the cursor.
    const int before = SetAppCursor(crHourGlass);
    EXPECT_EQ(SetAppCursor(before), crHourGlass);
    ProcessMessagesIdle();
    EXPECT_EQ(SetAppCursor(crDefault), before);
}

} // namespace
