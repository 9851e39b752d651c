// The telephone-number list editor, run modally and driven through its controls.
#include "foundation/LSBNum.h"

#include "ModalScript.h"
#include "ScriptedMessages.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Runs EditNumberList with Script acting on the window; returns the result.
int RunList(TObjectStrings& List, int Capacity, std::function<void(TLSBNum*)> Script,
            bool Multiple = false) {
    WhenModal<TLSBNum>(Script);
    return EditNumberList(List, Capacity, Multiple);
}

TEST(NumberList, DuplicateNumberRefusesOK) {
    ScriptedMessages messages;
    TObjectStrings list{{"+48123=Dom", 1}, {"+48555=Praca", 0}, {"+48123=Biuro", 1}};
    int current = -1;
    const int result = RunList(list, 10, [&](TLSBNum* f) {
        f->bbOK->click();
        current = f->CurrentRow();
        EXPECT_TRUE(f->isVisible()); // still open
        f->bbCancel->click();
    });
    EXPECT_EQ(result, NumberListCancel);
    EXPECT_EQ(messages.Texts(),
              QStringList{QString::fromUtf8("Numer +48123 został wpisany więcej niż jeden raz.")});
    EXPECT_EQ(current, 2);
    EXPECT_EQ(list.size(), 3); // untouched on cancel
}

TEST(NumberList, SelectedRowWithoutNumberIsNotStored) {
    ScriptedMessages messages;
    TObjectStrings list;
    const int result = RunList(list, 5, [&](TLSBNum* f) {
        ASSERT_EQ(f->RowCount(), 1); // an empty list starts one new row
        EXPECT_EQ(f->Row(0).edNumer->text(), "+48");
        EXPECT_TRUE(f->Row(0).cbWybrany->isChecked());
        f->Row(0).edNumer->clear();
        f->bbOK->click();
        EXPECT_TRUE(f->isVisible());
        f->Row(0).edNumer->setText("+48600");
        f->Row(0).edOpis->setText("Szef");
        f->bbOK->click();
    });
    EXPECT_EQ(result, NumberListOK);
    EXPECT_EQ(messages.Texts(), QStringList{"Wpisz numer."});
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].Text, "+48600=Szef");
    EXPECT_EQ(list[0].Object, 1);
}

TEST(NumberList, RowsComeBackInOrderWithSelectionOnlyAndPowiel) {
    TObjectStrings list{{"+481=A", 0}, {"+482=B", 3}};
    const int result = RunList(
        list, 1,
        [&](TLSBNum* f) {
            EXPECT_TRUE(f->bbPowiel->isVisible());
            EXPECT_TRUE(f->Row(1).cbWspolny->isChecked());
            EXPECT_FALSE(f->Row(1).cbWspolny->isEnabled());
            EXPECT_FALSE(f->AppendRow()); // the capacity is at least the lines given
            f->Row(0).cbWybrany->click();
            f->bbPowiel->click();
        },
        true);
    EXPECT_EQ(result, NumberListMultiple);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].Text, "+481=A");
    EXPECT_EQ(list[0].Object, 1);
    EXPECT_EQ(list[1].Object, 1); // the shared flag is not written back
}

TEST(NumberList, SharedNumberChangeAsksAndNoRestoresIt) {
    ScriptedMessages messages({idNo, idYes});
    TObjectStrings list{{"+481=A", 2}};
    RunList(list, 3, [&](TLSBNum* f) {
        f->Row(0).edNumer->setText("+489");
        f->bbOK->click(); // No: the old number is back, still open
        EXPECT_EQ(f->Row(0).edNumer->text(), "+481");
        EXPECT_TRUE(f->isVisible());
        f->Row(0).edNumer->setText("+487");
        f->bbOK->click(); // Yes
    });
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_TRUE(messages.Texts()[0].startsWith(QString::fromUtf8("Nastąpi zmiana")));
    EXPECT_EQ(list[0].Text, "+487=A");
}

TEST(NumberList, NumberEditTakesDigitsAndALeadingPlus) {
    TObjectStrings list{{"=", 0}};
    RunList(list, 3, [&](TLSBNum* f) {
        QLineEdit* ed = f->Row(0).edNumer;
        ed->setFocus();
        QTest::keyClicks(ed, "+4a8+ 1");
        EXPECT_EQ(ed->text(), "+481");
        // Ticking an empty row's box puts the prefix in.
        f->Row(0).edNumer->clear();
        f->Row(0).cbWybrany->setChecked(false);
        f->Row(0).cbWybrany->click();
        EXPECT_EQ(ed->text(), "+48");
        EXPECT_EQ(ed->cursorPosition(), 3);
        // Down on the last row starts a new one.
        QTest::keyClick(ed, Qt::Key_Down);
        EXPECT_EQ(f->RowCount(), 2);
        EXPECT_EQ(f->CurrentRow(), 1);
        EXPECT_EQ(f->Row(1).laRN->text(), "2");
        f->bbCancel->click();
    });
}

} // namespace
