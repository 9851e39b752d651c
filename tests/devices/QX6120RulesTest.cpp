// The QX6120 tables and the rules of its editor in-process: the block codecs through the
// panel window's own coding, then what the rules make of what a user does.
#include "GsmModel.h"

#include "devices/QX6120/QX6120Defs.h"
#include "devices/QX6120/QX6120Trans.h"
#include "devlib/ATFTools.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "foundation/PlinPrn.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "platform/StaticText.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Returns a pointer into the shared table, not a copy, so it stays valid while the table is not
// rebuilt. An unknown name gives nullptr, which callers test before use.
const TDataRec* Row(const QString& Name) {
    for (const TDataRec& r : ATFTools::DataRecs)
        if (r.Name == Name) return &r;
    return nullptr;
}

class QX6120Test : public ::testing::Test {
protected:
    QX6120Test() : Form(Model.Editor()) {}
    // The factory returns a more general pointer. static_cast does not check the type, so this
    // holds only as long as the QX6120 factory creates a TModTransmitForm or a class derived from
    // it. The caller owns the window.
    std::unique_ptr<PanelTrans::TModTransmitForm> Window() {
        return std::unique_ptr<PanelTrans::TModTransmitForm>(
            static_cast<PanelTrans::TModTransmitForm*>(
                QX6120Trans::CreateTransmitWindow(ATFTools::DataRecs)));
    }
    // Index 1 is the panel mode, index 0 the SMS mode that a new configuration starts in.
    void PanelMode() { Form->rgInOutMode->SetItemIndex(1); }

    // Declared before Form because the constructor takes the editor from it; the reverse order of
    // destruction then lets the editor go first.
    TGsmModel Model;
    std::unique_ptr<TGsmEditor> Form;
};

TEST_F(QX6120Test, TheTablesHaveTheirSizesAndEveryNameOnce) {
    // The sizes are fixed numbers, so adding or removing a table row has to be followed here.
    EXPECT_EQ(ATFTools::DataRecs.size(), 213u);
    EXPECT_EQ(FactoryValues.size(), 215);
    EXPECT_EQ(DefaultValues.size(), 34);
    EXPECT_EQ(FactoryValues.value(0), "CACode=D4B8");
    EXPECT_EQ(ValueIn(FactoryValues, "edPIN"), "8462");
    EXPECT_EQ(ValueIn(DefaultValues, "edSBKodLong5"), "Napiecie AKU OK");
    ExpectMapNamesOnce(*Form);
    struct TCase {
        const char* Name;
        int Kind, Address, Pair, Sub;
    };
    // Station numbers are packed four to a block, 20 bytes each. edStacja6 is the second of block
    // 1, hence address 20; edStacja36 is the fourth of block 8, hence 60. The texts have a block
    // each: the 28 input texts take 2 to 29, between edSBKodLong1 at 1 and edSBKodLong2 at 30. 255
    // marks a pair that is not divided into blocks.
    for (const TCase& c :
         {TCase{"edStacja6", dkShortText, 20, 3, 1}, TCase{"edStacja36", dkShortText, 60, 3, 8},
          TCase{"cmWeRo5", dkChoiceBitField, 36, 0, 255},
          TCase{"edWeLicz14", dkWordMinus1, 76, 0, 255},
          TCase{"edSBKodLong1", dkShortText, 0, 7, 1}, TCase{"edSBLongWeA1", dkShortText, 0, 7, 2},
          TCase{"edSBLongWeP14", dkShortText, 0, 7, 29},
          TCase{"edSBKodLong2", dkShortText, 0, 7, 30}, TCase{"edPIN", dkPaddedText, 0, 6, 255}}) {
        // A name missing from the table stops the test here, before r is dereferenced.
        const TDataRec* r = Row(QString::fromLatin1(c.Name));
        ASSERT_TRUE(r) << c.Name;
        EXPECT_EQ(r->Kind, c.Kind) << c.Name;
        EXPECT_EQ(r->Address, c.Address) << c.Name;
        EXPECT_EQ(r->Group, c.Pair) << c.Name;
        EXPECT_EQ(r->SubIndex, c.Sub) << c.Name;
    }
}

