#pragma once
// The configuration printout of the standalone editors: the report frame (font, heading with
// the device's name, preview), the two-column "label: value" groups, the line tables of one
// row per input, output or report, and the hours:minutes rows. A program gives only its body.
#include "foundation/PlinPrn.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class TStandaloneFrame;

class TConfigReport {
public:
    // Form: the editor whose controls are printed.
    explicit TConfigReport(TStandaloneFrame* Form);

    // The report printer component; its font stays "Courier New" after a print.
    TPlinPrinter PlinPrinter;
    // The program's sections.
    std::function<void(TConfigReport& Report)> PrintBody;

    // The Print action: a pending edit is taken over, the report built and previewed under
    // the name of DeviceRecord.
    void PrintConfiguration();

    // A page title (bold, underlined) or a section title.
    void Title(const QString& Text, bool Page);
    // A "group N, V": a new line, column 2, a name column N and a right-aligned value column V
    // wide, the rows Rows adds, then the rows printed.
    void Group(int N, int V, const std::function<void()>& Rows);
    // One row: Prefix + the control's label; its value + Suffix. Masked: one "*" a character.
    void PrintControlRow(const QString& Prefix, const QWidget* Control,
                         const QString& Suffix = QString(), bool Masked = false);
    // Prefix + the hours' label; the value reads hours ":" minutes.
    void PrintIntervalRow(const QString& Prefix, const QWidget* Hours, const QWidget* Minutes);
    // The rows of the form's controls by name.
    struct TRow {
        const char* Name;
        bool Masked = false;
    };
    void PrintRows(const QList<TRow>& Rows);
    // A new line from column 2.
    void NextLine();

    // The GPRS part of the parameters page: its title and parameters, the basic connection,
    // the backup one when Backup, and the remote access group.
    struct TGprsSections {
        QString Title;
        QList<TRow> Parameters;
        bool Backup = false;
        // The connection rows carry the field's name before the control's label.
        bool NamedConnectionRows = false;
        QString DownloadingTitle;
        int DownloadingNames = 40;
        int DownloadingValues = 50;
    };
    void PrintGprsSections(const TGprsSections& Sections);

    // The other settings page from a new line: its title, then the "Zabezpieczenia" and "Test
    // aktywności" sections the QX391 and QX652 editors share; an interval row only while its
    // hours edit is enabled itself.
    void PrintOtherSettings(const QString& PageTitle);

    // The line table: its fields, then one record per row, then printed from column 2.
    struct TLineField {
        const char* Field;
        int Size;
        QString Title; // a null text: the field name; an empty one: no title
        TAlignment Alignment;
        int Width;
    };
    void SetupLineTable(const QList<TLineField>& Fields);
    void AddLine(const QStringList& Cells);
    void PrintLineTable();
    // The section title Heading, then the line table Fill sets up, printed.
    void PrintLineTable(const QString& Heading, const std::function<void()>& Fill);
    // The cells of line N: the values of Family + N for each family; ShownOnly: empty for a
    // control hidden on its page.
    QStringList LineCells(int N, const QList<const char*>& Families, bool ShownOnly) const;
    // A column title: the text of label "laTitle" + Field without its last line.
    QString ColumnTitle(const char* Field) const;
    // The power reports' line table: a line per report of its check box's caption and value,
    // its code and its numbers. The caption column is CaptionSize wide; Titles names the
    // caption and active columns (null: their field names, empty: no titles).
    struct TReportLine {
        QString Check;
        QString Code;
        QString Numbers;
    };
    void SetupReportLines(int CaptionSize, const QString& Titles, const QString& NumbersTitle,
                          const QList<TReportLine>& Lines);

    // The printable value of a control; "shown only" gives empty text for a control hidden,
    // itself or through a parent on its page.
    static QString Value(const QWidget* Control);
    static QString ShownValue(const QWidget* Control);
    // The caption of a label without its last line (multi-line column titles).
    static QString AllButLastLine(const QString& Text);

private:
    QWidget* Control(const QString& Name) const;
    TStandaloneFrame* m_form;
};
