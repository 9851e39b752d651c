#pragma once
// The printing helpers of the device libraries' engine beyond the foundation's
// (ModToolsReport): which controls are printed, and one name/value row per control in the
// column data set that SetupReportColumns prepares.
#include "foundation/ModToolsReport.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

class QLabel;
class QLineEdit;
class QWidget;
class TSpinEdit;

// The control and every parent below its form visible; a tab page counts by the visibility
// of its tab.
bool IsControlShowing(const QWidget* Control);
// Showing and enabled.
bool IsControlPrintable(const QWidget* Control);

// Appends the control's row to the column data set when it is printable, or, with Force, when
// it is showing: "Name" is Prefix and the caption of a check box or radio group, or of the
// label of any other control; "Value" its value text and Suffix. The report data set is
// emptied first; the printer's column is kept.
void PrintControlRow(TPlinPrinter* Printer, const QString& Prefix, const QWidget* Control,
                     bool Force, const QString& Suffix);
void PrintControl(TPlinPrinter* Printer, const QWidget* Control);
void PrintControlText(TPlinPrinter* Printer, const QString& Prefix, const QWidget* Control,
                      const QString& Suffix);

// The titles and rows of the report data set where the printer stands.
inline void PrintReportTitlesAndRows(TPlinPrinter* Printer) {
    PrintReportTableHere(Printer);
}

// GetControlPrintText when the control is showing, else empty.
QString GetShownControlPrintText(const QWidget* Control, int Mode);

// The editors' report blocks and tables.
namespace LibReport {

struct TColumn {
    const char* Title; // UTF-8
    TAlignment Alignment;
    int Width;
};

// One "*" per character: the secrets of a report.
QString Masked(const QString& Text);
// The value text of a control as the report shows it ("" when it is not showing).
QString ValueOf(const QWidget* Control);
QString LabelOf(const QWidget* Control);
// A name/value block: SetupReportColumns on a new line; EndBlock prints its rows.
void StartBlock(TPlinPrinter* P, int NameWidth, int ValueWidth, TAlignment Alignment);
void EndBlock(TPlinPrinter* P);
// A row of a secret: its name and its mask, when the control is printable (with Force, when
// it is showing).
void SecretRow(const QLineEdit* Edit, bool Force = false);
// A row of Name and Value.
void TextRow(const QString& Name, const QString& Value);
// The section "Downloading" and the section "Szyfrowanie": the access rule, the permitted
// addresses and port (under "Uprawnione IP" when any of them prints), the cipher switch (none
// where the model has none) and the key masked.
void DownloadSections(TPlinPrinter* P, const QWidget* Access,
                      std::initializer_list<const QWidget*> Permitted, const QWidget* UseCipher,
                      const QLineEdit* CipherKey);
// The rows of the "Inne" page: the access code masked, the other parameters Params (those
// there are), and the section "Nadajnik" with the PIN masked, the SMS centre and, when given,
// the Target number.
void OtherPageRows(TPlinPrinter* P, const QLineEdit* AccessCode,
                   std::initializer_list<const QWidget*> Params, const QLineEdit* PIN,
                   const QWidget* SmsCenter, const QWidget* Target = nullptr);
// A table of Columns with Rows (nothing without rows).
void Table(TPlinPrinter* P, const std::vector<TColumn>& Columns,
           const std::vector<QStringList>& Rows);
// The label at Row, Column of the grid that holds Member (-1: Member's own row or column):
// the caption over a family's column (row 0) or of a member's row (column 0) of a page table.
const QLabel* GridLabel(const QWidget* Member, int Row, int Column);
// "h:mm".
QString HoursAndMinutes(const TSpinEdit* Hours, const TSpinEdit* Minutes);

} // namespace LibReport
