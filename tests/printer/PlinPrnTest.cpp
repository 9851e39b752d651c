// Page building of the report printer: codes, page breaks, footers, tables, line breaking.
#include "foundation/PlinPrn.h"
#include "foundation/ModToolsReport.h"

#include "TestPaths.h"

#include <QFile>
#include <QStandardItemModel>
#include <gtest/gtest.h>

namespace {

QStringList Pieces(int Width, QString Text) {
    QStringList pieces;
    while (!Text.isEmpty())
        pieces.append(TakeLine(Width, Text));
    return pieces;
}

// A data set with one field per width and the given rows.
std::unique_ptr<QStandardItemModel> Table(const QList<int>& Widths,
                                          const QList<QStringList>& Rows) {
    auto model = std::make_unique<QStandardItemModel>();
    for (int i = 0; i < Widths.size(); ++i)
        AddMemoField(model.get(), QStringLiteral("F%1").arg(i), 100, QString(), taLeftJustify,
                     Widths[i]);
    for (const QStringList& row : Rows)
        AppendRecord(model.get(), row);
    return model;
}

} // namespace

TEST(TakeLine, CutsPrintedLines) {
    struct Case {
        const char* Text;
        int Width;
        QStringList Expected;
    };
    const Case cases[] = {
        {"abc de fghi", 5, {"abc ", "de ", "fghi"}},
        {"abcdefgh", 3, {"abc", "def", "gh"}},   // no break character: hard cut
        {"ab\rcdef", 4, {"ab", "cdef"}},         // carriage return within the width
        {"ab\r\ncd", 10, {"ab", "cd"}},          // short text with CR LF
        {"ab\ncd", 10, {"ab", "cd"}},            // a lone LF breaks as well
        {"a,b.c/d!e", 4, {"a,b.", "c/d!", "e"}}, // every break character
        {"abc", 0, {"a", "b", "c"}},             // width 0 takes one character a line
        {"", 5, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pieces(c.Width, QString::fromUtf8(c.Text)), c.Expected) << c.Text;
}

TEST(SetupPrintFont, CellWidths) {
    struct Case {
        bool DoubleWidth, Condensed;
        int Cell;
    };
    for (const Case& c : {Case{false, false, 31}, Case{true, false, 62}, Case{false, true, 18},
                          Case{true, true, 37}}) {
        const TPrintFont f = SetupPrintFont(c.DoubleWidth, false, false, false, false, c.Condensed);
        EXPECT_EQ(f.CellWidth, c.Cell) << c.DoubleWidth << c.Condensed;
    }
    EXPECT_EQ(SetupPrintFont(false, true, true, false, false, false).Height, 50);
    EXPECT_EQ(SetupPrintFont(false, false, true, false, false, false).Font.weight(), 800);
}

TEST(TPlinPrinter, WritesNothingBeforeBeginDoc) {
    TPlinPrinter p;
    p.SetBold(true);
    p.WriteText(QStringLiteral("x"));
    p.NewLine();
    p.NewPage();
    p.EndDoc();
    EXPECT_EQ(p.PageCount(), 0);
}

TEST(TPlinPrinter, EmptyDocumentHasOnePageWithFooter) {
    TPlinPrinter p;
    p.FooterText = QStringLiteral("Strona %n% z %p%");
    p.BeginDoc();
    p.EndDoc();
    ASSERT_EQ(p.PageCount(), 1);
    EXPECT_TRUE(p.Pages()[0].startsWith(QLatin1String("<SETPOS 0, 0><SETPOS 0, 0><\\C><\\B>")));
    EXPECT_TRUE(p.Pages()[0].contains(QLatin1String("<SETPOS 0, 60>")));
    EXPECT_TRUE(p.Pages()[0].contains(QLatin1String("Strona 1 z 1")));
    EXPECT_TRUE(p.Pages()[0].endsWith(QLatin1String("<PAGE>")));
}

TEST(TPlinPrinter, FooterNumbersEveryPage) {
    TPlinPrinter p;
    p.FooterText = QStringLiteral("Strona %n% z %p%");
    p.BeginDoc();
    p.NewPage();
    p.NewPage();
    p.EndDoc();
    ASSERT_EQ(p.PageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(p.Pages()[i].contains(QStringLiteral("Strona %1 z 3").arg(i + 1))) << i;
        EXPECT_TRUE(p.Pages()[i].endsWith(QLatin1String("<PAGE>"))) << i;
        EXPECT_EQ(p.Pages()[i].count(QLatin1String("<PAGE>")), 1) << i;
    }
}

TEST(TPlinPrinter, NewLineBreaksPageAboveSummaryLines) {
    struct Case {
        int Line;
        bool Breaks;
    };
    for (const Case& c : {Case{55, false}, Case{56, true}}) {
        TPlinPrinter p;
        p.PageSummaryLinesCount = 3;
        p.BeginDoc();
        p.GotoColumn(4);
        p.GotoLine(c.Line);
        p.NewLine();
        EXPECT_EQ(p.PageCount(), c.Breaks ? 2 : 1) << c.Line;
        EXPECT_EQ(p.CurrentLine(), c.Breaks ? 0 : c.Line + 1) << c.Line;
        EXPECT_EQ(p.CurrentColumn(), c.Breaks ? 4 : 0) << c.Line;
    }
}

TEST(TPlinPrinter, PageBreakKeepsEveryAttribute) {
    TPlinPrinter p;
    p.BeginDoc();
    p.SetUnderline(true);
    p.SetAlignment(taCenter);
    p.SetBold(true);
    p.SetScriptMode(smSubscript);
    p.GotoColumn(7);
    p.NewPage();
    const QString second = p.Pages()[1];
    for (const char* code : {"<U>", "<CENTER>", "<B>", "<SUBSCRIPT>", "<SETPOS 7, 0>"})
        EXPECT_TRUE(second.contains(QLatin1String(code))) << code;
    // The footer of the first page is written plain, and the attributes come back after it.
    const QString first = p.Pages()[0];
    const qsizetype footer = first.indexOf(QLatin1String("<SETPOS 0, 60>"));
    ASSERT_GE(footer, 0);
    const QString before = first.mid(0, footer);
    EXPECT_TRUE(before.endsWith(QLatin1String("<NORMALSCRIPT><LEFT>")));
    EXPECT_TRUE(first.endsWith(QLatin1String("<SUBSCRIPT><CENTER><PAGE>")));
}

TEST(TPlinPrinter, WrittenTextNeverBecomesCode) {
    TPlinPrinter p;
    p.BeginDoc();
    p.WriteText(QStringLiteral("a<PAGE>b\x01<B>") + kCellSeparator);
    auto table =
        Table({10, 10}, {{QStringLiteral("<LINE>"), QStringLiteral("x") + kCellSeparator}});
    p.PrintDataSet(table.get(), false, false);
    const QString page = p.Pages()[0];
    EXPECT_FALSE(page.contains(QLatin1String("<PAGE>")));
    EXPECT_FALSE(page.contains(QLatin1String("<B>")));
    EXPECT_FALSE(page.contains(QLatin1String("<LINE>")));
    EXPECT_TRUE(page.contains(QStringLiteral("a\u2039PAGE\u203Ab\u2039B\u203Ay")));
    // Two cells, two separators.
    const qsizetype row = page.indexOf(QLatin1String("<ROW "));
    EXPECT_EQ(page.mid(row, page.indexOf(QLatin1Char('>'), row) - row).count(kCellSeparator), 2);
}

TEST(TPlinPrinter, RowHeightIsItsLongestCell) {
    TPlinPrinter p;
    p.BeginDoc();
    auto table = Table({5, 3}, {{QStringLiteral("abc de fghi"), QStringLiteral("x")}});
    p.GotoLine(10);
    p.PrintDataSet(table.get(), false, false);
    EXPECT_EQ(p.CurrentLine(), 13);
    EXPECT_TRUE(
        p.Pages()[0].contains(QStringLiteral("<ROW %1abc de fghi%1x>").arg(kCellSeparator)));
}

TEST(TPlinPrinter, ColumnsFromFields) {
    TPlinPrinter p;
    p.BeginDoc();
    auto table = Table({5, 0, 7}, {});
    table->setHeaderData(2, Qt::Horizontal, int(taRightJustify), FieldAlignmentRole);
    p.PrintDataSet(table.get(), true, true);
    // Width 0 is printed as the narrowest column, 1.
    EXPECT_TRUE(p.Pages()[0].contains(
        QLatin1String("<TABLE><COLUMN 0 ,5 ,0 ,1 ,1><COLUMN 6 ,1 ,0 ,0 ,1><COLUMN 8 ,7 ,1 ,0 ,1>"
                      "<LINE><\\TABLE>")));
}

TEST(TPlinPrinter, RuledTableRules) {
    struct Case {
        int Rows;
        int By;
        int Rules;
    };
    // A rule on top, one after every By rows, and one at the end when the last row left none.
    for (const Case& c : {Case{3, 2, 3}, Case{4, 2, 3}, Case{3, 1, 4}, Case{0, 2, 1}}) {
        TPlinPrinter p;
        p.HorizontalLineBy = c.By;
        p.BeginDoc();
        QList<QStringList> rows;
        for (int r = 0; r < c.Rows; ++r)
            rows.append({QStringLiteral("r%1").arg(r)});
        auto table = Table({4}, rows);
        p.PrintDataSet(table.get(), true, false);
        EXPECT_EQ(p.Pages()[0].count(QLatin1String("<LINE>")), c.Rules) << c.Rows << " " << c.By;
    }
}

TEST(TPlinPrinter, TableContinuesOnNewPageWithItsHeader) {
    TPlinPrinter p;
    p.LinesPerPage = 10;
    p.BeginDoc();
    p.GotoColumn(2);
    p.GotoLine(7);
    int scrolled = 0;
    p.OnTableScroll = [&](const QAbstractItemModel*, int) { ++scrolled; };
    auto table = Table({4, 6}, {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}});
    p.PrintDataSet(table.get(), true, true);
    ASSERT_EQ(p.PageCount(), 2);
    EXPECT_EQ(scrolled, 4);
    // Rows on lines 7 and 8; the third does not fit (9 + 1 >= 10).
    EXPECT_EQ(p.Pages()[0].count(QLatin1String("<ROW ")), 2);
    const QString second = p.Pages()[1];
    EXPECT_TRUE(second.contains(QLatin1String("<SETPOS 2, 0>")));
    EXPECT_TRUE(second.contains(QLatin1String("<TABLE><COLUMN 0 ,4 ,0 ,1 ,1><COLUMN 5 ,6 ,0 ,0 ,1>"
                                              "<LINE><ROW ")));
    EXPECT_EQ(second.count(QLatin1String("<ROW ")), 2);
    EXPECT_EQ(p.CurrentLine(), 2);
}

