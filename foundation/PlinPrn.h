#pragma once
// The text-mode report printer: a report is built as pages of text with layout codes
// ("<B>", "<SETPOS 2, 5>", "<ROW ...>", ...) on a fixed character grid, then rendered
// onto the printer page through a recorded picture, or shown in the preview.
#include <QFont>
#include <QObject>
#include <QPicture>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class QAbstractItemModel;
class QPainter;
class QPrinter;
class QRectF;
class TPreview;

enum TScriptMode { smNormal, smSubscript, smSuperscript };
// Text alignment of the printer and of table columns (0 left, 1 right, 2 middle).
enum TAlignment : uint8_t { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

// The face name the report is drawn with; the editors set "Courier New" before a report.
extern QString ReportFontName;

// Separator in front of every cell of a "<ROW ...>" code.
inline constexpr QChar kCellSeparator{0x00FF};

// Roles of a data set's horizontal header items that describe its fields (a data set is a
// QStandardItemModel; the header's display text is the field's display label).
enum TFieldRole {
    FieldNameRole = Qt::UserRole + 1, // QString
    FieldSizeRole,                    // int, characters
    FieldAlignmentRole,               // int, TAlignment
    FieldDisplayWidthRole,            // int, characters
    FieldVisibleRole,                 // bool, visible when not set
    FieldComponentNameRole,           // QString
};

struct TPrintColumn {
    int32_t Start = 0; // first grid column of the cell
    int32_t Width = 0; // characters
    uint8_t Alignment = taLeftJustify;
    uint8_t RightRule = 0;
    uint8_t LeftRule = 0;
    QString Text; // the rest of the cell text while a row is drawn
};
using TPrintColumns = std::vector<TPrintColumn>;

// The printer definition file: Name=Value lines and a character set number.
class TPrinterDefinition : public QStringList {
public:
    TPrinterDefinition();
    // Replaces the lines with the file's when it exists, then reads "Charset".
    void LoadFromFile(const QString& FileName);
    int Charset = 2;
};

// Cuts one printed line of at most Width characters from Text (Text loses it).
QString TakeLine(int Width, QString& Text);

// The font of one character cell, in picture units (1/300 inch).
struct TPrintFont {
    QFont Font;
    int Height = 40;    // character height
    int Width = 25;     // average character width
    int CellWidth = 31; // grid column width
};
TPrintFont SetupPrintFont(bool DoubleWidth, bool DoubleHeight, bool Bold, bool Italic,
                          bool Underline, bool Condensed);

// The printer page a report is laid onto: its printable size in device pixels and resolution.
struct TPageGeometry {
    int Width = 0;
    int Height = 0;
    int DpiX = 300;
    int DpiY = 300;
    static TPageGeometry Of(const QPrinter& Printer);
    // Size of the page picture in picture units.
    int PictureWidth() const { return Width * 300 / DpiX; }
    int PictureHeight() const { return Height * 300 / DpiY; }
};

// Draws a page picture stretched over Target of the painter's device.
void StretchPicture(QPainter& Painter, const QPicture& Picture, const QRectF& Target,
                    const TPageGeometry& Page);

// The process-wide printer that reports go to (the print dialog configures it).
QPrinter* Printer();
// Frees that printer now and forgets its clean-up: a module holding this code is being unloaded
// (the application would otherwise call into the unmapped module at its end).
void ReleasePrinter();

class TPlinPrinter : public QObject {
    Q_OBJECT
public:
    explicit TPlinPrinter(QObject* Owner = nullptr);
    ~TPlinPrinter() override;

    int MariginLeft = 0, MariginTop = 0, MariginRight = 0, MariginBottom = 0; // 1/100 inch
    QString FooterText;
    QString Title;
    int LinesPerPage = 60;
    int HorizontalLineBy = 1;
    int PageSummaryLinesCount = 0;
    std::function<void(TPlinPrinter*)> OnPageSummary;
    std::function<void(TPlinPrinter*)> OnNewPage;
    std::function<void(const QAbstractItemModel*, int Row)> OnTableScroll;
    // Creates the preview window; TPreview by default.
    std::function<TPreview*(TPlinPrinter*)> PreviewClass;

