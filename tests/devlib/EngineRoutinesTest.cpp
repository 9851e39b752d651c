// The engine routines that the library editors call, by their names, as an editor uses them:
// factory values into the controls, a typed-over code, marked packets, the list saved, and
// the printout built from the controls and a table.
#include "LibEngineFixture.h"
#include "devlib/LibReport.h"
#include "foundation/CommonTools.h"
#include "foundation/ModCodecs.h"
#include "foundation/ModConsts.h"
#include "foundation/ModTools.h"
#include "platform/Tag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

struct Editor {
    QWidget form;
    QLabel* laName = new QLabel("Nazwa obiektu:", &form);
    QLineEdit* edName = new QLineEdit(&form);
    QComboBox* cmTyp = new QComboBox(&form);
    QCheckBox* cbFlag = new QCheckBox("Sygnalizacja", &form);
    QLineEdit* edKod = new QLineEdit("0000", &form);

    Editor() {
        edName->setObjectName("edName");
        cmTyp->setObjectName("cmTyp");
        cbFlag->setObjectName("cbFlag");
        edKod->setObjectName("edKod");
        laName->setBuddy(edName);
        SetTag(cmTyp, tfItemObject | 0x000102);
        SetTag(edKod, tfSelfHandled);
        edKod->setMaxLength(4);
        auto* layout = new QVBoxLayout(&form);
        for (QWidget* w : std::initializer_list<QWidget*>{laName, edName, cmTyp, cbFlag, edKod})
            layout->addWidget(w);
        form.show();
    }
};

using EngineRoutines = LibEngineTest;

TEST_F(EngineRoutines, AnEditorsRoundByName) {
    const QStringList savedFactory = FactoryValues, savedDefaults = DefaultValues;
    FactoryValues = {"edName=Sklep Łąka", "cmTyp=2", "cbFlag=1"};
    DefaultValues = {"edName=Obiekt"};
    FallbackAccessCode = "D4B8";

    Editor e;
    // The type list without its middle item: the items keep their original numbers.
    SetIndexedItems("Brak\rCentrala\rNadajnik");
    TObjectStrings items = IndexedItems();
    items.removeAt(1);
    AssignItems(e.cmTyp, items);
    LoadControls(&e.form, FactoryValues);
    EXPECT_EQ(e.edName->text(), GetDefaultValue("edName", ""));
    EXPECT_EQ(e.cmTyp->currentIndex(), IndexOfObjectDef(e.cmTyp, 2, -1));
    EXPECT_EQ(e.cmTyp->currentText(), "Nadajnik");
    EXPECT_TRUE(e.cbFlag->isChecked());

    // The field restored from its default, the code typed over, the packets marked.
    e.edName->setText(GetFieldDefaultText("edName", ""));
    e.edKod->setCursorPosition(0);
    for (QChar key : QString("d4b8")) {
        OverwriteKeyPress(e.edKod, key, "0123456789abcdefABCDEF");
    }
    EXPECT_EQ(e.edKod->text(), FallbackAccessCode);
    EXPECT_EQ(StrToRawInt(e.edKod->text()), 0x38423444u);
    ClearChangedPackets();
    MarkPacketChanged(GetTag(e.cmTyp) & tfAddressMask);
    MarkPacketChanged(GetTag(e.cmTyp) & tfAddressMask);
    EXPECT_EQ(ChangedPackets, (std::vector<uint32_t>{0x102}));
    ClearChangedPackets();
    EXPECT_TRUE(ChangedPackets.empty());

    QStringList list;
    SaveControls(&e.form, list);
    EXPECT_EQ(list, (QStringList{"edName=Obiekt", "cmTyp=2", "cbFlag=1"}));

    // The printout: a section of control rows, then a table of the report data set.
    TPlinPrinter printer;
    printer.BeginDoc();
    PrintSectionTitle(&printer, ToSmsText("Ustawienia ogólne"), true);
    SetupReportColumns(20, 20, 20, taRightJustify);
    PrintControl(&printer, e.edName);
    PrintControlText(&printer, "Typ: ", e.cmTyp, " (urz.)");
    PrintControlRow(&printer, "", e.cbFlag, false, "");
    e.edKod->setEnabled(false);
    PrintControlRow(&printer, "", e.edKod, true, "");
    EXPECT_TRUE(IsControlShowing(e.edKod));
    EXPECT_EQ(GetControlPrintText(e.edName, 0), "Nazwa obiektu:");
    PrintTableRows(&printer, ColumnDataSet());
    AddMemoField(ReportDataSet(), "Nr", 3);
    AddMemoField(ReportDataSet(), "Numer", 12);
    AppendRecord(ReportDataSet(), {"1", "112"});
    PrintReportTable(&printer);
    PrintReportTitlesAndRows(&printer);
    printer.EndDoc();

    const QString page = printer.Pages().join("");
    for (const char* text : {"Ustawienia ogolne", "Nazwa obiektu:", "Obiekt",
                             "Typ: ", "Nadajnik (urz.)", "Sygnalizacja", "D4B8", "Numer", "112"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(page.count("112"), 2) << "the table twice";
    EXPECT_EQ(FirstLines("a\rb\rc", -1), "a\rb");

    ReportDataSet()->clear();
    ColumnDataSet()->clear();
    FactoryValues = savedFactory;
    DefaultValues = savedDefaults;
    FallbackAccessCode.clear();
}

} // namespace