TEST_F(QX6120Test, TheBlocksCarryTheFieldsWhereThePanelHasThem) {
    auto window = Window();
    QStringList list = FactoryValues;
    // Works on the copy, so the factory table stays as it is for other tests. The part before the
    // equals sign is compared whole, so cmWeRR1 would not touch cmWeRR10; an unknown name changes
    // nothing and gives no error.
    auto set = [&list](const QString& Name, const QString& Value) {
        for (QString& line : list)
            if (line.section(u'=', 0, 0) == Name) line = Name + u'=' + Value;
    };
    set("cmWeRR5", "4");
    set("cmWeRo5", "6");
    set("cmWeTyp5", "1");
    set("edHBGodz", "2");
    set("edHBMin", "15");
    const std::string inputs = window->EncodePairBlock(0, 255, list);
    ASSERT_GE(inputs.size(), 52u);
    // The bytes for the fourteen inputs begin at 32, so input 5 is at 32 + 4 = 36, the address
    // listed for cmWeRo5 in the table test. More than one setting shares the byte.
    EXPECT_EQ(static_cast<uint8_t>(inputs[36]), 116);
    EXPECT_EQ(inputs.substr(50, 2), std::string(2, '\0')); // edWeLicz1 = 1
    const std::string stations = window->EncodePairBlock(2, 255, list);
    ASSERT_GE(stations.size(), 45u);
    // Hours and minutes are sent as one number of minutes: 2 * 60 + 15 = 135. It fits into the low
    // byte, so the high byte after it is 0.
    EXPECT_EQ(static_cast<uint8_t>(stations[43]), 135);
    EXPECT_EQ(stations[44], '\0');

    // Read back: byte 36 = 116 and bit 7 of the outputs' byte 12.
    QStringList read;
    // Reading has its own pair numbers: the inputs encoded as pair 0 are decoded as pair 8, and 2
    // means the outputs here but the station settings when encoding.
    window->DecodePairBlock(8, 255, read, inputs);
    std::string outputs(18, '\0');
    // The working mode travels with the outputs, not the inputs: bit 7 of byte 12 set means the
    // panel mode, which is why rgInOutMode reads back as 1.
    outputs[12] = '\x80';
    window->DecodePairBlock(2, 255, read, outputs);
    EXPECT_EQ(ValueIn(read, "cmWeRR5"), "4");
    EXPECT_EQ(ValueIn(read, "cmWeRo5"), "6");
    EXPECT_EQ(ValueIn(read, "cmWeTyp5"), "1");
    EXPECT_EQ(ValueIn(read, "rgInOutMode"), "1");
    // The counter is sent less one, so the two zero bytes checked above have to come back as 1.
    EXPECT_EQ(ValueIn(read, "edWeLicz1"), "1");
}

TEST_F(QX6120Test, ANewConfigurationStartsInTheSmsMode) {
    EXPECT_EQ(Form->StationCount, 1);
    EXPECT_EQ(Form->rgInOutMode->ItemIndex(), 0);
    // In the SMS mode the kind of an input cannot be chosen, and each box shows the 24-hour kind.
    for (QComboBox* kind : Form->cmWeRo) {
        EXPECT_FALSE(kind->isEnabled());
        EXPECT_EQ(kind->currentText(), "24 godzinna");
    }
    EXPECT_EQ(Items(Form->cmWeTyp[0]), QStringList({"normalnie otwarta", "normalnie zwarta"}));
    // None of the texts can be edited yet, as no event that would use them is chosen, and they are
    // empty although the default table has texts for them.
    for (QLineEdit* e : Form->edSBLongWeA + Form->edSBLongWeP + Form->edSBKodLong) {
        EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();
        EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
    }
    EXPECT_EQ(Form->edPIN->echoMode(), QLineEdit::PasswordEchoOnEdit);
    EXPECT_FALSE(Form->findChild<QWidget*>("tsGPRS"));
    EXPECT_FALSE(Form->findChild<QWidget*>("cmWeRG1"));
    // Filling the form must not count as editing, or a send of changes would carry packets nobody
    // touched.
    EXPECT_TRUE(ChangedPackets.empty());
}

