// The QX652 and QX658 pages through the real form: the rules that tie the controls together,
// the page checks, the event texts and the printout.
#include "PrintoutText.h"
#include "QX65xFixture.h"
#include "foundation/ModToolsReport.h"
#include "foundation/PlinPrn.h"
#include "foundation/PlinPrv.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "standalone/common/ConfigReport.h"
#include "standalone/qx652/QX65xEvents.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QStandardItemModel>

#include <QPushButton>
#include <QtTest/QTest>
#include <functional>

namespace {

// Works the real QX652 and QX658 forms as a user would and checks how one control's value changes
// the others, and what reaches messages, event texts, the printout and files. The helpers set a
// combo, radio group or spin on the current form, the form's own handlers update whatever depends
// on it, and the test reads the result back. Form() therefore has to come before any helper, and
// Complete() before a check that expects the mandatory fields to be filled. Messages gather in the
// session's box list, so it is emptied just before the action under test.
class QX65xPages : public QX65xEditor {
protected:
    // The default argument lets the test framework build this fixture without arguments for the
    // QX652, while QX658Pages passes its own model through the same constructor.
    explicit QX65xPages(TStandaloneModel Model = TStandaloneModel::QX652) : QX65xEditor(Model) {}
    // Chooses the reaction Value in the combo as the user does.
    void Choose(const char* Name, int Value) {
        QComboBox* c = form->Combo(QLatin1String(Name));
        // The reaction is looked up by the value stored with the item, not by its row, since rows
        // move when the medium removes reactions. A value no longer on offer gives -1 and fails
        // here.
        const int index = c->findData(QVariant::fromValue<qlonglong>(Value));
        ASSERT_GE(index, 0) << Name << " " << Value;
        // Selecting a different row emits the combo's change signal, which lets the form update
        // the controls that depend on it. Choosing the row already current emits nothing.
        c->setCurrentIndex(index);
    }
    void Medium(bool Gprs) {
        qobject_cast<TRadioGroup*>(form->Ctl("rgTrybKom"))->SetItemIndex(Gprs ? 0 : 1);
        // The radio group's click handler is called directly, so that the pages follow the new
        // medium before the test goes on.
        form->rgTrybKomClick();
    }
    TSpinEdit* Spin(const char* Name) const { return form->Spin(QLatin1String(Name)); }
    QString Print() { return PrintoutText(*form); }
};

class QX658Pages : public QX65xPages {
protected:
    QX658Pages() : QX65xPages(TStandaloneModel::QX658) {}
};

// Each case breaks one thing of a complete configuration: leaving its page shows the message
// and keeps the page.
TEST_F(QX65xPages, PageChecksKeepThePage) {
    const QString mandatory = U("Wypełnij wszystkie pola obowiązkowe!");
    const QString noNumbers = U("Brak przypisanych numerów telefonów!");
    // Break runs after Form() and Complete(), so the controls it looks up by name are those of the
    // current pass. Each pass starts from a new form, and the damage done by one case cannot leak
    // into the next.
    const struct {
        const char* Name;
        int Page; // 0 Parametry, 1 Wejścia/Wyjścia, 2 Pozostałe ustawienia
        std::function<void()> Break;
        QString Message; // empty: the page is left
    } cases[] = {
        {"no primary address", 0, [this] { Edit("edRemoteIP1")->setText("0"); }, mandatory},
        {"PIN of blanks", 0, [this] { Edit("edPIN")->setText("    "); }, mandatory},
        {"blank inside the PIN", 0, [this] { Edit("edPIN")->setText("12 4"); }, mandatory},
        {"backup APN without a name", 0, [this] { Box("cbUzyjAPN2")->setChecked(true); },
         mandatory},
        {"CLIP/SMS needs only the PIN", 0,
         [this] {
             // Account and address are emptied after the change to CLIP/SMS. The page can still be
             // left, which shows that these two are mandatory on GPRS alone while the PIN filled
             // in by Complete() still counts.
             Medium(false);
             Edit("edKonto")->clear();
             Edit("edRemoteIP1")->setText("0");
         },
         QString()},
        {"active line without a report", 1, [this] { Choose("cmWeRR1", 4); },
         U("Brak określenia konfiguracji wyzwolenia i/lub powrotu dla aktywnego wejścia.")},
        {"GPRS report without a code", 1,
         [this] {
             // The order matters: ticking the box of a GPRS reaction fills in a default code, so
             // the code has to be cleared last or the check would find it present.
             Choose("cmWeRR2", 16);
             Box("cbWeA2")->click();
             Edit("edSBLongWeA2")->clear();
         },
         U("Puste pole kodu!")},
        {"CLIP report without numbers", 1,
         [this] {
             // Reaction 1 reports by telephone, and Complete() assigns numbers through the mask
             // bits 0xF000, none of which belongs to this line. Its list is therefore empty
             // without further changes.
             Choose("cmWeRR3", 1);
             Box("cbWeP3")->click();
         },
         noNumbers},
        {"Brak needs no report", 1, [this] { Choose("cmWeRR1", 0); }, QString()},
        {"dialler SMS without numbers", 1,
         [this] {
             // Complete() sets the bits 0xF000 on this phone book entry. Taking out 0x4000 leaves
             // 0xB000 of them and removes the entry from the monitoring report. The edit is
             // cleared by hand because changing the mask does not refresh the list shown.
             form->PhoneBook[4].Mask &= ~0x4000;
             Edit("edSBNumMonit")->clear();
         },
         noNumbers},
        {"power report without numbers", 2,
         [this] {
             // Bit 0x1000 ties the entry to the power report's list, so 0xF000 becomes 0xE000. As
             // above, the shown text has to be cleared separately.
             form->PhoneBook[4].Mask &= ~0x1000;
             Edit("edSBNumVA")->clear();
         },
         noNumbers},
        {"SMS test without a code", 2,
         [this] {
             // The code is cleared after the reaction is chosen, so that a code filled in by the
             // choice cannot hide the error.
             Choose("cmTestAction", 4);
             Edit("edSBKod8")->clear();
         },
         U("Puste pole kodu!")},
    };
    QWidget* pages[] = {nullptr, nullptr, nullptr};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFDevice& f = Form();
        // The page pointers are taken again in every pass, because Form() has just replaced the
        // form that owned the earlier ones.
        pages[0] = f.tsParams;
        pages[1] = f.tsWe;
        pages[2] = f.tsWy;
        Complete();
        f.SelectPage(pages[c.Page]);
        c.Break();
        // Messages from the preparation are dropped here, so the list compared below holds what
        // leaving the page produced.
        session.Boxes.shown.clear();
        f.bbForwardClick();
        if (c.Message.isEmpty()) {
            EXPECT_NE(f.PageControl->currentWidget(), pages[c.Page]);
            EXPECT_EQ(session.Boxes.Texts(), QStringList{});
        } else {
            EXPECT_EQ(f.PageControl->currentWidget(), pages[c.Page]);
            // The whole list is compared, so a second message after the expected one fails the
            // case too.
            EXPECT_EQ(session.Boxes.Texts(), QStringList{c.Message});
        }
        f.Modified = false;
    }
}

