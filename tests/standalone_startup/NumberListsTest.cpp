// The standalone programs' number lists: the duplicate and limit checks of QX391 and QX273,
// what comes back, the number keys, and the QX652 delete and guarded number change.
#include "../dialogs/ModalScript.h"
#include "ScriptedMessages.h"

#include "platform/MessageBox.h"
#include "standalone/common/NumberLists.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace StandaloneNumbers;

namespace {

// Object 1 marks a row as selected. Without Number the rows differ: +48100000, +48100001 and so
// on, so a list made this way has no duplicates and can test a limit alone.
TObjectStrings Selected(int Count, const QString& Number = QString()) {
    TObjectStrings list;
    for (int i = 0; i < Count; ++i)
        list.append({(Number.isEmpty() ? QString("+48%1").arg(100000 + i) : Number) + "=opis", 1});
    return list;
}

// Presses OK, records whether the window stayed, then cancels it.
struct OkThenCancel {
    // The script keeps a pointer to this object, so the object must be made before EditNumberList
    // and outlive that call. Before runs ahead of OK to prepare the form. The state is read
    // between OK and Cancel, and without the Cancel a window that refused OK would keep the test
    // waiting.
    explicit OkThenCancel(std::function<void(TLSBNum*)> Before = {}) {
        WhenModal<TLSBNum>([this, Before](TLSBNum* form) {
            if (Before) Before(form);
            form->bbOK->click();
            Stayed = form->isVisible();
            Current = form->taSB.RecNo();
            Rows = form->taSB.RecordCount();
            form->bbCancel->click();
        });
    }
    bool Stayed = false;
    // RecNo counts rows from 0, so -1 cannot be mistaken for a row if the script did not run.
    int Current = -1;
    int Rows = 0;
};

TEST(NumberListQX273, MoreSelectedThanTheLimitKeepsTheWindowOpen) {
    ScriptedMessages boxes;
    // One more than the limit of 36, hence "o 1" in the message.
    TObjectStrings list = Selected(37);
    OkThenCancel ok;
    EXPECT_FALSE(EditNumberList(list, 36, TNumberListKind::QX273));
    EXPECT_TRUE(ok.Stayed);
    EXPECT_EQ(boxes.Texts(),
              QStringList{"Dopuszczalna liczba wybranych numerów została przekroczona o 1."});
    EXPECT_EQ(boxes.shown.front().Kind, TMsgKind::Warning);
    EXPECT_EQ(list.size(), 37); // a cancel returns nothing
}

TEST(NumberListQX273, NumbersKeepNineteenCharacters) {
    EXPECT_EQ(TLSBNum(TNumberListKind::QX273).edNumer->maxLength(), 19);
    EXPECT_EQ(TLSBNum(TNumberListKind::QX391).edNumer->maxLength(), 13);
}

TEST(NumberListQX273, ADuplicateListsAllItsPositions) {
    // The message names at most eight positions: three are listed in full, while eleven are cut
    // after the eighth and end in dots.
    const struct {
        QList<int> Rows; // 1-based rows holding the number
        const char* Text;
    } cases[] = {
        {{2, 7, 9}, "Numer \"+48111\" powtarza się na pozycjach: 2, 7, 9"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         "Numer \"+48111\" powtarza się na pozycjach: 1, 2, 3, 4, 5, 6, 7, 8..."},
    };
    for (const auto& c : cases) {
        ScriptedMessages boxes;
        // Twelve rows stay well under the limit of 36, so the duplicate check is the only one with
        // something to report.
        TObjectStrings list = Selected(12);
        for (int row : c.Rows)
            list[row - 1].Text = "+48111=x";
        // MoveTo counts from 0, so this is the fourth row, position 4 in the message. It is
        // outside the first case's duplicates and among the second's, and neither case may move
        // it.
        OkThenCancel ok([](TLSBNum* form) { form->taSB.MoveTo(3); });
        EditNumberList(list, 36, TNumberListKind::QX273);
        EXPECT_TRUE(ok.Stayed);
        EXPECT_EQ(ok.Current, 3); // the current row stays
        EXPECT_EQ(boxes.Texts(), QStringList{c.Text});
    }
}

TEST(NumberListQX391, ASelectedRepeatIsOfferedForDeletion) {
    ScriptedMessages boxes({idYes});
    TObjectStrings list{{"+48111=a", 1}, {"+48222=c", 0}, {"+48111=b", 1}, {"+48222=d", 1}};
    OkThenCancel ok;
    EditNumberList(list, 200, TNumberListKind::QX391);
    EXPECT_TRUE(ok.Stayed);
    // Rows from 0 are a, c, b, d. Deleting b at row 2 moves d up into its place, so the current
    // row number is still 2 while the count drops from 4 to 3. The window stays open after the
    // deletion, so the list has to be confirmed again.
    EXPECT_EQ(ok.Current, 2);
    EXPECT_EQ(ok.Rows, 3); // "b" deleted; the unselected "+48222=c" is no duplicate
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.Texts().front(),
              "Numer +48111 został wybrany kilkukrotnie.\rUsunąć pozycję o opisie \"b\"?");
    EXPECT_EQ(boxes.shown.front().Buttons, TMsgButtons::YesNoCancel);
}