TEST(TPlinPrinter, PageSummaryRunsOnceBeforeEveryBreak) {
    TPlinPrinter p;
    int summaries = 0, newPages = 0;
    p.OnPageSummary = [&](TPlinPrinter* Sender) {
        ++summaries;
        Sender->WriteText(QStringLiteral("suma"));
        Sender->NewPage(); // ignored while the summary runs
    };
    p.OnNewPage = [&](TPlinPrinter*) { ++newPages; };
    p.BeginDoc();
    p.NewPage();
    p.EndDoc();
    EXPECT_EQ(p.PageCount(), 2);
    EXPECT_EQ(summaries, 1);
    EXPECT_EQ(newPages, 2);
    EXPECT_TRUE(p.Pages()[0].contains(QLatin1String("suma")));
}

TEST(TPrinterDefinition, LoadsLinesAndCharset) {
    TPrinterDefinition fresh;
    EXPECT_EQ(fresh, QStringList({"FLinesCount=60", "FPixelsPerLine=36", "FInterlineSpace=12"}));
    EXPECT_EQ(fresh.Charset, 2);

    testsupport::TempDir dir;
    struct Case {
        const char* Content;
        int Charset;
    };
    for (const Case& c : {Case{"FLinesCount=66\r\nCharset=Latin\r\n", 1},
                          Case{"Charset=Mazowia\r\n", 0}, Case{"Charset=latin\r\n", 2}}) {
        const QString file = QString::fromStdString((dir / "def.txt").string());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.Content);
        f.close();
        TPlinPrinter p;
        p.SetPrinterDefinition(file);
        EXPECT_EQ(p.Definition().Charset, c.Charset) << c.Content;
        EXPECT_FALSE(p.Definition().contains(QLatin1String("FPixelsPerLine=36")));
    }
    TPrinterDefinition missing;
    missing.LoadFromFile(QString::fromStdString((dir / "none.txt").string()));
    EXPECT_EQ(missing, fresh);
}
