/*
 * Builds a report as text with embedded layout codes, one string per page, and later draws those
 * strings on a painter. Between BeginDoc and EndDoc the writing methods append to the last page
 * and keep a line count that decides when it is full. TPageRenderer replays a page string with its
 * own position and font state, so both sides must count lines alike; for table cells both use
 * TakeLine. PagePicture records a rendered page, and Print scales such pictures into the printer's
 * margins. One shared QPrinter is made on first use.
 */
#include "foundation/PlinPrn.h"

#include "foundation/CommonTools.h"
#include "foundation/Misc.h"
#include "foundation/PlinPrv.h"
#include "platform/Win1250.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

QString ReportFontName = QStringLiteral("Arial");

namespace {

// Faces the reports name, and the metric-compatible faces installed in their place.
struct TFaceSubstitute {
    const char* Face;
    const char* Installed;
};
constexpr TFaceSubstitute kFaceSubstitutes[] = {
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
};

// Qt replaces an unknown family by one of its own choice, so the listed faces are mapped first:
// "arial" without that family installed gives "Liberation Sans". The substitute itself is not
// looked up, and a face outside the table is returned as it is.
QString ResolveFace(const QString& Face) {
    if (QFontDatabase::hasFamily(Face)) return Face;
    for (const auto& s : kFaceSubstitutes)
        if (Face.compare(QLatin1String(s.Face), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(s.Installed);
    return Face;
}

// Code names of TPlinPrinter's switched attributes: "<B>" switches on, "<\\B>" off.
constexpr const char* kAttributeNames[TPlinPrinter::atCount] = {"C", "B", "DH",  "DW",
                                                                "I", "U", "PROP"};
// This table is indexed by TScriptMode and the next by TAlignment, so their order has to follow
// those enums.
constexpr const char* kScriptCodes[] = {"<NORMALSCRIPT>", "<SUBSCRIPT>", "<SUPERSCRIPT>"};
constexpr const char* kAlignmentCodes[] = {"<LEFT>", "<RIGHT>", "<CENTER>"};

constexpr QLatin1String kRule("<LINE>");

// Text written into a report never becomes a layout code.
QString ReportSafe(QString Text) {
    Text.replace(QLatin1Char('<'), QChar(0x2039));
    Text.replace(QLatin1Char('>'), QChar(0x203A));
    // Left in, the separator would make the renderer split one cell into two.
    Text.replace(kCellSeparator, QLatin1Char('y'));
    return Text;
}

// Characters after which a line may end; the character stays on the line it closes.
bool IsBreakChar(QChar c) {
    return c == u' ' || c == u'!' || c == u',' || c == u'.' || c == u'/';
}

// Position of the first line break (CR, or a lone LF) within the first Limit characters.
qsizetype FirstBreak(const QString& Text, qsizetype Limit) {
    for (qsizetype i = 0; i < std::min(Limit, Text.size()); ++i)
        if (Text[i] == u'\r' || Text[i] == u'\n') return i;
    return -1;
}

// Everything but digits only separates the numbers: "SETPOS 5, 60" gives 5 and 60, and a minus
// sign would be lost.
QList<int> DigitRuns(const QString& Code) {
    QList<int> numbers;
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    for (auto it = digits.globalMatch(Code); it.hasNext();)
        numbers.append(it.next().captured().toInt());
    return numbers;
}

bool FieldVisible(const QAbstractItemModel* DataSet, int Field) {
    const QVariant v = DataSet->headerData(Field, Qt::Horizontal, FieldVisibleRole);
    // A header without the role counts as visible, so a plain model prints all its columns.
    return !v.isValid() || v.toBool();
}

QList<int> VisibleFields(const QAbstractItemModel* DataSet) {
    QList<int> fields;
    for (int f = 0; f < DataSet->columnCount(); ++f)
        if (FieldVisible(DataSet, f)) fields.append(f);
    return fields;
}

} // namespace

// ---- Printer definition -------------------------------------------------------------------

TPrinterDefinition::TPrinterDefinition()
    : QStringList{QStringLiteral("FLinesCount=60"), QStringLiteral("FPixelsPerLine=36"),
                  QStringLiteral("FInterlineSpace=12")} {}

// When the file cannot be opened the lines stay as they were, at first the constructor's defaults.
// An opened file replaces the whole list, and an empty one empties it.
void TPrinterDefinition::LoadFromFile(const QString& FileName) {
    QFile file(FileName);
    if (file.open(QIODevice::ReadOnly)) {
        QString text = FromWin1250(file.readAll());
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
        QStringList lines;
        if (!text.isEmpty()) lines = text.split(QLatin1Char('\n'));
        QStringList::operator=(lines);
    }
    constexpr const char* kCharsets[] = {"Mazowia", "Latin", "Windows", "None"};
    // Charset becomes the index of the exactly matching name, "Windows" giving 2; a missing or
    // different value leaves it unchanged.
    const QString value = GetValueStr(*this, QStringLiteral("Charset"), QString());
    for (int i = 0; i < 4; ++i)
        if (value == QLatin1String(kCharsets[i])) Charset = i;
}

// ---- Line breaking and fonts --------------------------------------------------------------

QString TakeLine(int Width, QString& Text) {
    Width = std::max(Width, 1); // a column of width 0 still advances
    // Cuts the first printed line off Text: up to an explicit break, else after the last break
    // character within Width, else at Width characters. With Width 10, "Hello world again" gives
    // "Hello ", "world " and "again". Text that is not empty loses at least one character per
    // call, so callers can loop until it is empty.
    qsizetype cut = Text.size();
    if (Text.size() > Width) {
        const qsizetype br = FirstBreak(Text, Width);
        if (br >= 0) {
            cut = br + 1;
        } else {
            cut = Width;
            for (qsizetype i = Width - 1; i >= 0; --i)
                if (IsBreakChar(Text[i])) {
                    cut = i + 1;
                    break;
                }
        }
    } else if (const qsizetype br = FirstBreak(Text, Text.size()); br >= 0) {
        cut = br + 1;
    }
    // CR LF is one break.
    if (cut < Text.size() && Text[cut - 1] == u'\r' && Text[cut] == u'\n') ++cut;
    QString piece = Text.left(cut);
    Text.remove(0, cut);
    piece.remove(QLatin1Char('\r'));
    piece.remove(QLatin1Char('\n'));
    return piece;
}

TPrintFont SetupPrintFont(bool DoubleWidth, bool DoubleHeight, bool Bold, bool Italic,
                          bool Underline, bool Condensed) {
    TPrintFont f;
    f.Height = DoubleHeight ? 50 : 40;
    f.Width = DoubleWidth ? 50 : 25;
    if (Condensed) f.Width = static_cast<int>(f.Width / 1.65);
    // Fractions are cut off: the normal font has Width 25 and CellWidth 31 (from 31.25), the
    // condensed one 15 and 18.
    f.CellWidth = static_cast<int>(f.Width * 1.25);
    f.Font = QFont(ResolveFace(ReportFontName));
    f.Font.setPixelSize(f.Height);
    f.Font.setWeight(Bold ? QFont::ExtraBold : QFont::Normal);
    f.Font.setItalic(Italic);
    f.Font.setUnderline(Underline);
    f.Font.setKerning(false);
    return f;
}

TPageGeometry TPageGeometry::Of(const QPrinter& Printer) {
    TPageGeometry g;
    g.Width = Printer.width();
    g.Height = Printer.height();
    // Kept at 1 or more because RenderPage divides by the resolution.
    g.DpiX = std::max(Printer.logicalDpiX(), 1);
    g.DpiY = std::max(Printer.logicalDpiY(), 1);
    return g;
}

namespace {

QPrinter* SharedPrinter = nullptr;

void FreePrinter() {
    delete SharedPrinter;
    SharedPrinter = nullptr;
}

} // namespace

QPrinter* Printer() {
    if (!SharedPrinter) {
        SharedPrinter = new QPrinter(QPrinter::HighResolution);
        // Freed with the application, while the font and print services still stand.
        qAddPostRoutine(FreePrinter);
    }
    return SharedPrinter;
}

void ReleasePrinter() {
    if (!SharedPrinter) return;
    // Printer() registers the routine again when it makes a new printer, so the old entry has to
    // go.
    qRemovePostRoutine(FreePrinter);
    FreePrinter();
}

// ---- Building the pages -------------------------------------------------------------------

TPlinPrinter::TPlinPrinter(QObject* Owner) : QObject(Owner) {}

TPlinPrinter::~TPlinPrinter() = default;

void TPlinPrinter::WriteSwitch(TAttribute A, bool On) {
    WriteCode(QStringLiteral("<%1%2>").arg(On ? "" : "\\", QLatin1String(kAttributeNames[A])));
}

// The state is kept as well as written, because WriteAttributeCodes repeats it on new pages. An
// attribute set while there are no pages yet therefore still takes effect, although WriteCode
// drops its code.
void TPlinPrinter::SetAttribute(TAttribute A, bool Value) {
    FAttributes[A] = Value;
    WriteSwitch(A, Value);
}
void TPlinPrinter::SetScriptMode(TScriptMode Value) {
    FScriptMode = Value;
    WriteCode(QLatin1String(kScriptCodes[Value]));
}
void TPlinPrinter::SetAlignment(TAlignment Value) {
    // A value past taCenter would index outside kAlignmentCodes.
    FAlignment = Value <= taCenter ? Value : taLeftJustify;
    WriteCode(QLatin1String(kAlignmentCodes[FAlignment]));
}

void TPlinPrinter::SetPrinterDefinition(const QString& FileName) {
    FPrinterDefinitionFile = FileName;
    FDefinition.LoadFromFile(FileName);
}

void TPlinPrinter::WriteAttributeCodes() {
    for (int a = 0; a < atCount; ++a)
        WriteSwitch(TAttribute(a), FAttributes[a]);
    WriteCode(QLatin1String(kScriptCodes[FScriptMode]));
    WriteCode(QLatin1String(kAlignmentCodes[FAlignment]));
}

void TPlinPrinter::WriteAllOff() {
    for (int a = 0; a < atCount; ++a)
        WriteSwitch(TAttribute(a), false);
    WriteCode(QLatin1String(kScriptCodes[smNormal]));
    WriteCode(QLatin1String(kAlignmentCodes[taLeftJustify]));
}

void TPlinPrinter::BeginDoc() {
    FColumn = 0;
    FLine = 0;
    FPages.clear();
    FColumns.clear();
    // Title is emptied here, so a caller has to set it after BeginDoc for Print to use it.
    Title.clear();
    FPages.append(QString());
    FDocOpen = true;
    if (OnNewPage) OnNewPage(this);
    GotoColumn(0);
    GotoLine(0);
    WriteAttributeCodes();
}

void TPlinPrinter::EndPage() {
    // The footer is written plain, at the line just below the last one the body can use; the
    // document's attributes are put back after it.
    WriteAllOff();
    WriteCode(QStringLiteral("<SETPOS 0, %1>").arg(LinesPerPage));
    WriteText(FooterText);
    WriteAttributeCodes();
    WriteCode(QStringLiteral("<PAGE>"));
}

void TPlinPrinter::EndDoc() {
    if (!FDocOpen) return;
    EndPage();
    FDocOpen = false;
    // The page total is known only now, so the placeholders are filled in at the end: "%n%/%p%" on
    // the third of five pages becomes "3/5". This reaches body text as well as footers.
    const QString count = QString::number(FPages.size());
    for (qsizetype i = 0; i < FPages.size(); ++i) {
        FPages[i].replace(QLatin1String("%n%"), QString::number(i + 1));
        FPages[i].replace(QLatin1String("%p%"), count);
    }
}

void TPlinPrinter::NewLine() {
    if (FLine + PageSummaryLinesCount >= LinesPerPage - 1) {
        NewPage();
        return;
    }
    WriteCode(QStringLiteral("<LF><CR>"));
    ++FLine;
    FColumn = 0;
}

void TPlinPrinter::NewPage() {
    // Without the first test, a summary handler that prints past the limit would start pages
    // recursively.
    if (FInPageSummary || !FDocOpen) return;
    // The handlers may print tables of their own, which clears FColumns; the copy lets a table
    // that is being printed go on after the break.
    const TPrintColumns columns = FColumns;
    if (OnPageSummary) {
        FInPageSummary = true;
        OnPageSummary(this);
        FInPageSummary = false;
    }
    EndPage();
    FPages.append(QString());
    FLine = 0;
    GotoColumn(FColumn);
    // The renderer starts a page with all attributes off, so the current ones are repeated.
    WriteAttributeCodes();
    if (OnNewPage) OnNewPage(this);
    FColumns = columns;
    if (!FColumns.empty()) WriteTableHeader();
}

void TPlinPrinter::SetPos(int X, int Y) {
    WriteCode(QStringLiteral("<SETPOS %1, %2>").arg(X).arg(Y));
    FColumn = X;
    FLine = Y;
}

// Control characters are dropped, so a line break in Text does not move the position. FColumn is
// not advanced: it marks where the text was started, not where it ends.
void TPlinPrinter::WriteText(const QString& Text) {
    QString kept;
    kept.reserve(Text.size());
    for (QChar c : Text)
        if (c.unicode() >= 32) kept.append(c);
    WriteCode(ReportSafe(kept));
}

void TPlinPrinter::WriteCode(const QString& Text) {
    if (FPages.isEmpty()) return;
    FPages.last().append(Text);
    FLastWasRule = Text == kRule;
}

// ---- Tables -------------------------------------------------------------------------------

void TPlinPrinter::WriteTableHeader() {
    WriteCode(QStringLiteral("<TABLE>"));
    for (const TPrintColumn& c : FColumns)
        WriteCode(QStringLiteral("<COLUMN %1 ,%2 ,%3 ,%4 ,%5>")
                      .arg(c.Start)
                      .arg(c.Width)
                      .arg(c.Alignment)
                      .arg(c.LeftRule)
                      .arg(c.RightRule));
}

void TPlinPrinter::SetupColumns(const QAbstractItemModel* DataSet, bool ColumnRules) {
    FColumns.clear();
    int start = 0;
    for (int f : VisibleFields(DataSet)) {
        TPrintColumn c;
        c.Start = start;
        c.Width =
            std::max(DataSet->headerData(f, Qt::Horizontal, FieldDisplayWidthRole).toInt(), 1);
        const int alignment = DataSet->headerData(f, Qt::Horizontal, FieldAlignmentRole).toInt();
        c.Alignment = static_cast<uint8_t>(alignment >= 0 && alignment <= taCenter ? alignment : 0);
        c.RightRule = ColumnRules ? 1 : 0;
        c.LeftRule = ColumnRules && FColumns.empty() ? 1 : 0;
        FColumns.push_back(c);
        // The extra unit is the gap in which the column rule stands: widths 10 and 5 give starts 0
        // and 11.
        start += c.Width + 1;
    }
    WriteTableHeader();
}

// Counts pieces with TakeLine just as the renderer's Row draws them, so FLine keeps step with the
// drawn page. The tallest cell decides, and a row of empty cells still takes one line.
int TPlinPrinter::RowHeight(const QStringList& Cells) const {
    int height = 1;
    for (size_t i = 0; i < FColumns.size() && i < static_cast<size_t>(Cells.size()); ++i) {
        QString rest = Cells[static_cast<qsizetype>(i)];
        int pieces = 0;
        while (!rest.isEmpty()) {
            TakeLine(FColumns[i].Width, rest);
            ++pieces;
        }
        height = std::max(height, pieces);
    }
    return height;
}

QString TPlinPrinter::RowCode(const QStringList& Cells) const {
    QString code = QStringLiteral("<ROW ");
    for (const QString& cell : Cells) {
        code.append(kCellSeparator);
        // Unlike WriteText, this keeps line breaks in the cell, where TakeLine acts on them when
        // the row is drawn.
        code.append(ReportSafe(cell));
    }
    code.append(QLatin1Char('>'));
    return code;
}

void TPlinPrinter::PrintDataSet(const QAbstractItemModel* DataSet, bool Ruled, bool ColumnRules) {
    if (!DataSet) return;
    SetupColumns(DataSet, ColumnRules);
    if (Ruled) WriteCode(kRule);
    const QList<int> fields = VisibleFields(DataSet);
    int rowCount = 0;
    for (int r = 0; r < DataSet->rowCount(); ++r) {
        QStringList cells;
        for (int f : fields)
            cells.append(DataSet->data(DataSet->index(r, f), Qt::DisplayRole).toString());
        const int height = RowHeight(cells);
        if (FLine + height + PageSummaryLinesCount >= LinesPerPage) {
            if (Ruled) WriteCode(kRule);
            NewPage();
            if (Ruled) WriteCode(kRule);
            rowCount = 0;
        }
        // A row code carries no line feed, since the renderer advances by the lines it draws; the
        // count is therefore kept here.
        FLine += height;
        WriteCode(RowCode(cells));
        ++rowCount;
        if (Ruled && HorizontalLineBy > 0 && rowCount % HorizontalLineBy == 0) WriteCode(kRule);
        if (OnTableScroll) OnTableScroll(DataSet, r);
    }
    if (Ruled && !FLastWasRule) WriteCode(kRule);
    WriteCode(QStringLiteral("<\\TABLE>"));
    // Ends the table for NewPage too, which would otherwise repeat its columns on the next page.
    FColumns.clear();
}

void TPlinPrinter::PrintDataSetTitles(const QAbstractItemModel* DataSet, bool Ruled,
                                      bool ColumnRules) {
    if (!DataSet) return;
    SetupColumns(DataSet, ColumnRules);
    QStringList labels;
    for (int f : VisibleFields(DataSet))
        labels.append(DataSet->headerData(f, Qt::Horizontal, Qt::DisplayRole).toString());
    if (Ruled) WriteCode(kRule);
    const int height = RowHeight(labels);
    FLine += height;
    // FLine already includes the titles here. NewPage sets it to 0, so their height has to be
    // added again.
    if (FLine >= LinesPerPage - PageSummaryLinesCount) {
        NewPage();
        FLine += height;
    }
    // FColumns stays set, so a page break between the titles and the rows writes these columns
    // again.
    WriteCode(RowCode(labels));
}

// ---- Rendering ----------------------------------------------------------------------------

namespace {

// The renderer's state while it walks one page.
class TPageRenderer {
public:
    TPageRenderer(QPainter& Canvas, int LineHeight) : FCanvas(Canvas), FLineHeight(LineHeight) {
        UpdateFont();
    }

    void Run(const QString& Page) {
        qsizetype pos = 0;
        while (pos < Page.size()) {
            const qsizetype open = Page.indexOf(QLatin1Char('<'), pos);
            if (open < 0) return; // text after the last code is not drawn
            if (open > pos) DrawText(Page.mid(pos, open - pos));
            const qsizetype close = Page.indexOf(QLatin1Char('>'), open + 1);
            if (close < 0) return;
            Code(Page.mid(open + 1, close - open - 1));
            pos = close + 1;
        }
    }

private:
    void UpdateFont() {
        using P = TPlinPrinter;
        FFont = SetupPrintFont(FOn[P::atDoubleWidth], FOn[P::atDoubleHeight], FOn[P::atBold],
                               FOn[P::atItalic], FOn[P::atUnderline], FOn[P::atCondensed]);
        const QFontMetricsF fm(FFont.Font);
        FAscent = fm.ascent();
        const qreal natural = fm.averageCharWidth();
        // Glyphs are scaled sideways until their average width is Width: a font averaging 20 units
        // with Width 25 gets a stretch of 1.25.
        FStretch = natural > 0 ? FFont.Width / natural : 1.0;
    }

    // Draws Text with its left edge, right edge or middle at X, its top at Y.
    void DrawAt(qreal X, qreal Y, const QString& Text, int Alignment) {
        if (Text.isEmpty()) return;
        const QFontMetricsF fm(FFont.Font);
        const qreal width = fm.horizontalAdvance(Text) * FStretch;
        if (Alignment == taRightJustify)
            X -= width;
        else if (Alignment == taCenter)
            X -= width / 2;
        FCanvas.save();
        FCanvas.setFont(FFont.Font);
        FCanvas.setPen(Qt::black);
        // drawText puts the baseline at the origin, so the ascent turns the wanted top into a
        // baseline. Moving before scaling keeps X itself unstretched.
        FCanvas.translate(X, Y + FAscent);
        FCanvas.scale(FStretch, 1.0);
        FCanvas.drawText(QPointF(0, 0), Text);
        FCanvas.restore();
    }

    void DrawText(const QString& Text) {
        // FDrawn counts the characters since the last positioning, so the next run of text
        // continues behind this one. With right alignment this X is the right edge of the text.
        DrawAt((FColumn + FDrawn) * FFont.CellWidth, FLine * FLineHeight + FScriptOffset, Text,
               FAlignment);
        FDrawn += static_cast<int>(Text.size());
    }

    void Line(qreal X1, qreal Y1, qreal X2, qreal Y2) {
        FCanvas.setPen(QPen(Qt::black, 2));
        FCanvas.drawLine(QPointF(X1, Y1), QPointF(X2, Y2));
    }

    void Code(const QString& Code) {
        const bool off = Code.startsWith(QLatin1Char('\\'));
        const QStringView name = QStringView(Code).mid(off ? 1 : 0);
        // Whole names are compared, so "C" is not taken for "CR" or "CENTER". A code matched
        // neither here nor below, such as "PAGE", has no effect.
        for (int a = 0; a < TPlinPrinter::atCount; ++a)
            if (name == QLatin1String(kAttributeNames[a])) {
                FOn[a] = !off;
                UpdateFont();
                return;
            }
        if (Code == u"LEFT")
            FAlignment = taLeftJustify;
        else if (Code == u"RIGHT")
            FAlignment = taRightJustify;
        else if (Code == u"CENTER")
            FAlignment = taCenter;
        else if (Code == u"SUBSCRIPT")
            FScriptOffset = std::round(std::abs(FFont.Height) / 2.0);
        else if (Code == u"SUPERSCRIPT" || Code == u"NORMALSCRIPT")
            FScriptOffset = 0;
        else if (Code == u"LF")
            ++FLine;
        else if (Code == u"CR")
            FColumn = FDrawn = 0;
        else if (Code == u"LB")
            --FLine;
        else if (Code == u"TABLE" || Code == u"\\TABLE")
            FColumns.clear();
        else if (Code.startsWith(u"SETPOS")) {
            const QList<int> n = DigitRuns(Code);
            if (n.size() >= 2) {
                FColumn = n[0];
                FLine = n[1];
            }
            FDrawn = 0;
        } else if (Code.startsWith(u"COLUMN")) {
            const QList<int> n = DigitRuns(Code);
            if (n.size() >= 5) {
                TPrintColumn c;
                c.Start = n[0];
                c.Width = std::max(n[1], 1);
                c.Alignment = static_cast<uint8_t>(n[2]);
                c.LeftRule = static_cast<uint8_t>(n[3]);
                c.RightRule = static_cast<uint8_t>(n[4]);
                FColumns.push_back(c);
            }
        } else if (Code.startsWith(u"ROW"))
            Row(Code.mid(3));
        else if (Code == u"LINE")
            Rule();
    }

    void Row(const QString& Cells) {
        if (FColumns.empty()) return;
        QStringList cells = Cells.split(kCellSeparator);
        cells.removeFirst(); // what stands before the first cell
        for (size_t i = 0; i < FColumns.size(); ++i)
            FColumns[i].Text =
                i < static_cast<size_t>(cells.size()) ? cells[qsizetype(i)] : QString();
        const int cw = FFont.CellWidth;
        // Each turn draws one line of all cells until every cell is used up. Shorter cells go on
        // with empty pieces, so the vertical rules run the full height. At least one line is
        // drawn, in agreement with RowHeight.
        bool more = true;
        while (more) {
            const qreal y = FLine * FLineHeight;
            more = false;
            for (TPrintColumn& c : FColumns) {
                const QString piece = TakeLine(c.Width, c.Text);
                more = more || !c.Text.isEmpty();
                const qreal left = (c.Start + FColumn) * cw;
                if (c.Alignment == taRightJustify)
                    DrawAt(left + c.Width * cw, y, piece, taRightJustify);
                else if (c.Alignment == taCenter)
                    DrawAt(left + c.Width * cw / 2.0, y, piece, taCenter);
                else
                    DrawAt(left, y, piece, taLeftJustify);
                if (c.LeftRule) {
                    // Half a cell outside the text, but not beyond the left edge when the table
                    // starts at column 0.
                    const qreal x = std::max<qreal>(left - cw / 2, 0);
                    Line(x, y, x, y + FLineHeight);
                }
                if (c.RightRule) {
                    // The middle of the gap: with cell width 31, a column of start 0 and width 10
                    // has its rule at 325, and the next column's text starts at 341.
                    const qreal x = (c.Start + c.Width + FColumn) * cw + cw / 2;
                    Line(x, y, x, y + FLineHeight);
                }
            }
            ++FLine;
        }
    }

    void Rule() {
        if (FColumns.empty()) return;
        const int cw = FFont.CellWidth;
        const TPrintColumn& last = FColumns.back();
        const qreal y = FLine * FLineHeight;
        // The ends meet the outer column rules. The line lies on the top edge of the next row, so
        // FLine is not advanced and a rule takes up no line.
        const qreal x1 = FColumn == 0 ? 0 : FColumn * cw - cw / 2;
        const qreal x2 = (last.Start + last.Width + FColumn + 1) * cw - cw / 2;
        Line(x1, y, x2, y);
    }

    QPainter& FCanvas;
    int FLineHeight;
    TPrintFont FFont;
    qreal FAscent = 0;
    qreal FStretch = 1;
    bool FOn[TPlinPrinter::atCount] = {};
    int FAlignment = taLeftJustify;
    qreal FScriptOffset = 0;
    int FColumn = 0, FLine = 0, FDrawn = 0;
    TPrintColumns FColumns;
};

} // namespace

void TPlinPrinter::RenderPage(int PageNo, QPainter& Canvas, const TPageGeometry& Page) {
    // Done at the first rendering, because the font database needs a running application. The
    // change is made to the global name and so holds for all printers.
    static bool firstRender = true;
    if (firstRender) {
        firstRender = false;
        if (ReportFontName == u"Arial" && QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
            ReportFontName = QStringLiteral("Tahoma");
    }
    if (PageNo < 1 || PageNo > PageCount()) return;
    const int lines = std::max(LinesPerPage, 1);
    const int lineHeight =
        static_cast<int>(std::lround(double(Page.Height) * 288.0 / (double(lines) * Page.DpiY)));
    Canvas.save();
    Canvas.setBrush(Qt::white);
    Canvas.setBackgroundMode(Qt::TransparentMode);
    TPageRenderer(Canvas, lineHeight).Run(FPages[PageNo - 1]);
    Canvas.restore();
}

QPicture TPlinPrinter::PagePicture(int PageNo, const TPageGeometry& Page) {
    QPicture picture;
    {
        // The inner block ends the painter, and with it the recording, before the picture's
        // rectangle is set. A page number out of range gives a blank picture of full size.
        QPainter painter(&picture);
        RenderPage(PageNo, painter, Page);
    }
    picture.setBoundingRect(QRect(0, 0, Page.PictureWidth(), Page.PictureHeight()));
    return picture;
}

void StretchPicture(QPainter& Painter, const QPicture& Picture, const QRectF& Target,
                    const TPageGeometry& Page) {
    const QPaintDevice* device = Painter.device();
    Painter.save();
    // A picture records only what differs from a fresh painter's pen and brush.
    Painter.setPen(QPen());
    Painter.setBrush(Qt::NoBrush);
    Painter.translate(Target.topLeft());
    // Page must be the geometry the picture was recorded with, since its picture size is what gets
    // mapped onto Target.
    Painter.scale(Target.width() / Page.PictureWidth(), Target.height() / Page.PictureHeight());
    // Playing a picture scales it from the picture's resolution to the device's; undo that.
    Painter.scale(double(Picture.logicalDpiX()) / device->logicalDpiX(),
                  double(Picture.logicalDpiY()) / device->logicalDpiY());
    Painter.drawPicture(0, 0, Picture);
    Painter.restore();
}

bool TPlinPrinter::Print(int Copies) {
    if (Copies <= 0 || PageCount() == 0) return true;
    QPrinter* printer = Printer();
    printer->setDocName(Title);
    // When the printer cannot repeat pages itself, the whole report is run through Copies times,
    // which gives complete sets in page order.
    int rounds = Copies;
    if (printer->supportsMultipleCopies()) {
        printer->setCopyCount(Copies);
        rounds = 1;
    }
    QPainter painter;
    if (!painter.begin(printer)) return false;
    const TPageGeometry g = TPageGeometry::Of(*printer);
    // Margins are in hundredths of an inch: 50 at 600 dpi is 300 dots.
    const QRectF target(QPointF(g.DpiX * MariginLeft / 100.0, g.DpiY * MariginTop / 100.0),
                        QPointF(g.Width - g.DpiX * MariginRight / 100.0,
                                g.Height - g.DpiY * MariginBottom / 100.0));
    bool first = true;
    for (int round = 0; round < rounds; ++round)
        for (int page = 1; page <= PageCount(); ++page) {
            // Beginning the painter has already opened the first page, so a new one is asked for
            // only from the second on.
            if (!first) printer->newPage();
            first = false;
            StretchPicture(painter, PagePicture(page, g), target, g);
        }
    return painter.end();
}

void TPlinPrinter::Preview(int Copies) {
    TPreview* preview = PreviewClass ? PreviewClass(this) : new TPreview(this);
    // The window deletes itself on closing, so it has to come from the heap and must not be used
    // after exec.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->SetPageCount(PageCount());
    preview->OnPrint = [this, Copies, preview] {
        // The larger of Copies and the count left in the shared printer by the dialog is printed.
        // A cancelled dialog prints nothing and shows no error.
        if (RunPrintDialog(Printer(), preview) && !Print(std::max(Copies, Printer()->copyCount())))
            ShowError(QStringLiteral("Drukowanie nie powiodło się."));
    };
    preview->exec();
}