TEST_F(QX6120Test, ThePanelModeFixesTheOutputsAndOffersTheArmingEvents) {
    PanelMode();
    const QStringList texts = {"monostabilne", "monostabilne", "Sygnalizacja optyczna",
                               "Sygnalizacja akustyczna"};
    // In the panel mode a fixed text takes the place of each output's mode box. The first two
    // outputs keep their time field; the optical and acoustic signal have none.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Form->cmWyMonoBi[i]->isHidden());
        EXPECT_EQ(Form->txWyMonoBi[i]->text(), texts[i]);
        EXPECT_EQ(Form->edWyCzas[i]->isHidden(), i >= 2) << i;
    }
    EXPECT_TRUE(Items(Form->cmSBOpis[0]).contains("Uzbrojenie (-)"));
    EXPECT_TRUE(Items(Form->cmSBOpis[0]).contains("Rozbrojenie (-)"));
    // The arming events belong to the panel mode, so going back must take them out of the list
    // again.
    Form->rgInOutMode->SetItemIndex(0);
    EXPECT_FALSE(Items(Form->cmSBOpis[0]).contains("Uzbrojenie (-)"));
}

TEST_F(QX6120Test, ALevelArmingInputTakesTheArmingReactionAndFiltersTheOthers) {
    PanelMode();
    ChooseText(Form->cmWeRo[2], "uzbr./rozbr. poziomem");
    EXPECT_FALSE(Form->cmWeRR[2]->isEnabled());
    // The input's own reaction box is locked and follows the reaction set for arming, so the two
    // cannot disagree.
    EXPECT_EQ(Form->cmWeRR[2]->currentIndex(), Form->cbUzbReactionLong->currentIndex());
    // Once one input arms by level, neither arming kind is offered to the others. The first and
    // the last input stand for the rest.
    for (int i : {0, 13}) {
        EXPECT_FALSE(Items(Form->cmWeRo[i]).contains("uzbr./rozbr. poziomem"));
        EXPECT_FALSE(Items(Form->cmWeRo[i]).contains("uzbr./rozbr. impulsem"));
    }
}

TEST_F(QX6120Test, AnInputsSmsTextFollowsItsReaction) {
    // The reaction is chosen first because the event's caption contains it: "Wejście 2 (CLIP+SMS)"
    // can be picked only after input 2 has that reaction.
    ChooseText(Form->cmWeRR[1], "CLIP+SMS");
    ChooseText(Form->cmSBOpis[0], QString::fromUtf8("Wejście 2 (CLIP+SMS)"));
    EXPECT_TRUE(Form->edSBLongWeA[1]->isEnabled());
    // The default text is spelled without Polish letters, unlike the caption of the event.
    EXPECT_EQ(Form->edSBLongWeA[1]->text(), "Wejscie 2");
    // With CLIP alone no SMS is sent for this input, so its text is emptied and locked, not just
    // disabled with the old text in it.
    ChooseText(Form->cmWeRR[1], "CLIP");
    EXPECT_FALSE(Form->edSBLongWeA[1]->isEnabled());
    EXPECT_EQ(Form->edSBLongWeA[1]->text(), "");
}

TEST_F(QX6120Test, TheTestKindRulesTheCodeAndTheTestEvent) {
    // The code is emptied first, so the "FF" found below was filled in by choosing SMS and was not
    // there before.
    Form->edSBKod8->clear();
    ChooseText(Form->cmRodzPow, "SMS");
    EXPECT_EQ(Form->edSBKod8->text(), "FF");
    EXPECT_TRUE(Form->edSBKod8->isEnabled());
    ChooseText(Form->cmSBOpis[0], "Test");
    ChooseText(Form->cmRodzPow, "brak");
    // Without a test the code becomes two spaces, not an empty text; this is also how a new
    // configuration saves it.
    EXPECT_EQ(Form->edSBKod8->text(), "  ");
    EXPECT_FALSE(Items(Form->cmSBOpis[0]).contains("Test"));
    // The row had the event Test selected. When that event leaves the list, the row falls back to
    // "Brak" and does not keep a choice that no longer exists.
    EXPECT_EQ(Form->cmSBOpis[0]->currentText(), "Brak");
    // No hours: at least one minute.
    Form->edHBGodz->SetValue(0);
    // The period is brought to 0:00 while no test is chosen; choosing CLIP afterwards is what has
    // to lift it.
    Form->edHBMin->SetValue(0);
    ChooseText(Form->cmRodzPow, "CLIP");
    EXPECT_GE(Form->edHBMin->Value(), 1);
}

