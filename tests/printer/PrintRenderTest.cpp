// Rendering of report pages: to PDF (read back with pdftotext), to an image, and in the preview.
#include "foundation/ModToolsReport.h"
#include "foundation/PlinPrn.h"
#include "foundation/PlinPrv.h"

#include "ScriptedMessages.h"
#include "TestPaths.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Reports go to a PDF file in a fresh folder.
class PrintToPdf : public ::testing::Test {
protected:
    void SetUp() override {
        Printer()->setOutputFormat(QPrinter::PdfFormat);
        Printer()->setPageSize(QPageSize(QPageSize::A4));
        Printer()->setPageOrientation(QPageLayout::Portrait);
        Printer()->setCopyCount(1);
        Printer()->setOutputFileName(m_pdf);
    }
    void TearDown() override {
        SetPrintDialogHook({});
        SetPrinterSetupHook({});
    }

    static QString Run(const QString& Program, const QStringList& Args) {
        QProcess p;
        p.start(Program, Args);
        EXPECT_TRUE(p.waitForFinished(30000)) << Program.toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The text of one page (from 1) of the PDF, or of all pages with 0.
    QString PdfText(int Page = 0) const {
        QStringList args;
        if (Page > 0) args << "-f" << QString::number(Page) << "-l" << QString::number(Page);
        return Run("pdftotext", args << "-layout" << m_pdf << "-");
    }
    int PdfPages() const {
        const QString info = Run("pdfinfo", {m_pdf});
        const qsizetype at = info.indexOf(QLatin1String("Pages:"));
        return at < 0 ? -1 : info.mid(at + 6).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
    }

    testsupport::TempDir m_dir;
    QString m_pdf = QString::fromStdString((m_dir / "report.pdf").string());
};

void ThreePages(TPlinPrinter& P) {
    P.FooterText = QStringLiteral("Strona %n% z %p%");
    P.BeginDoc();
    for (int page = 1; page <= 3; ++page) {
        P.GotoColumn(2);
        P.WriteText(QStringLiteral("Treść strony %1").arg(page));
        if (page < 3) P.NewPage();
    }
    P.EndDoc();
}

// Dark pixels' horizontal extent within a band of rows.
std::pair<int, int> InkColumns(const QImage& Image, int Top, int Bottom) {
    int left = Image.width(), right = -1;
    for (int y = Top; y < Bottom; ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (qGray(Image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

// A page at 300 units per inch, drawn through its picture onto an image of the same size.
const TPageGeometry kA4{2480, 3508, 300, 300};
QImage RenderToImage(TPlinPrinter& P, int Page) {
    QImage image(kA4.PictureWidth(), kA4.PictureHeight(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    StretchPicture(painter, P.PagePicture(Page, kA4), image.rect(), kA4);
    return image;
}

} // namespace

TEST_F(PrintToPdf, FooterShowsPageNumbers) {
    TPlinPrinter p;
    ThreePages(p);
    ASSERT_TRUE(p.Print(1));
    ASSERT_EQ(PdfPages(), 3);
    EXPECT_TRUE(PdfText(2).contains(QLatin1String("Strona 2 z 3")));
    EXPECT_TRUE(PdfText(2).contains(QStringLiteral("Treść strony 2")));
    EXPECT_FALSE(PdfText(2).contains(QLatin1String("Strona 1 z 3")));
}

TEST_F(PrintToPdf, PolishTextsOfSectionsAndTables) {
    ReportFontName = QStringLiteral("Courier New");
    TPlinPrinter p;
    p.FooterText = QStringLiteral("--- Strona %n% z %p% ---");
    p.SetCondensed(true);
    p.BeginDoc();
    p.Title = QStringLiteral("Konfiguracja");
    p.SetAlignment(taLeftJustify);
    p.NewLine();
    p.GotoColumn(2);
    p.SetBold(true);
    p.WriteText(QStringLiteral("Nadajnik GSM"));
    p.SetBold(false);
    PrintSectionTitle(&p, QStringLiteral("Wejścia i wyjścia"), true);
    SetupReportColumns(30, 30, 20, taRightJustify, 20);
    AppendRecord(ColumnDataSet(), {QStringLiteral("Zażółć gęślą jaźń"), QStringLiteral("Łódź")});
    AppendRecord(ColumnDataSet(), {QStringLiteral("Czułość wejścia"), QStringLiteral("źdźbło")});
    PrintTableRows(&p, ColumnDataSet());
    p.EndDoc();
    ASSERT_TRUE(p.Print(1));
    const QString text = PdfText();
    for (const char* s : {"Nadajnik GSM", "Wejścia i wyjścia", "Zażółć gęślą jaźń", "Łódź",
                          "Czułość wejścia", "źdźbło", "--- Strona 1 z 1 ---"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    ReportFontName = QStringLiteral("Arial");
}

TEST_F(PrintToPdf, CopiesWithoutPrinterSupportRepeatThePages) {
    ASSERT_FALSE(Printer()->supportsMultipleCopies());
    TPlinPrinter p;
    ThreePages(p);
    ASSERT_TRUE(p.Print(2));
    EXPECT_EQ(PdfPages(), 6);
    EXPECT_TRUE(PdfText(4).contains(QLatin1String("Strona 1 z 3")));
}

TEST(RenderPage, MiddleAlignmentSurvivesPageBreak) {
    TPlinPrinter p;
    p.BeginDoc();
    p.SetAlignment(taCenter);
    p.GotoColumn(40);
    p.NewPage();
    p.WriteText(QStringLiteral("MMMMMMMM"));
    p.EndDoc();
    const QImage page = RenderToImage(p, 2);
    const auto [left, right] = InkColumns(page, 0, 56);
    ASSERT_GT(right, left);
    EXPECT_NEAR((left + right) / 2.0, 40 * 31, 12);
}

TEST(RenderPage, RuledTableDrawsRulesAndWrappedCells) {
    TPlinPrinter p;
    p.BeginDoc();
    p.GotoColumn(2);
    QStandardItemModel table;
    AddMemoField(&table, QStringLiteral("A"), 20, QString(), taLeftJustify, 5);
    AppendRecord(&table, {QStringLiteral("abc de fghi")});
    p.PrintDataSet(&table, true, true);
    p.EndDoc();
    const QImage page = RenderToImage(p, 1);
    const int lineHeight = 56; // 3508 * 288 / (60 * 300), rounded
    // The top rule spans the table: from half a cell left of column 2 to half a cell right
    // of its last column.
    const auto [ruleLeft, ruleRight] = InkColumns(page, 0, 2);
    EXPECT_NEAR(ruleLeft, 2 * 31 - 15, 2);
    EXPECT_NEAR(ruleRight, (5 + 2) * 31 + 15, 2);
    // Three printed lines of text between the rules, then the closing rule at line 3.
    for (int line = 0; line < 3; ++line) {
        const auto [l, r] = InkColumns(page, line * lineHeight + 8, line * lineHeight + 50);
        EXPECT_LE(l, 2 * 31) << line; // the left rule
        EXPECT_GE(r, 7 * 31) << line; // the right rule
    }
    const auto [endLeft, endRight] = InkColumns(page, 3 * lineHeight - 1, 3 * lineHeight + 2);
    EXPECT_NEAR(endRight - endLeft, 5 * 31 + 30, 3);
}

TEST(RenderPage, PageBeyondLastDrawsNothing) {
    TPlinPrinter p;
    ThreePages(p);
    const QImage page = RenderToImage(p, 4);
    EXPECT_EQ(InkColumns(page, 0, page.height()).second, -1);
}

TEST_F(PrintToPdf, PreviewPagesAndPrints) {
    TPlinPrinter p;
    ThreePages(p);
    int dialogs = 0;
    SetPrintDialogHook([&](QPrinter*, QWidget*) {
        ++dialogs;
        return true;
    });
    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<TPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->cbScale->currentText(), QStringLiteral("Szerokość strony"));
        EXPECT_EQ(preview->stStatus->currentMessage(), QStringLiteral("Strona 1 z 3"));
        EXPECT_TRUE(preview->bbLastPage->isEnabled());
        EXPECT_TRUE(preview->bbPrint->isEnabled());
        EXPECT_GT(preview->pbPage->width(), 100);
        EXPECT_NEAR(double(preview->pbPage->height()) / preview->pbPage->width(), 297.0 / 210.0,
                    0.02);
        preview->bbLastPage->click();
        EXPECT_EQ(preview->stStatus->currentMessage(), QStringLiteral("Strona 3 z 3"));
        EXPECT_FALSE(preview->bbLastPage->isEnabled());
        const QImage shown = preview->pbPage->grab().toImage();
        EXPECT_GE(InkColumns(shown, 0, shown.height()).second, 0) << "page 3 is drawn";
        preview->cbScale->setCurrentIndex(1); // 100 %
        const TPageGeometry g = TPageGeometry::Of(*Printer());
        EXPECT_NEAR(preview->pbPage->width(), double(g.Width) / g.DpiX * preview->logicalDpiX(), 1);
        // Printer set-up re-applies the scale: a landscape whole page is wider than tall.
        SetPrinterSetupHook([](QPrinter* Printer, QWidget*) {
            Printer->setPageOrientation(QPageLayout::Landscape);
            return true;
        });
        preview->cbScale->setCurrentIndex(TPreview::scWholePage);
        preview->bbPrinterSetup->click();
        EXPECT_GT(preview->pbPage->width(), preview->pbPage->height());
        EXPECT_LE(preview->pbPage->height(), preview->sbPage->height() - 40);
        preview->bbPrint->click();
        checked = true;
        preview->bbClose->click();
    });
    p.Preview();
    EXPECT_TRUE(checked);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(PdfPages(), 3);
}

TEST_F(PrintToPdf, FailedPrintIsReported) {
    Printer()->setOutputFileName(QString::fromStdString((m_dir / "none" / "report.pdf").string()));
    TPlinPrinter p;
    ThreePages(p);
    EXPECT_FALSE(p.Print(1));

    ScriptedMessages messages;
    SetPrintDialogHook([](QPrinter*, QWidget*) { return true; });
    QTimer::singleShot(0, [] {
        auto* preview = qobject_cast<TPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        preview->bbPrint->click();
        preview->bbClose->click();
    });
    p.Preview();
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Drukowanie nie powiodło się.")});
}
