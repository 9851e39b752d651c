// The packet list, the help text and the protocol chooser.
#include "foundation/FListaPakietow.h"
#include "foundation/HintWnd.h"
#include "foundation/tvSelProt.h"

#include "ModalScript.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(PacketList, SortedLinesAndTheirCount) {
    QStringList items;
    QString count;
    // The script has to be queued before ShowPacketList is called, because that call blocks until
    // the window closes. It copies what it needs into locals and clicks bbClose, without which the
    // test would stay inside the modal loop.
    WhenModal<TListaPakietowForm>([&](TListaPakietowForm* f) {
        for (int i = 0; i < f->lbPackets->count(); ++i)
            items << f->lbPackets->item(i)->text();
        count = f->laPacketCnt->text();
        f->bbClose->click();
    });
    // Lone \r and \r\n both end a line, and the final \r adds no empty item, so three lines come
    // out and the label shows 3.
    ShowPacketList("SBNum2\rwejscie [0010]\r\nAlarm [0001]\r");
    EXPECT_EQ(items, (QStringList{"Alarm [0001]", "SBNum2", "wejscie [0010]"}));
    EXPECT_EQ(count, "3");
}

TEST(HintWindow, HintOfTheControlOrItsNearestParent) {
    QWidget form;
    form.setToolTip("Formularz");
    auto* group = new QWidget(&form);
    auto* edit = new QLabel(group);
    auto* other = new QLabel(&form);
    // A tooltip holding only a blank stops the climb to the parent: the result is the "no help"
    // text, not "Formularz".
    other->setToolTip(" ");
    EXPECT_EQ(HintTextFor(edit), "\rFormularz");
    group->setToolTip("Grupa");
    EXPECT_EQ(HintTextFor(edit), "\rGrupa");
    EXPECT_EQ(HintTextFor(other),
              QString::fromUtf8("\rDla tego elementu nie jest dostępna dodatkowa pomoc"));

    bool shown = false;
    WhenModal<THintWnd>([&](THintWnd* w) {
        shown = true;
        EXPECT_EQ(w->stHint->text(), "\rGrupa");
        QTest::keyClick(w, Qt::Key_Escape);
    });
    ShowHintWindow(edit);
    EXPECT_TRUE(shown);
}

TEST(SelectProtocol, NoneOneOrTheUsersChoice) {
    EXPECT_EQ(SelectProtocol({}), std::nullopt);
    // One item: its value, no window (a window would wait for ever here).
    EXPECT_EQ(SelectProtocol({{"Lokalna (Cable)", 0x20}}), 0x20);

    const TObjectStrings two{{"Lokalna (Cable)", 0x20}, {"Sieciowa (Net)", 0x40}};
    // With no second argument no row is preselected, and cancelling gives the same nullopt as an
    // empty list.
    WhenModal<TSelectProtocolForm>([](TSelectProtocolForm* f) {
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Wybierz sposób komunikacji"));
        EXPECT_FALSE(f->bbOK->isEnabled()); // nothing selected
        f->BitBtn2->click();
    });
    EXPECT_EQ(SelectProtocol(two), std::nullopt);

    // The second argument is matched against the items' values: 0x40 belongs to row 1. Moving to
    // row 0 returns that item's value, 0x20, not its row number.
    WhenModal<TSelectProtocolForm>([](TSelectProtocolForm* f) {
        EXPECT_EQ(f->liProtocols->currentRow(), 1);
        f->liProtocols->setCurrentRow(0);
        EXPECT_TRUE(f->bbOK->isEnabled());
        f->bbOK->click();
    });
    EXPECT_EQ(SelectProtocol(two, 0x40), 0x20);
}

} // namespace