TEST_F(QX6120Test, DeletingRowsTwoAndFiveOfSevenKeepsTheOrder) {
    QStringList config = FactoryValues;
    for (QString& line : config)
        if (line.startsWith("edStacja")) {
            // The name is 8 characters long, so the rest up to the equals sign is the row number:
            // "edStacja12=" gives 12 and is left alone. For rows 1 to 7 both %1 are replaced by
            // that number, so each telephone number shows its original row.
            const int n = line.mid(8).section(u'=', 0, 0).toInt();
            if (n <= 7) line = QStringLiteral("edStacja%1=+4860100000%1").arg(n);
        }
    Form->LoadConfig(&config, 0);
    EXPECT_EQ(Form->StationCount, 7);
    // The boxes count from 0, so 1 and 4 are the rows two and five.
    Form->cbDelete[1]->setChecked(true);
    Form->cbDelete[4]->setChecked(true);
    Form->bbDelete->click();
    EXPECT_EQ(Form->StationCount, 5);
    // The rows below a deleted one move up, so the remaining five fill the first five places
    // without gaps and in their old order.
    const QStringList kept = {"+48601000001", "+48601000003", "+48601000004", "+48601000006",
                              "+48601000007"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Form->edStacja[i]->text(), kept[i]) << i;
    // Every row deleted leaves none; "Dodaj" brings one back.
    for (int i = 0; i < 5; ++i)
        Form->cbDelete[i]->setChecked(true);
    Form->bbDelete->click();
    EXPECT_EQ(Form->StationCount, 0);
    Form->bbAdd->click();
    EXPECT_EQ(Form->StationCount, 1);
}

TEST_F(QX6120Test, AChangeNamesItsPanelPacket) {
    Form->edSMSCenter->setText(QStringLiteral("+48555"));
    Form->edStacja[0]->setText(QStringLiteral("+48600"));
    // Each packet name ends with \r. The (0) is the block number: the first station belongs to
    // block 0, which holds stations 1 to 4.
    EXPECT_EQ(Form->GetChangedPacketsText(),
              QString::fromUtf8("Zapis numeru centrum SMS\rZapis numerów stacji bazowych (0)\r"));
    EXPECT_TRUE(Form->DataChanged());
}

// The inputs page: the rows "We 1" to "We 14", the columns in the panel's order.
// The panel's test rows stand in the group itself, the period on one row.
TEST_F(QX6120Test, TheActivityTestRowsStandInTheGroup) {
    const QStringList expected = {
        "Rodzaj testu cmRodzPow", "Powtarzaj co edHBGodz godz. edHBMin min.",
        QString::fromUtf8("- Długość CLIP cmDlugoscCLIP"), "- Kod SMS edSBKod8"};
    EXPECT_EQ(GroupRows(Form->gbTestAktywnosci), expected);
    // This editor has no separate inner group for the test, so its pointer stays null.
    EXPECT_FALSE(Form->gbTest);
}

TEST_F(QX6120Test, TheInputsPageHasThePanelsColumnsAndRowCaptions) {
    QGridLayout* rows = nullptr;
    // The page may hold several grids. The one wanted is the one containing the first kind box;
    // indexOf gives -1 for a widget that a layout does not hold directly.
    for (QGridLayout* g : Form->tsWejscia->findChildren<QGridLayout*>())
        if (g->indexOf(Form->cmWeRo[0]) >= 0) rows = g;
    ASSERT_TRUE(rows);
    // Turns a control into its (row, column) in the grid. The control has to be in this grid, as a
    // position cannot be looked up for the index -1.
    auto cell = [rows](const QWidget* Control) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        rows->getItemPosition(rows->indexOf(Control), &row, &column, &rowSpan, &columnSpan);
        return std::pair(row, column);
    };
    // The cell must be occupied, because itemAtPosition returns null for an empty one. A cell with
    // a widget other than a label gives an empty text.
    auto text = [rows](int Row, int Column) {
        auto* label = qobject_cast<QLabel*>(rows->itemAtPosition(Row, Column)->widget());
        return label ? label->text() : QString();
    };
    const QList<QWidget*> first = {Form->cmWeRo[0],  Form->cmWeTyp[0],  Form->edWePob[0],
                                   Form->edWeWyz[0], Form->edWeLicz[0], Form->cmWeRR[0],
                                   Form->edWeOpis[0]};
    const QStringList titles = {"Rodzaj",
                                "Typ",
                                "Czas \npobudzenia\n[x 100 ms]",
                                QString::fromUtf8("Ilość\nwyzwoleń\n(0 = zawsze)"),
                                QString::fromUtf8("Licznik \nimpulsów"),
                                "Reakcja",
                                "Opis"};
    for (int i = 0; i < first.size(); ++i) {
        // Column 0 holds the row captions, so the control at place i of the list stands in column
        // i + 1, under the title of the same column in row 0.
        EXPECT_EQ(cell(first[i]).second, i + 1) << first[i]->objectName().toStdString();
        EXPECT_EQ(text(0, i + 1), titles[i]);
    }
    for (int n = 1; n <= 14; ++n) {
        // The row is taken from the control itself and not computed from n, so the test does not
        // depend on how many heading rows the grid has.
        const int row = cell(Form->edWeOpis[n - 1]).first;
        EXPECT_EQ(text(row, 0), QStringLiteral("We %1").arg(n));
    }
}