TEST(NumberListQX391, MoreEnteredThanTheLimitIsAnError) {
    ScriptedMessages boxes;
    // Selected marks all 201 rows, one over the limit. The wording and the kind differ from QX273:
    // entered numbers and an error here, selected numbers and a warning there.
    TObjectStrings list = Selected(201);
    OkThenCancel ok;
    EditNumberList(list, 200, TNumberListKind::QX391);
    EXPECT_TRUE(ok.Stayed);
    EXPECT_EQ(boxes.Texts(),
              QStringList{"Dopuszczalna liczba wprowadzonych numerów została przekroczona o 1."});
    EXPECT_EQ(boxes.shown.front().Kind, TMsgKind::Error);
}

TEST(NumberListQX391, OkReturnsTheSelectedRowsOnly) {
    ScriptedMessages boxes;
    TObjectStrings list{{"+48111=a", 1}, {"+48222=b", 0}, {"+48333=c", 1}};
    WhenModal<TLSBNum>([](TLSBNum* form) { form->bbOK->click(); });
    ASSERT_TRUE(EditNumberList(list, 200, TNumberListKind::QX391));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].Text, "+48111=a");
    EXPECT_EQ(list[1].Text, "+48333=c");
    // Object stays non-zero on the returned rows, so the list can be passed in again with its
    // selection intact.
    EXPECT_NE(list[1].Object, 0);
}

TEST(NumberListQX391, AnEmptyListGetsANewRowAndNumberKeysAreFiltered) {
    ScriptedMessages boxes;
    TObjectStrings list;
    WhenModal<TLSBNum>([](TLSBNum* form) {
        EXPECT_EQ(form->taSB.RecordCount(), 1);
        EXPECT_TRUE(IsDataSetEditing(form->taSB));
        EXPECT_EQ(form->edNumer->text(), "+48");
        form->edNumer->setFocus();
        form->edNumer->setCursorPosition(3);
        // Typed after "+48", the 5 and the 6 are taken, while the letter and a second plus inside
        // the number are dropped, giving "+4856".
        QTest::keyClicks(form->edNumer, "5a+6");
        form->edNumer->setCursorPosition(0);
        // Delete at the front followed by a plus must still leave exactly one leading plus, so the
        // number ends as "+4856".
        QTest::keyClick(form->edNumer, Qt::Key_Delete);
        QTest::keyClick(form->edNumer, '+');
        form->edOpis->setText("dom");
        // setText does not emit textEdited, the signal of real typing, so the description is also
        // put straight into the row's edit buffer.
        form->taSB.Buffer().Opis = "dom";
        form->bbOK->click();
    });
    ASSERT_TRUE(EditNumberList(list, 200, TNumberListKind::QX391));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].Text, "+4856=dom");
}

