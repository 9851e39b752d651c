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

class TConfigReport {
public:
    // Form: the editor whose controls are printed.
    explicit TConfigReport(QWidget* Form);

    // The report printer component; its font stays "Courier New" after a print.
    TPlinPrinter PlinPrinter;
    // The program's sections.
    std::function<void(TConfigReport& Report)> PrintBody;

    // The Print action: a pending edit is taken over, the report built and previewed.
    void PrintConfiguration(const QString& DeviceName);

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

    // The "Zabezpieczenia" and "Test aktywności" sections the QX391 and QX652 editors share;
    // an interval row only while its hours edit is enabled itself.
    void PrintProtectionsAndTest();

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

    // The printable value of a control; "shown only" gives empty text for a control hidden,
    // itself or through a parent on its page.
    static QString Value(const QWidget* Control);
    static QString ShownValue(const QWidget* Control);
    // The caption of a label without its last line (multi-line column titles).
    static QString AllButLastLine(const QString& Text);

private:
    QWidget* m_form;
};