TEST_F(QX65xPages, ReactionsDecideTheReportControls) {
    TFDevice& f = Form();
    Complete();
    // "Tylko GPRS" takes a code and no numbers, "Tylko CLIP" numbers and no code.
    Choose("cmWeRR1", 16);
    // The click takes the same path as the user's and also fills in the default code. Setting the
    // reaction alone is not enough for the checks below.
    Box("cbWeA1")->click();
    EXPECT_TRUE(Edit("edSBLongWeA1")->isEnabled());
    EXPECT_FALSE(Edit("edSBLongWeA1")->text().isEmpty()); // its default code
    EXPECT_FALSE(f.Button("bbWeA1")->isEnabled());
    Choose("cmWeRR2", 1);
    Box("cbWeA2")->click();
    EXPECT_FALSE(Edit("edSBLongWeA2")->isEnabled());
    EXPECT_EQ(Edit("edSBLongWeA2")->text(), "");
    EXPECT_TRUE(f.Button("bbWeA2")->isEnabled());
    f.PhoneBook[0].Mask = 0x0002;
    f.RefreshNumberList(f.ReportLists()[1], false);
    EXPECT_EQ(Edit("edSBNumA2")->text(), f.PhoneBook[0].Number);

    // CLIP/SMS drops the GPRS-only reaction: the line ends unselected, its box off and
    // its numbers gone.
    Medium(false);
    EXPECT_EQ(f.Combo("cmWeRR1")->currentIndex(), -1);
    EXPECT_FALSE(Box("cbWeA1")->isEnabled());
    EXPECT_FALSE(Box("cbWeA1")->isChecked());
    EXPECT_EQ(f.Combo("cmWeRR2")->currentData().toInt(), 1);
    EXPECT_EQ(f.Combo("cmWeRR1")->count(), 5);
    EXPECT_TRUE(f.findChild<QWidget*>("paGPRS")->isHidden());
}