    // The switched attributes, in the order their codes are written at a page start.
    enum TAttribute {
        atCondensed,
        atBold,
        atDoubleHeight,
        atDoubleWidth,
        atItalic,
        atUnderline,
        atProportional,
        atCount
    };
    bool Attribute(TAttribute A) const { return FAttributes[A]; }
    void SetAttribute(TAttribute A, bool Value);

    bool Bold() const { return FAttributes[atBold]; }
    bool Italic() const { return FAttributes[atItalic]; }
    bool Underline() const { return FAttributes[atUnderline]; }
    bool Condensed() const { return FAttributes[atCondensed]; }
    bool DoubleWidth() const { return FAttributes[atDoubleWidth]; }
    bool DoubleHeight() const { return FAttributes[atDoubleHeight]; }
    bool Proportional() const { return FAttributes[atProportional]; }
    TScriptMode ScriptMode() const { return FScriptMode; }
    TAlignment Alignment() const { return FAlignment; }
    void SetBold(bool Value) { SetAttribute(atBold, Value); }
    void SetItalic(bool Value) { SetAttribute(atItalic, Value); }
    void SetUnderline(bool Value) { SetAttribute(atUnderline, Value); }
    void SetCondensed(bool Value) { SetAttribute(atCondensed, Value); }
    void SetDoubleWidth(bool Value) { SetAttribute(atDoubleWidth, Value); }
    void SetDoubleHeight(bool Value) { SetAttribute(atDoubleHeight, Value); }
    void SetProportional(bool Value) { SetAttribute(atProportional, Value); }
    void SetScriptMode(TScriptMode Value);
    void SetAlignment(TAlignment Value);

    const QString& PrinterDefinition() const { return FPrinterDefinitionFile; }
    void SetPrinterDefinition(const QString& FileName);
    const TPrinterDefinition& Definition() const { return FDefinition; }

    void BeginDoc();
    void EndDoc();
    void NewLine();
    void NewPage();
    void SetPos(int X, int Y);
    void GotoColumn(int X) { SetPos(X, FLine); }
    void GotoLine(int Y) { SetPos(FColumn, Y); }
    void WriteText(const QString& Text);
    void WriteCode(const QString& Text);

    int CurrentColumn() const { return FColumn; }
    int CurrentLine() const { return FLine; }
    int PageCount() const { return static_cast<int>(FPages.size()); }
    const QStringList& Pages() const { return FPages; }

    void PrintDataSet(const QAbstractItemModel* DataSet, bool Ruled, bool ColumnRules);
    void PrintDataSetTitles(const QAbstractItemModel* DataSet, bool Ruled, bool ColumnRules);

    // Draws page PageNo (from 1) onto a painter whose units are 1/300 inch of Page.
    void RenderPage(int PageNo, QPainter& Canvas, const TPageGeometry& Page);
    // The page recorded as a picture of Page's picture size.
    QPicture PagePicture(int PageNo, const TPageGeometry& Page);
    // Prints every page Copies times to Printer(); false when the printer cannot be opened.
    bool Print(int Copies);
    // The modal preview; its print button prints Copies copies after the print dialog.
    void Preview(int Copies = 1);

private:
    void EndPage();
    void WriteAttributeCodes();
    void WriteAllOff();
    void WriteSwitch(TAttribute A, bool On);
    void WriteTableHeader();
    void SetupColumns(const QAbstractItemModel* DataSet, bool ColumnRules);
    int RowHeight(const QStringList& Cells) const;
    QString RowCode(const QStringList& Cells) const;

    bool FAttributes[atCount] = {};
    TScriptMode FScriptMode = smNormal;
    TAlignment FAlignment = taLeftJustify;
    QString FPrinterDefinitionFile;
    TPrinterDefinition FDefinition;
    QStringList FPages;
    int FColumn = 0;
    int FLine = 0;
    TPrintColumns FColumns;
    bool FDocOpen = false;
    bool FInPageSummary = false;
    bool FLastWasRule = false;
};
