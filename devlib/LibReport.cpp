/*
 * Turns editor controls into name/value rows and prints them block by block. StartBlock prepares
 * the columns and places the printer, the row helpers append to ColumnDataSet, and EndBlock prints
 * what has been collected. That data set is shared, so one block must be ended before the next is
 * started. Table works on the other shared set, ReportDataSet, which PrintControlRow also empties.
 * Controls that are not showing give no row through PrintControl or SecretRow, so a block can end
 * with nothing to print.
 */
#include "LibReport.h"

#include "foundation/ModTools.h"
#include "foundation/PlinPrn.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QWidget>

#include <limits>

// Walks up from the control and stops at the form without testing it, so a form that is itself
// hidden can still be printed. Null gives false, and the row helpers rely on that to skip a
// missing control.
bool IsControlShowing(const QWidget* Control) {
    for (const QWidget* w = Control; w && !IsFormBoundary(w); w = w->parentWidget()) {
        // The page of an unselected tab is hidden by the tab widget, so isHidden would drop
        // everything outside the current page. The visibility of its tab is tested instead.
        if (const QTabWidget* tabs = TabWidgetOfPage(w)) {
            if (!tabs->isTabVisible(tabs->indexOf(w))) return false;
        } else if (w->isHidden()) {
            return false;
        }
    }
    return Control != nullptr;
}

bool IsControlPrintable(const QWidget* Control) {
    if (!IsControlShowing(Control)) return false;
    // Enabled relative to the direct parent tests just the control's own state: an enabled edit in
    // a disabled group box still prints.
    const QWidget* parent = Control->parentWidget();
    return parent ? Control->isEnabledTo(parent) : Control->isEnabled();
}

void PrintControlRow(TPlinPrinter* /*Printer*/, const QString& Prefix, const QWidget* Control,
                     bool Force, const QString& Suffix) {
    // Force waives the enabled test but not the showing test, so a disabled control can be forced
    // into the report and a hidden one cannot.
    if (!IsControlPrintable(Control) && !(Force && IsControlShowing(Control))) return;
    ReportDataSet()->clear();
    // Check boxes and radio groups carry their own caption, read with mode 2; other controls take
    // their name with mode 0. Mode 1 below is the value text.
    const bool ownCaption =
        qobject_cast<const QCheckBox*>(Control) || qobject_cast<const TRadioGroup*>(Control);
    const QString name = Prefix + GetControlPrintText(Control, ownCaption ? 2 : 0);
    // The limit is the largest int, so a value of several lines, such as a long description, is
    // not cut to a line count.
    const QString value =
        FirstLines(GetControlPrintText(Control, 1) + Suffix, std::numeric_limits<int>::max());
    AppendRecord(ColumnDataSet(), {name, value});
}

void PrintControl(TPlinPrinter* Printer, const QWidget* Control) {
    PrintControlRow(Printer, QString(), Control, false, QString());
}

void PrintControlText(TPlinPrinter* Printer, const QString& Prefix, const QWidget* Control,
                      const QString& Suffix) {
    PrintControlRow(Printer, Prefix, Control, false, Suffix);
}

QString GetShownControlPrintText(const QWidget* Control, int Mode) {
    return IsControlShowing(Control) ? GetControlPrintText(Control, Mode) : QString();
}

