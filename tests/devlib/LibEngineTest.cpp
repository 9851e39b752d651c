// The library build's engine operations that the foundation lacks, and its printing rows.
#include "LibEngineFixture.h"
#include "devlib/LibReport.h"
#include "foundation/CommonTools.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "platform/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QtTest/QTest>

namespace {

using LibEngine = LibEngineTest;

// The conversion is one character for one, so the length never changes in these cases: Polish
// letters lose their marks, and other characters outside the accepted set, such as '[', '~', a tab
// or 'é', become a space. The space before '[' therefore ends up doubled.
TEST_F(LibEngine, SmsText) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Zażółć, 12 [x{", "Zazolc, 12  x "},
        {"ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż", "ACELNOSZZ acelnoszz"},
        {"a_b~c\tdé|", "a_b c d  "},
        {"!\"#@XYZ", "!\"#@XYZ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToSmsText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// The helpers here work on name=value lists; a byte value is written as an unsigned decimal.
TEST_F(LibEngine, ListHelpersAndDefaults) {
    QStringList list;
    AddValueByte(list, "a", 255);
    // The cast wraps -1 to 255 before the call, so both entries read the same.
    AddValueByte(list, "b", static_cast<uint8_t>(-1));
    EXPECT_EQ(list, (QStringList{"a=255", "b=255"}));

    // DefaultValues is shared by the whole program, so it is put back before the test ends.
    const QStringList saved = DefaultValues;
    DefaultValues = {"edTel=112", "edName=Dom"};
    // Names are matched without regard to case; a name that is not in the list gives the caller's
    // fallback.
    EXPECT_EQ(GetFieldDefaultText("EDNAME", "x"), "Dom");
    EXPECT_EQ(GetFieldDefaultText("edNone", "x"), "x");
    DefaultValues = saved;

    // Two tabs give eight spaces, four for each.
    EXPECT_EQ(TabsToSpaces("\t\tA"), "        A");
}

TEST_F(LibEngine, SharedItemListKeepsTheOriginalIndex) {
    // The closing separator does not start a fourth, empty item.
    SetIndexedItems("zero\rone\rtwo\r");
    ASSERT_EQ(IndexedItems().size(), 3);
    EXPECT_EQ(IndexedItems()[2].Text, "two");
    // An editor filters the items and gives them to a combo: the objects still name them.
    TObjectStrings filtered = IndexedItems();
    // Removing "one" moves "two" to row 1, but its object stays 2. A search by object therefore
    // finds row 1 for 2, and for the removed 1 it returns the caller's fallback.
    filtered.removeAt(1);
    QComboBox combo;
    AssignItems(&combo, filtered);
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(IndexOfObjectDef(&combo, 2, -1), 1);
    EXPECT_EQ(IndexOfObjectDef(&combo, 1, -1), -1);
    EXPECT_EQ(IndexOfObjectDef(filtered, 2, -1), 1);
    EXPECT_EQ(IndexOfObjectDef(filtered, 7, 0), 0);
    // An empty text empties the shared list, so no items are left over for a later test.
    SetIndexedItems(QString());
    EXPECT_TRUE(IndexedItems().isEmpty());
}

// A list given again over whatever items a combo holds: the combo ends with exactly the
// list's items, the first one chosen, and says nothing of the change.
TEST_F(LibEngine, AssignedItemsReplaceWhatTheComboHeld) {
    // One letter makes one item: 'a' carries object 0, 'b' 1 and so on, while each 'x' carries 99,
    // so a list with two of them holds real duplicates.
    const auto items = [](const char* Texts) {
        TObjectStrings list;
        for (const char* t = Texts; *t; ++t)
            list.append({QString(QChar(*t)), *t == 'x' ? 99 : *t - 'a'});
        return list;
    };
    // The pairs cover empty lists on either side, equal lists, items dropped, added, reversed and
    // rotated, and duplicates that appear or go. An update that reuses rows has to come out right
    // in all of them.
    const struct {
        const char* held;
        const char* given;
    } cases[] = {
        {"", "abc"},       {"abc", ""},          {"abc", "abc"},   {"abcdef", "ace"},
        {"ace", "abcdef"}, {"abcdef", "fedcba"}, {"abc", "xabcx"}, {"aabb", "ab"},
        {"ab", "aabb"},    {"abc", "bca"},       {"abcd", "xbxd"}, {"abcdefgh", "ah"},
    };
    for (const auto& c : cases) {
        QComboBox combo;
        // The first row keeps its text but gets object 42, which no given list contains. Even
        // "abc" over "abc" then needs a change, and comparing texts alone would leave the 42
        // behind.
        for (const TObjectString& item : items(c.held))
            AddComboItem(&combo, item.Text, item.Object);
        // An item of the same text with another object is another item.
        if (*c.held) combo.setItemData(0, QVariant::fromValue<qlonglong>(42));
        // The counter is connected after the combo is filled, so it sees only what AssignItems
        // causes. Going from "abc" to an empty list moves the index from 0 to -1, and that too
        // must stay silent.
        int changes = 0;
        QObject::connect(&combo, &QComboBox::currentIndexChanged, [&] { ++changes; });
        const TObjectStrings given = items(c.given);
        AssignItems(&combo, given);
        ASSERT_EQ(combo.count(), given.size()) << c.held << " -> " << c.given;
        for (int i = 0; i < combo.count(); ++i) {
            EXPECT_EQ(combo.itemText(i), given[i].Text) << c.held << " -> " << c.given;
            EXPECT_EQ(ComboObject(&combo, i), given[i].Object) << c.held << " -> " << c.given;
        }
        EXPECT_EQ(combo.currentIndex(), given.isEmpty() ? -1 : 0);
        EXPECT_EQ(changes, 0);
    }
}

// The edit is already full at four characters, so a typed key has to replace one instead of being
// inserted.
TEST_F(LibEngine, OverwriteKeysAlwaysUpperCase) {
    QLineEdit edit("0000");
    edit.setMaxLength(4);
    edit.setCursorPosition(1);
    QChar key('b');
    // The key replaces the character at position 1 and is stored in upper case. The cursor then
    // stands at 2, where the typing below goes on.
    OverwriteKeyPress(&edit, key, QString());
    EXPECT_EQ(edit.text(), "0B00");
    InstallOverwriteKeys(&edit, "abcdef0123456789");
    // 'f' goes to position 2, 'x' is outside the key set and moves nothing, and 'e' goes to
    // position 3. The set lists lower-case letters, yet the text receives capitals.
    QTest::keyClicks(&edit, "fxe");
    EXPECT_EQ(edit.text(), "0BFE");
}

// A small editor form: a check box, an edit with its label and an editable combo on the
// first tab, a radio group on a second, a third tab hidden.
struct PrintForm {
    QWidget form;
    QTabWidget* tabs = new QTabWidget(&form);
    // The pages start without a parent; adding them as tabs gives them to the tab widget, which
    // then owns them and the controls on them.
    QWidget* page1 = new QWidget;
    QWidget* page2 = new QWidget;
    QWidget* page3 = new QWidget;
    QCheckBox* check = new QCheckBox("Aktywny", page1);
    QLabel* label = new QLabel("Nazwa:", page1);
    QLineEdit* edit = new QLineEdit("Dom", page1);
    QComboBox* combo = new QComboBox(page1);
    TRadioGroup* radio = new TRadioGroup(page2);
    QLineEdit* hidden = new QLineEdit("x", page3);

    PrintForm() {
        tabs->addTab(page1, "1");
        tabs->addTab(page2, "2");
        tabs->addTab(page3, "3");
        // Hiding a tab differs from merely having another one in front: the second page is also
        // out of sight, yet its controls still count as showing.
        tabs->setTabVisible(2, false);
        check->setChecked(true);
        // The buddy link is what ties the caption to the edit, so the edit prints under "Nazwa:".
        label->setBuddy(edit);
        combo->setEditable(true);
        combo->addItems({"jeden", "dwa"});
        combo->setCurrentIndex(1);
        // The chosen item is "dwa" but the text is typed over, so the printing tests can tell the
        // combo's text from its item.
        combo->setEditText("wpisany");
        radio->setTitle("Tryb");
        radio->SetItems({"A", "B"});
        radio->SetItemIndex(1);
        form.show();
    }
};

TEST_F(LibEngine, ShowingCountsTabsByTheirVisibility) {
    PrintForm f;
    EXPECT_TRUE(IsControlShowing(f.radio)) << "a page behind another tab is showing";
    EXPECT_FALSE(IsControlShowing(f.hidden)) << "the page of a hidden tab is not";
    EXPECT_TRUE(IsControlShown(f.hidden)) << "the foundation counts any page as visible";
    // Here the page is showing and the control itself is hidden, so both kinds of hiding are
    // covered. A hidden control gives an empty text.
    f.edit->hide();
    EXPECT_FALSE(IsControlShowing(f.edit));
    EXPECT_EQ(GetShownControlPrintText(f.edit, 1), "");
    EXPECT_EQ(GetShownControlPrintText(f.check, 2), "Aktywny");
}

// A row's name is the prefix and the control's caption, its value the control's text and the
// suffix: "p/" and "!" around a ticked box give "p/Aktywny" and "X!". Forcing lifts the bar on
// disabled controls, not the one on hidden controls.
TEST_F(LibEngine, ControlRows) {
    struct Case {
        const char* what;
        // The function receives a fresh form and may hide or disable a control before returning
        // it, so no case affects the next.
        std::function<QWidget*(PrintForm&)> control;
        bool force;
        const char* name; // nullptr: no row
        const char* value;
    };
    const Case cases[] = {
        {"check box by its caption", [](PrintForm& f) { return f.check; }, false, "p/Aktywny",
         "X!"},
        {"edit by its label", [](PrintForm& f) { return f.edit; }, false, "p/Nazwa:", "Dom!"},
        {"combo by its text", [](PrintForm& f) { return f.combo; }, false, "p/", "wpisany!"},
        {"radio group by its caption", [](PrintForm& f) { return f.radio; }, false, "p/Tryb", "B!"},
        {"on a hidden tab: none", [](PrintForm& f) { return f.hidden; }, true, nullptr, ""},
        {"hidden: none, even forced",
         [](PrintForm& f) {
             f.edit->hide();
             return f.edit;
         },
         true, nullptr, ""},
        {"disabled: none",
         [](PrintForm& f) {
             f.edit->setEnabled(false);
             return f.edit;
         },
         false, nullptr, ""},
        {"disabled: forced",
         [](PrintForm& f) {
             f.edit->setEnabled(false);
             return f.edit;
         },
         true, "p/Nazwa:", "Dom!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintForm f;
        // This is repeated for each case because the column data set is shared and gathers rows
        // from call to call.
        SetupReportColumns(20, 20, 20, taRightJustify);
        ReportDataSet()->clear();
        // The one column is a marker: printing a row empties the report data set, so a count still
        // at 1 proves that a refused control left it alone.
        AddMemoField(ReportDataSet(), "Col", 5);
        TPlinPrinter printer;
        printer.BeginDoc();
        // The printer must still be at column 7 after the call, whether or not a row was made.
        printer.GotoColumn(7);
        QWidget* w = c.control(f);
        PrintControlRow(&printer, "p/", w, c.force, "!");
        QStandardItemModel* rows = ColumnDataSet();
        EXPECT_EQ(printer.CurrentColumn(), 7);
        if (!c.name) {
            EXPECT_EQ(rows->rowCount(), 0);
            EXPECT_EQ(ReportDataSet()->columnCount(), 1) << "nothing touched";
            continue;
        }
        ASSERT_EQ(rows->rowCount(), 1);
        EXPECT_EQ(rows->item(0, 0)->text(), c.name);
        EXPECT_EQ(rows->item(0, 1)->text(), c.value);
        EXPECT_EQ(ReportDataSet()->columnCount(), 0) << "the report data set is emptied";
    }
    // The refused cases leave the marker column in the shared data set, so it is cleared for the
    // tests that follow.
    ReportDataSet()->clear();
}

TEST_F(LibEngine, ValueLinesAndTheTwoCallers) {
    PrintForm f;
    f.edit->setText("a");
    SetupReportColumns(20, 20, 20, taRightJustify);
    TPlinPrinter printer;
    // The suffix brings line breaks of its own: "a" and "\r\nb\r\n" become "a\rb", with each inner
    // break reduced to a carriage return and the closing one dropped.
    PrintControlText(&printer, "", f.edit, "\r\nb\r\n");
    PrintControl(&printer, f.check);
    f.check->setEnabled(false);
    // PrintControl does not force, so the disabled box adds nothing and the count stays at 2.
    PrintControl(&printer, f.check);
    QStandardItemModel* rows = ColumnDataSet();
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->item(0, 1)->text(), "a\rb");
    EXPECT_EQ(rows->item(1, 0)->text(), "Aktywny");
}

TEST_F(LibEngine, TableTitlesStayOnThePageToItsLastLine) {
    QStandardItemModel table;
    AddMemoField(&table, "A", 5);
    for (const int ahead : {1, 3}) {
        // The fixture restores the options after the test, so the change does not leak.
        FoundationOptions.TableTitlesLinesAhead = ahead;
        TPlinPrinter printer;
        printer.LinesPerPage = 10;
        printer.BeginDoc();
        printer.GotoLine(7);
        PrintTableTitles(&printer, &table);
        EXPECT_EQ(printer.PageCount(), ahead == 1 ? 1 : 2) << ahead;
    }
}

} // namespace