// The report: the device, the inputs with the panel's titles, no GPRS, the secrets as stars.
TEST_F(QX6120Test, TheReportPrintsThePanelAndHidesTheSecrets) {
    Form->show();
    // Set before printing, because the modal preview keeps PrintConfig from returning until this
    // timer closes it.
    QTimer::singleShot(0, [] {
        if (QWidget* preview = QApplication::activeModalWidget()) preview->close();
    });
    Form->PrintConfig();
    const QString report = Form->PlinPrinter->Pages().join(u'\n');
    EXPECT_TRUE(report.contains("QX-6120"));
    EXPECT_TRUE(report.contains(Form->edSMSCenter->text()));
    EXPECT_TRUE(report.contains("Linia"));
    EXPECT_FALSE(report.contains("GPRS"));
    // These are the factory PIN and access code, both present in the form's values. The stars
    // checked below show that the fields are printed masked and not merely left out.
    for (const char* secret : {"8462", "D4B8"})
        EXPECT_FALSE(report.contains(QString::fromLatin1(secret))) << secret;
    EXPECT_TRUE(report.contains("****"));
}

// The five sections in page order; the inputs under the page's titles, the test under its
// own names; a page that is not showing leaves its section out.
TEST_F(QX6120Test, TheReportHasASectionPerShowingPage) {
    // A section is printed for pages that are showing, so the form itself has to be shown first.
    Form->show();
    ChooseText(Form->cmRodzPow, "SMS");
    Form->edHBGodz->SetValue(2);
    Form->edHBMin->SetValue(5);
    // A single-shot timer fires once, so each printing sets its own to close its preview.
    auto print = [this] {
        QTimer::singleShot(0, [] {
            if (QWidget* preview = QApplication::activeModalWidget()) preview->close();
        });
        Form->PrintConfig();
        return Form->PlinPrinter->Pages().join(u'\n');
    };
    const QString report = print();
    const QStringList sections = {QString::fromUtf8("Wejścia"), QString::fromUtf8("Wyjścia"),
                                  "Stacje bazowe - Konfiguracja", "Stacje bazowe - Zdarzenia",
                                  "Nadajnik"};
    qsizetype at = 0;
    for (const QString& title : sections) {
        // Each title is searched from the place of the one before it, which makes the loop check
        // the order too. A missing title gives -1 and fails the comparison.
        const qsizetype next = report.indexOf(title, at);
        EXPECT_GT(next, at) << title.toStdString();
        // Keeps the last good position when a title was not found, so the following ones are still
        // searched from there and not from -1.
        at = std::max(at, next);
    }
    for (const char* text : {"We 14", "pobudzenia", "Licznik", "Kod SMS", "Rodzaj testu",
                             "Powtarzaj co", "2:05", "Numer"})
        EXPECT_TRUE(report.contains(QString::fromUtf8(text))) << text;
    // These come from the page's captions: the report takes the titles over but drops the units,
    // the notes in brackets and the leading dash.
    for (const char* text : {"[x 100 ms]", "(0 = zawsze)", "Numer (+48", "- Kod SMS"})
        EXPECT_FALSE(report.contains(QString::fromUtf8(text))) << text;

    // One page is a tab inside the station pages, the other a tab of the main control. Hiding
    // either has to remove its section, while the first station page, still showing, keeps its
    // own.
    Form->pgSB->setTabVisible(1, false);
    Form->PageControl->setTabVisible(Form->PageControl->indexOf(Form->tsInne), false);
    const QString hidden = print();
    EXPECT_TRUE(hidden.contains("Stacje bazowe - Konfiguracja"));
    EXPECT_FALSE(hidden.contains("Stacje bazowe - Zdarzenia"));
    EXPECT_FALSE(hidden.contains("Nadajnik"));
}

} // namespace
