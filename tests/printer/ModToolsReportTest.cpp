// Report helpers: control texts for a report, section titles and two-column blocks.
#include "foundation/ModToolsReport.h"

#include "platform/IPAddressEdit.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "platform/StaticText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// An editor form with a page control and one control of each printed kind.
struct Form {
    QWidget form;
    QTabWidget* pages = new QTabWidget(&form);
    QWidget* page1 = new QWidget;
    QWidget* page2 = new QWidget;
    QCheckBox* cbOn = new QCheckBox(QStringLiteral("Włączone"), page1);
    TRadioGroup* rgMode = new TRadioGroup(page1);
    QComboBox* cmKind = new QComboBox(page1);
    TSpinEdit* vCount = new TSpinEdit(page1);
    TSpinEdit* vTime = new TSpinEdit(page1);
    TIPAddressEdit* edIP = new TIPAddressEdit(page1);
    TStaticText* txInfo = new TStaticText(page1);
    QLineEdit* edName = new QLineEdit(QStringLiteral("Łódź"), page2);
    QLabel* laName = new QLabel(QStringLiteral("Nazwa:"), page2);
    QGroupBox* gbHidden = new QGroupBox(page2);
    QLineEdit* edHidden = new QLineEdit(gbHidden);
    QLineEdit* edOther = new QLineEdit(page2);

    Form() {
        pages->addTab(page1, QStringLiteral("Strona 1"));
        pages->addTab(page2, QStringLiteral("Strona 2"));
        laName->setBuddy(edName);
        cmKind->addItems({QStringLiteral("Brak"), QStringLiteral("Wejście")});
        cmKind->setCurrentIndex(1);
        rgMode->setTitle(QStringLiteral("Tryb pracy"));
        rgMode->SetItems({QStringLiteral("Nadajnik"), QStringLiteral("Centrala")});
        rgMode->SetItemIndex(-1);
        vCount->SetValue(7);
        vTime->SetDecimals(1);
        vTime->SetValue(2.5);
        edIP->SetAddress(0xC0A80001);
        txInfo->setText(QStringLiteral("Wersja 2.1"));
        gbHidden->hide();
    }
};

} // namespace

TEST(GetControlPrintText, TextsByControlKind) {
    Form f;
    struct Case {
        QWidget* Control;
        int Mode;
        const char* Expected;
    };
    const Case cases[] = {
        {f.cbOn, 1, "-"},
        {f.cbOn, 2, "Włączone"},
        {f.rgMode, 1, ""}, // nothing selected
        {f.rgMode, 2, "Tryb pracy"},
        {f.cmKind, 1, "Wejście"},
        {f.vCount, 1, "7"},
        {f.vTime, 1, "2.5"},
        {f.edName, 1, "Łódź"},
        {f.edIP, 1, "192.168.0.1"},
        {f.txInfo, 1, "Wersja 2.1"},
        {f.edName, 0, "Nazwa:"},
        {f.edOther, 0, ""},
        {f.laName, 1, "Nazwa:"},
        {f.pages, 1, ""}, // any other control
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetControlPrintText(c.Control, c.Mode), QString::fromUtf8(c.Expected))
            << c.Control->metaObject()->className() << " mode " << c.Mode;
    f.cbOn->setChecked(true);
    f.rgMode->SetItemIndex(1);
    f.cmKind->setCurrentIndex(-1);
    EXPECT_EQ(GetControlPrintText(f.cbOn, 1), QStringLiteral("X"));
    EXPECT_EQ(GetControlPrintText(f.rgMode, 1), QStringLiteral("Centrala"));
    EXPECT_EQ(GetControlPrintText(f.cmKind, 1), QString());
}

TEST(GetVisibleControlPrintText, HiddenParentsHidePagesDoNot) {
    Form f;
    f.pages->setCurrentIndex(0); // page 2 is not the current page
    EXPECT_EQ(GetVisibleControlPrintText(f.edName, 1), QStringLiteral("Łódź"));
    f.edHidden->setText(QStringLiteral("x"));
    EXPECT_EQ(GetVisibleControlPrintText(f.edHidden, 1), QString());
    f.edName->hide();
    EXPECT_EQ(GetVisibleControlPrintText(f.edName, 1), QString());
}

TEST(ReportHelpers, SectionTitleStartsNewPageNearTheEnd) {
    struct Case {
        int Line;
        int Pages;
    };
    // NewLine takes the title to Line + 1; a new page when that + 4 reaches 60.
    for (const Case& c : {Case{54, 1}, Case{55, 2}}) {
        TPlinPrinter p;
        p.BeginDoc();
        p.GotoColumn(2);
        p.GotoLine(c.Line);
        PrintSectionTitle(&p, QStringLiteral("Wyjścia"), true);
        EXPECT_EQ(p.PageCount(), c.Pages) << c.Line;
        EXPECT_EQ(p.CurrentColumn(), 2);
        EXPECT_TRUE(p.Pages().last().contains(
            QStringLiteral("<SETPOS 2, %1><B><U>Wyjścia<\\U><\\B><LF><CR><SETPOS 2, %2>")
                .arg(c.Pages == 1 ? c.Line + 1 : 0)
                .arg(c.Pages == 1 ? c.Line + 2 : 1)))
            << p.Pages().last().toStdString();
    }
}

TEST(ReportHelpers, TwoColumnBlockAndTable) {
    SetupReportColumns(20, 20, 10, taRightJustify, 10);
    QStandardItemModel* columns = ColumnDataSet();
    ASSERT_EQ(columns->columnCount(), 2);
    EXPECT_EQ(FindField(columns, QStringLiteral("value")), 1);
    EXPECT_EQ(columns->headerData(1, Qt::Horizontal, FieldAlignmentRole).toInt(), taRightJustify);
    AppendRecord(columns, {QStringLiteral("Numer"), QStringLiteral("12")});

    QStandardItemModel* report = ReportDataSet();
    report->clear();
    AddMemoField(report, QStringLiteral("Nr"), 3, QString(), taRightJustify, 3);
    AddMemoField(report, QStringLiteral("Opis"), 30, QStringLiteral("Opis linii"), taLeftJustify,
                 12);
    AppendRecord(report, {QStringLiteral("1"), QStringLiteral("Wejście pierwsze")});
    EXPECT_EQ(report->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Nr"));
    EXPECT_EQ(report->headerData(1, Qt::Horizontal, FieldComponentNameRole).toString(),
              QStringLiteral("mdReportOpis"));

    TPlinPrinter p;
    p.BeginDoc();
    p.GotoColumn(2);
    PrintTableRows(&p, columns);
    PrintReportTable(&p);
    const QString page = p.Pages()[0];
    const QChar s = kCellSeparator;
    EXPECT_TRUE(
        page.contains(QStringLiteral("<TABLE><COLUMN 0 ,20 ,0 ,1 ,1><COLUMN 21 ,10 ,1 ,0 ,1>"
                                     "<LINE><ROW ") +
                      s + "Numer" + s + "12><LINE><\\TABLE>"));
    // The table: titles, then its rows from column 2; "Wejście pierwsze" wraps to two lines.
    EXPECT_TRUE(page.contains(QStringLiteral("<LINE><ROW %1Nr%1Opis linii><SETPOS 2, 3>").arg(s)));
    EXPECT_TRUE(
        page.contains(QStringLiteral("<ROW ") + s + "1" + s + "Wejście pierwsze><LINE><\\TABLE>"));
    EXPECT_EQ(p.CurrentLine(), 5);
}
