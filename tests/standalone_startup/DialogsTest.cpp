// The standalone builds of the code entry and the event list.
#include "../dialogs/ModalScript.h"
#include "StartupFixture.h"

#include "foundation/FCode.h"
#include "foundation/FEvents.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest/QTest>

namespace {

using StandaloneDialogs = StartupFixture;

// Types Keys into the code entry, then presses OK or Cancel.
void TypeCode(const QString& Keys, bool Ok) {
    // Keys and Ok are captured by value because the script runs only when the dialog opens, after
    // TypeCode has returned; references would dangle by then. TypeCode therefore has to be called
    // before InputAccessCode, which blocks until the dialog closes.
    WhenModal<TDevCodeForm>([Keys, Ok](TDevCodeForm* form) {
        EXPECT_EQ(form->laKod->text(), "Nowy kod:");
        EXPECT_EQ(form->edKod->text(), "0000");
        for (QChar c : Keys)
            QTest::keyClick(form->edKod, c.toLatin1());
        (Ok ? form->bbOK : form->bbCancel)->click();
    });
}

TEST_F(StandaloneDialogs, AccessCodeIsTypedOverUpperCasedAndKeptOnCancel) {
    QString code = "9999";
    TypeCode("ab12", true);
    EXPECT_TRUE(InputAccessCode("Zmiana kodu", code));
    EXPECT_EQ(code, "AB12");

    // The 7 replaces only the first zero, so the field holds "7000". Cancel still writes that text
    // into the caller's string; only the false result tells the two endings apart.
    TypeCode("7", false);
    EXPECT_FALSE(InputAccessCode("Zmiana kodu", code));
    EXPECT_EQ(code, "7000");
}

TEST_F(StandaloneDialogs, InputCodeStartsWithZerosOfItsLengthAndTakesOnlyItsCharacters) {
    WhenModal<TDevCodeForm>([](TDevCodeForm* form) {
        EXPECT_EQ(form->windowTitle(), "PIN");
        EXPECT_EQ(form->edKod->text(), "000000");
        // The 1 replaces the first zero, x is not in the allowed set and leaves the cursor where
        // it was, and 2 replaces the second zero: 000000, 100000, 120000.
        QTest::keyClicks(form->edKod, "1x2");
        form->bbOK->click();
    });
    QString code = "123456";
    EXPECT_TRUE(InputCode("PIN", code, 6, "0123456789"));
    EXPECT_EQ(code, "120000");
}

TEST_F(StandaloneDialogs, EventListSavesTheEventTextsAsTextOnlyWithTheNoteShown) {
    QStandardItemModel model(0, 2);
    model.setHeaderData(0, Qt::Horizontal, "Nr");
    model.setHeaderData(1, Qt::Horizontal, "Event");
    for (const char* text : {"Uzbrojenie", "Rozbrojenie; strefa 1", "Brak 230V"})
        model.appendRow({new QStandardItem("1"), new QStandardItem(text)});

    T_FEvents form;
    form.dgEvents->setModel(&model);
    form.dgEvents->setCurrentIndex(model.index(1, 1));
    const QString file = Root() + "/zdarzenia.txt";
    bool noteShown = false;
    QStringList filters;
    WhenModal<T_FEvents>([&](T_FEvents* f) {
        noteShown = f->laSBNumbers && f->laSBNumbers->isVisible();
        // The inner script is set up before the click on bbSave, since that click opens the file
        // dialog and waits for it.
        WhenModal<QFileDialog>([&](QFileDialog* d) {
            filters = d->nameFilters();
            d->selectFile(file);
            // accept() is protected in QFileDialog but public in QDialog; being virtual, the call
            // still reaches the QFileDialog version.
            static_cast<QDialog*>(d)->accept();
        });
        f->bbSave->click();
        f->bbClose->click();
    });
    form.exec();

    EXPECT_TRUE(noteShown);
    EXPECT_EQ(filters, (QStringList{"Pliki tekstowe (*.TXT *.txt)", "Wszyskie pliki (*)"}));
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "Uzbrojenie\r\nRozbrojenie; strefa 1\r\nBrak 230V\r\n");
    EXPECT_EQ(form.dgEvents->currentIndex(), model.index(1, 1));
}

} // namespace
