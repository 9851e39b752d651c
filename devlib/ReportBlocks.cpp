/*
 * Gathers report rows in shared data sets and prints them as tables. StartBlock lays out the
 * columns, TextRow and SecretRow append to ColumnDataSet(), and EndBlock prints what was gathered,
 * so the calls must come in that order. Table works alone on ReportDataSet().
 */
#include "ReportBlocks.h"

#include "devlib/LibReport.h"
#include "foundation/PlinPrn.h"

#include <QLineEdit>
#include <QStandardItemModel>

namespace ReportBlocks {

QString Masked(const QString& Text) {
    return QString(Text.size(), u'*');
}

QString ValueOf(const QWidget* Control) {
    return GetShownControlPrintText(Control, 1);
}

QString LabelOf(const QWidget* Control) {
    return GetControlPrintText(Control, 0);
}

void StartBlock(TPlinPrinter* P, int NameWidth, int ValueWidth, TAlignment Alignment) {
    SetupReportColumns(NameWidth, NameWidth, ValueWidth, Alignment, ValueWidth);
    P->NewLine();
    P->GotoColumn(2);
}

void EndBlock(TPlinPrinter* P) {
    if (ColumnDataSet()->rowCount() > 0) PrintTableRows(P, ColumnDataSet());
}

void SecretRow(const QLineEdit* Edit, bool Force) {
    // Force waives only the printable test; a control that is not showing gives no row either way.
    if (!IsControlPrintable(Edit) && !(Force && IsControlShowing(Edit))) return;
    AppendRecord(ColumnDataSet(), {LabelOf(Edit), Masked(Edit->text())});
}

void TextRow(const QString& Name, const QString& Value) {
    AppendRecord(ColumnDataSet(), {Name, Value});
}

void Table(TPlinPrinter* P, std::initializer_list<TColumn> Columns,
           const std::vector<QStringList>& Rows) {
    QStandardItemModel* data = ReportDataSet();
    // The data set is shared between tables, so the columns and rows of the previous one must go
    // first.
    data->clear();
    int i = 0;
    for (const TColumn& c : Columns)
        AddMemoField(data, QStringLiteral("F%1").arg(i++), c.Width, QString::fromUtf8(c.Title),
                     c.Alignment, c.Width);
    for (const QStringList& row : Rows)
        AppendRecord(data, row);
    if (!Rows.empty()) PrintReportTable(P);
}

} // namespace ReportBlocks