TEST(NumberListQX652, DeleteKeepsTheNumberOfRows) {
    TLSBNum form(TNumberListKind::QX652);
    for (int i = 1; i <= 10; ++i)
        form.taSB.Load({i, true, QString("+4810%1").arg(i), "opis", 0});
    form.Refresh();
    // Row 2 from 0 holds +48103. After the delete the later rows move up, so +48104 stands in row
    // 2 and an empty row fills the end, keeping the count at 10.
    form.taSB.MoveTo(2);
    form.nbDeleteClick();
    EXPECT_EQ(form.taSB.RecordCount(), 10);
    EXPECT_EQ(form.taSB.RecNo(), 2);
    EXPECT_EQ(form.taSB.Record(2).Numer, "+48104");
    EXPECT_TRUE(form.taSB.Record(9).Numer.isEmpty());
    EXPECT_FALSE(IsDataSetEditing(form.taSB));
    // Painting of the grid has to be on again after the delete, or the table would stop showing
    // changes.
    EXPECT_TRUE(form.dgSB->updatesEnabled());
}

TEST(NumberListQX652, AChangedNumberInUseWantsAConfirmation) {
    const struct {
        int Answer;
        const char* Kept;
    } cases[] = {{idNo, "+48111"}, {idYes, "+48999"}};
    for (const auto& c : cases) {
        ScriptedMessages boxes({c.Answer});
        TLSBNum form(TNumberListKind::QX652);
        // The last value, 1, marks the number as used elsewhere, which is what triggers the
        // question; the second row has 0.
        form.taSB.Load({1, true, "+48111", "a", 1});
        form.taSB.Load({2, true, "+48222", "b", 0});
        form.Refresh();
        form.edNumer->setText("+48999");
        // setText alone emits only textChanged, so the signal of a user's typing is sent by hand
        // to make the form take over the change.
        emit form.edNumer->textEdited("+48999");
        EXPECT_TRUE(form.Modified);
        // Leaving the row is what stores the edit, so the question comes here. Yes stores +48999
        // and moves on; No returns false and puts +48111 back into the field.
        const bool moved = form.GoToRow(1);
        EXPECT_EQ(moved, c.Answer == idYes);
        EXPECT_EQ(boxes.Texts(), QStringList{"Ten numer telefonu jest wykorzystywany w innych "
                                             "zdarzeniach.\rCzy na pewno chcesz go "
                                             "zmodyfikować?"});
        if (!moved) {
            EXPECT_EQ(form.taSB.RecNo(), 0);
            EXPECT_TRUE(IsDataSetEditing(form.taSB)); // the row stays in edit
            EXPECT_EQ(form.edNumer->text(), c.Kept);
            // Ends the edit that the refused move left open, so the check below reads a row with
            // no edit pending.
            form.taSB.Cancel();
        }
        EXPECT_EQ(form.taSB.Record(0).Numer, c.Kept);
    }
}

TEST(NumberListQX652, AnUnusedNumberChangesWithoutAQuestion) {
    ScriptedMessages boxes;
    TLSBNum form(TNumberListKind::QX652);
    form.taSB.Load({1, true, "+48111", "a", 0});
    form.taSB.Load({2, true, "+48222", "b", 0});
    form.Refresh();
    // The buffer is changed without going through edNumer, and GoToRow still stores it. With 0 as
    // the last value of the row no question is asked.
    form.taSB.Buffer().Numer = "+48999";
    EXPECT_TRUE(form.GoToRow(1));
    EXPECT_EQ(form.taSB.Record(0).Numer, "+48999");
    EXPECT_TRUE(boxes.shown.isEmpty());
}

} // namespace