namespace LibReport {

const QLabel* GridLabel(const QWidget* Member, int Row, int Column) {
    // Looks through the grids below the member's parent for the one that directly holds it. The
    // result is null when no grid does, when the cell is empty or when the cell holds something
    // other than a label, so callers must test it.
    if (!Member || !Member->parentWidget()) return nullptr;
    for (const QGridLayout* grid : Member->parentWidget()->findChildren<QGridLayout*>()) {
        const int at = grid->indexOf(Member);
        if (at < 0) continue;
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
        // A negative argument is replaced by the member's own place: for a member at row 3, column
        // 2, the call (0, -1) reads cell (0, 2) and (-1, 0) reads cell (3, 0).
        const QLayoutItem* item =
            grid->itemAtPosition(Row < 0 ? row : Row, Column < 0 ? column : Column);
        return item ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
    }
    return nullptr;
}

QString Masked(const QString& Text) {
    // The mask keeps the length of the text: four characters give "****", and an empty text gives
    // an empty value.
    return QString(Text.size(), u'*');
}

QString ValueOf(const QWidget* Control) {
    return GetShownControlPrintText(Control, 1);
}

// Unlike ValueOf, this gives the caption of a hidden control too.
QString LabelOf(const QWidget* Control) {
    return GetControlPrintText(Control, 0);
}

void StartBlock(TPlinPrinter* P, int NameWidth, int ValueWidth, TAlignment Alignment) {
    SetupReportColumns(NameWidth, NameWidth, ValueWidth, Alignment, ValueWidth);
    P->NewLine();
    P->GotoColumn(2);
}

void EndBlock(TPlinPrinter* P) {
    // A block whose controls were all skipped prints no rows, though StartBlock has already moved
    // the printer to a new line.
    if (ColumnDataSet()->rowCount() > 0) PrintTableRows(P, ColumnDataSet());
}

void SecretRow(const QLineEdit* Edit, bool Force) {
    // The same test as in PrintControlRow, so a secret appears under the same conditions as an
    // ordinary control; a null edit adds no row.
    if (!IsControlPrintable(Edit) && !(Force && IsControlShowing(Edit))) return;
    AppendRecord(ColumnDataSet(), {LabelOf(Edit), Masked(Edit->text())});
}

void DownloadSections(TPlinPrinter* P, const QWidget* Access,
                      std::initializer_list<const QWidget*> Permitted, const QWidget* UseCipher,
                      const QLineEdit* CipherKey) {
    P->NewLine();
    P->GotoColumn(2);
    PrintSectionTitle(P, QStringLiteral("Downloading"), true);
    StartBlock(P, 14, 64, taCenter);
    PrintControl(P, Access);
    EndBlock(P);
    StartBlock(P, 8, 15, taRightJustify);
    for (const QWidget* w : Permitted)
        PrintControl(P, w);
    // Rows wait in the data set until EndBlock, so at this point it is known whether any address
    // will print, and the title still comes out above them.
    if (ColumnDataSet()->rowCount() > 0)
        PrintSectionTitle(P, QString::fromUtf8("Uprawnione IP"), false);
    EndBlock(P);
    P->NewLine();
    PrintSectionTitle(P, QStringLiteral("Szyfrowanie"), true);
    StartBlock(P, 17, 32, taCenter);
    if (UseCipher) PrintControl(P, UseCipher);
    SecretRow(CipherKey);
    EndBlock(P);
}

void OtherPageRows(TPlinPrinter* P, const QLineEdit* AccessCode,
                   std::initializer_list<const QWidget*> Params, const QLineEdit* PIN,
                   const QWidget* SmsCenter, const QWidget* Target) {
    StartBlock(P, 13, 8, taRightJustify);
    // This row is appended without the showing test, so it prints even when the edit is hidden or
    // disabled. AccessCode must not be null.
    AppendRecord(ColumnDataSet(), {QString::fromUtf8("Kod dostępu"), Masked(AccessCode->text())});
    EndBlock(P);
    StartBlock(P, 50, 2, taCenter);
    for (const QWidget* w : Params)
        if (w) PrintControl(P, w);
    EndBlock(P);
    PrintSectionTitle(P, QStringLiteral("Nadajnik"), false);
    StartBlock(P, 25, 19, taRightJustify);
    SecretRow(PIN);
    PrintControl(P, SmsCenter);
    if (Target) PrintControl(P, Target);
    EndBlock(P);
}

void TextRow(const QString& Name, const QString& Value) {
    AppendRecord(ColumnDataSet(), {Name, Value});
}

void Table(TPlinPrinter* P, const std::vector<TColumn>& Columns,
           const std::vector<QStringList>& Rows) {
    QStandardItemModel* data = ReportDataSet();
    // Clearing the model removes its columns as well as its rows, so the fields are defined anew
    // for each table before any record is appended.
    data->clear();
    int i = 0;
    // The running number gives each field its own name, F0, F1 and so on. The strings of a row
    // must follow the order of Columns.
    for (const TColumn& c : Columns)
        AddMemoField(data, QStringLiteral("F%1").arg(i++), c.Width, QString::fromUtf8(c.Title),
                     c.Alignment, c.Width);
    for (const QStringList& row : Rows)
        AppendRecord(data, row);
    if (!Rows.empty()) PrintReportTable(P);
}

// Only the minutes are padded: 7 and 5 give "7:05", 12 and 30 give "12:30".
QString HoursAndMinutes(const TSpinEdit* Hours, const TSpinEdit* Minutes) {
    return QString::number(static_cast<int>(Hours->Value())) + u':' +
           QString::number(static_cast<int>(Minutes->Value())).rightJustified(2, u'0');
}

} // namespace LibReport