TEST_F(QX65xPages, ProtectionsAndTestMinimums) {
    TFDevice& f = Form();
    Spin("edWeWyz2")->SetValue(20);
    EXPECT_EQ(Spin("edMaxSMS")->MinValue(), 20);
    Box("cbBezZabezp")->setChecked(true);
    EXPECT_EQ(Spin("edResetIlWyzw")->Value(), 1);
    EXPECT_EQ(Spin("edCzestSMS")->Value(), 0);
    EXPECT_EQ(Spin("edHBIlPow")->Value(), 10);
    // With the protections off, the limit goes to 255 and is locked. The four line limits fall to
    // 0, and the minimum they imposed drops from 20 back to 0 with them.
    EXPECT_EQ(Spin("edMaxSMS")->Value(), 255);
    EXPECT_FALSE(Spin("edMaxSMS")->isEnabled());
    for (const char* n : {"edWeWyz1", "edWeWyz2", "edWeWyz3", "edWeWyz4"})
        EXPECT_EQ(Spin(n)->Value(), 0) << n;
    EXPECT_EQ(Spin("edMaxSMS")->MinValue(), 0);
    Box("cbBezZabezp")->setChecked(false);
    // The expected numbers come from the factory table and not from constants, so the test keeps
    // up with a change there. Neither of the two spins was edited before the box was ticked.
    EXPECT_EQ(Spin("edResetIlWyzw")->Value(),
              GetValueStr(FactoryValues, "edResetIlWyzw", "").toDouble());
    EXPECT_EQ(Spin("edWeWyz1")->Value(), GetValueStr(FactoryValues, "edWeWyz1", "").toDouble());
    EXPECT_TRUE(Spin("edMaxSMS")->isEnabled());
    // No hours: at least 5 minutes; any hours: 0 minutes allowed.
    Choose("cmTestAction", 3);
    Spin("edHBGodz")->SetValue(0);
    EXPECT_EQ(Spin("edHBMin")->MinValue(), 5);
    Spin("edHBGodz")->SetValue(2);
    EXPECT_EQ(Spin("edHBMin")->MinValue(), 0);
    // A test without GPRS has no GPRS interval.
    EXPECT_FALSE(Spin("edHBGodzGPRS")->isEnabled());
    EXPECT_EQ(Spin("edHBGodzGPRS")->Value(), 0);
    f.Modified = false;
}

TEST(QX65xEventText, NameDetailAndTime) {
    InitQX652Defs();
    const auto text = [](auto Func, uint8_t Code, uint8_t Param, bool WithTime = false) {
        // The record is the event code, its parameter, seven data bytes and six time bytes. The
        // time is written in decimal digits, two to a byte: 0x12 0x05 0x31 0x23 0x59 0x07 reads as
        // 2012-05-31 23:59:07.
        uint8_t e[15] = {Code, Param, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66,
                         0x77, 0x12,  0x05, 0x31, 0x23, 0x59, 0x07};
        QString t;
        Func(e, 0, WithTime, t);
        return t;
    };
    EXPECT_EQ(text(QX652EventText, 16, 6, true),
              U("2012-05-31 23:59:07 Wysłanie kodu SMS (Alarm na linii 2)"));
    const struct {
        int Param;
        const char *QX652, *QX658;
    } lines[] = {{0, "Test obecności", "Test obecności"},
                 {3, "Brak zasilania 230V", "Alarm na linii 1"},
                 {6, "Alarm na linii 2", "Alarm na linii 4"},
                 {9, "Powrót na linii 1", "Powrót na linii 3"},
                 {13, "Załączenie wyjścia 1", "Wyłączenie wyjścia 1"},
                 {14, "Załączenie wyjścia 2", "Wyłączenie wyjścia 2"},
                 {15, "Wyłączenie wyjścia 1", "KOMUT"},
                 {17, "KOMUT", "17"},
                 {200, "200", "200"}};
    for (const auto& l : lines) {
        EXPECT_EQ(QX652LineEventText(l.Param), U(l.QX652)) << l.Param;
        EXPECT_EQ(QX658LineEventText(l.Param), U(l.QX658)) << l.Param;
    }
    EXPECT_TRUE(text(QX652EventText, 1, 25).endsWith(" (autouzbrojenie)"));
    EXPECT_TRUE(text(QX652EventText, 1, 7).endsWith(" (kod: 7)"));
    // For code 70 the detail is the bytes 1 to 8 in hex, so the parameter 1 comes first as 01 and
    // the seven data bytes follow.
    EXPECT_TRUE(text(QX658EventText, 70, 1).endsWith(" (01 11 22 33 44 55 66 77)"));
    EXPECT_TRUE(text(QX652EventText, 16, 17).endsWith(" (KOMUT)"));
}

TEST_F(QX65xPages, PrintoutFollowsThePages) {
    TFDevice& f = Form();
    Complete();
    // Reaction 11 tests by telephone and by GPRS, so both interval headings have to appear in the
    // printout below.
    Choose("cmTestAction", 11);
    QString text = Print();
    for (const char* t :
         {"Parametry", "Połączenie podstawowe", "Downloading", "Kody", "Linie wejściowe pomocnicze",
          "Raporty o zasilaniu", "Linia wejściowa główna (dialerowa)", "Opóźnienie raportu",
          "Adres IP", "Testy GPRS - Powtarzaj co", "Testy SMS/CLIP - Powtarzaj co", "Długość CLIP"})
        EXPECT_TRUE(text.contains(U(t))) << t;
    // Secrets print as stars only.
    for (const char* t : {"D4B8", "9F3B6D1E8A4C7F25B0E9D3A61C8F4B72", "4321"})
        EXPECT_FALSE(text.contains(U(t))) << t;
    // The backup APN box is not ticked, so its section is left out of the printout and not printed
    // empty.
    EXPECT_FALSE(text.contains(U("Połączenie rezerwowe")));

    Medium(false);
    f.Combo("cmWyTyp1")->setCurrentIndex(0); // monostable
    f.Combo("cmWyTyp2")->setCurrentIndex(1); // bistable
    text = Print();
    EXPECT_FALSE(text.contains(U("Parametry")));
    EXPECT_FALSE(text.contains(U("Downloading")));
    EXPECT_LT(text.indexOf(U("Tryb pracy")), text.indexOf(U("Kody")));
    // Printing a table fills the report's data set, so ReportDataSet() is read after the print
    // call and asked for again once the inputs have been printed.
    f.PrintOutputsTable(*f.Report);
    QStandardItemModel* table = ReportDataSet();
    const int time = FindField(table, "CzasAkt");
    // A monostable output has an activation time to print. The bistable one in the next row has
    // none, and its cell stays empty.
    EXPECT_NE(table->item(0, time)->text(), "");
    EXPECT_EQ(table->item(1, time)->text(), "");
    f.PrintInputsTable(*f.Report);
    EXPECT_EQ(ReportDataSet()->columnCount(), 12);
    f.Modified = false;
}

TEST_F(QX658Pages, NoMainsReportsInChecksAndPrintout) {
    TFDevice& f = Form();
    Complete();
    EXPECT_EQ(f.Ctl("cbA230"), nullptr);
    const QString text = Print();
    // This heading appears in the QX652 printout and belongs to the mains report's delay, a field
    // the QX658 does not have.
    EXPECT_FALSE(text.contains(U("Opóźnienie raportu")));
    f.PrintPowerReportsTable(*f.Report);
    // Two of the power reports on the QX652 concern the mains. Without them the table has one row
    // for the fault and one for its return.
    EXPECT_EQ(ReportDataSet()->rowCount(), 2);
    // Leaving "Pozostałe ustawienia" with bbAV on and no numbers stops at bbAV.
    f.SelectPage(f.tsWy);
    // The entry leaves the report's list when bit 0x1000 is cleared, and the edit is emptied to
    // match, since the mask change alone does not refresh it.
    f.PhoneBook[4].Mask &= ~0x1000;
    Edit("edSBNumVA")->clear();
    session.Boxes.shown.clear();
    f.bbForwardClick();
    EXPECT_EQ(f.PageControl->currentWidget(), f.tsWy);
    EXPECT_EQ(session.Boxes.Texts(), QStringList{U("Brak przypisanych numerów telefonów!")});
    f.Modified = false;
}

// Every page edited: save, open, save give identical files.
TEST_F(QX65xPages, SaveOpenSaveGivesTheSameFile) {
    TFDevice& f = Form();
    Complete();
    Choose("cmWeRR1", 16);
    Box("cbWeP1")->click();
    // Ticking the backup APN makes its name mandatory, so the name is filled in below. Otherwise
    // Walk() would stop at that page and never reach the end.
    Box("cbUzyjAPN2")->setChecked(true);
    Edit("edNazwaAPN2")->setText("backup");
    Edit("edRemoteIP2")->setText("10.0.0.3");
    Choose("cmTestAction", 20);
    Spin("edWeWyz3")->SetValue(7);
    f.Combo("cmWyTyp1")->setCurrentIndex(1);
    Walk();
    ASSERT_TRUE(f.SaveConfig(Path("a.CEN"), true, 0));
    // The second file is written from what the first one loaded. A value lost or altered in either
    // direction makes the files differ, and so does a change in the order of lines.
    ASSERT_TRUE(f.OpenConfig(Path("a.CEN"), 0));
    ASSERT_TRUE(f.SaveConfig(Path("b.CEN"), true, 0));
    EXPECT_EQ(FileLines(Path("a.CEN")), FileLines(Path("b.CEN")));
}

// Every page at the programs' window size, for a look.
TEST_F(QX65xPages, EveryPageIsRenderedToAPicture) {
    const QString folder = QStringLiteral(QX65X_SCREENSHOT_DIR);
    // mkpath also creates missing parent folders and succeeds when the folder is already there, so
    // repeated runs need no clean-up.
    QDir().mkpath(folder);
    TFDevice& f = Form();
    f.show();
    f.resize(1024, 768);
    for (QWidget* page : {f.tsMode, f.tsParams, f.tsWe, f.tsWy}) {
        f.SelectPage(page);
        // The pending layout and paint events are handled first, so the picture shows the chosen
        // page in its final arrangement.
        QCoreApplication::processEvents();
        const QString file = folder + QLatin1Char('/') + page->objectName() + ".png";
        EXPECT_TRUE(f.grab().save(file)) << file.toStdString();
        EXPECT_GT(QFileInfo(file).size(), 0) << file.toStdString();
    }
    f.Modified = false;
}

TEST_F(QX65xPages, KeyFilters) {
    TFDevice& f = Form();
    f.show();
    QLineEdit* pin = Edit("edPIN");
    pin->setText("1234");
    pin->setFocus();
    // The field is already full with four digits and the cursor stands before the last one. Typing
    // 9 replaces the 4 and gives 1239, where plain insertion would need a fifth place.
    pin->setCursorPosition(3);
    QTest::keyClick(pin, Qt::Key_9);
    EXPECT_EQ(pin->text(), "1239");
    QTest::keyClick(pin, Qt::Key_A);
    EXPECT_EQ(pin->text(), "1239");
    f.edKodDostepu->setFocus();
    f.edKodDostepu->setCursorPosition(0);
    // A small letter typed into the access code is turned into a capital at once, so 'a' arrives
    // as 'A'.
    QTest::keyClicks(f.edKodDostepu, "a");
    EXPECT_TRUE(f.edKodDostepu->text().startsWith('A'));
    QLineEdit* account = Edit("edKonto");
    account->clear();
    account->setFocus();
    // The letter is dropped and typing goes on after it: "12x3" leaves 123.
    QTest::keyClicks(account, "12x3");
    EXPECT_EQ(account->text(), "123");
    f.Modified = false;
}

} // namespace
