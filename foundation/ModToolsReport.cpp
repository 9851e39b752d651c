/*
 * Fills two shared item models that serve as report tables and prints titles and tables from them
 * through a TPlinPrinter. Fields live in a model's horizontal header as item roles, so they have
 * to be added before the records that fill them. The table functions check the room left on the
 * page before they hand a model to the printer, which reads those roles back as column widths and
 * alignments. The remaining functions turn a form control into the text a report shows for it.
 */
#include "foundation/ModToolsReport.h"

#include "foundation/FoundationOptions.h"
#include "foundation/ModTools.h"
#include "platform/Convert.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardItemModel>

#include <memory>

namespace {

QStandardItemModel* NamedDataSet(std::unique_ptr<QStandardItemModel>& Holder, const char* Name) {
    if (!Holder) {
        Holder = std::make_unique<QStandardItemModel>();
        Holder->setObjectName(QLatin1String(Name));
    }
    return Holder.get();
}

// Takes the number itself where the type is known, so a prefix or suffix shown in the box does not
// reach the report; other spin boxes give their displayed text.
QString SpinText(const QAbstractSpinBox* Spin) {
    if (const auto* s = qobject_cast<const TSpinEdit*>(Spin)) return FloatToStr(s->Value());
    if (const auto* d = qobject_cast<const QDoubleSpinBox*>(Spin)) return FloatToStr(d->value());
    if (const auto* i = qobject_cast<const QSpinBox*>(Spin)) return QString::number(i->value());
    return Spin->text();
}

// Searches the whole window for a label whose buddy is the control. BuildPage gives captioned
// single rows such a label, because QFormLayout sets the buddy; the labels of its grids have none,
// so grid members give an empty caption.
QString LabelCaption(const QWidget* Control) {
    const QWidget* form = Control->window();
    for (const QLabel* label : form->findChildren<QLabel*>())
        if (label->buddy() == Control) return label->text();
    return QString();
}

} // namespace

// One model serves all callers, and printing leaves its fields and records in place.
QStandardItemModel* ReportDataSet() {
    static std::unique_ptr<QStandardItemModel> dataSet;
    return NamedDataSet(dataSet, "mdReport");
}

QStandardItemModel* ColumnDataSet() {
    static std::unique_ptr<QStandardItemModel> dataSet;
    return NamedDataSet(dataSet, "mdColumns");
}

void PrintSectionTitle(TPlinPrinter* Printer, const QString& Title, bool Emphasised) {
    // NewLine can set the column back to 0, so the starting column is kept here.
    const int column = Printer->CurrentColumn();
    Printer->NewLine();
    if (Printer->CurrentLine() + 4 >= Printer->LinesPerPage) Printer->NewPage();
    Printer->GotoColumn(column);
    if (Emphasised) {
        Printer->SetBold(true);
        Printer->SetUnderline(true);
    }
    Printer->WriteText(Title);
    Printer->SetUnderline(false);
    Printer->SetBold(false);
    Printer->NewLine();
    Printer->GotoColumn(column);
}

void PrintTableTitles(TPlinPrinter* Printer, const QAbstractItemModel* DataSet) {
    if (Printer->CurrentLine() + FoundationOptions.TableTitlesLinesAhead >= Printer->LinesPerPage)
        Printer->NewPage();
    Printer->PrintDataSetTitles(DataSet, true, true);
}

void PrintTableRows(TPlinPrinter* Printer, const QAbstractItemModel* DataSet) {
    if (Printer->CurrentLine() + 1 >= Printer->LinesPerPage) Printer->NewPage();
    Printer->PrintDataSet(DataSet, true, true);
}

void PrintReportTableHere(TPlinPrinter* Printer) {
    PrintTableTitles(Printer, ReportDataSet());
    // The titles went to the column the caller stood at, so titles and rows line up when that was
    // column 2, as PrintReportTable arranges.
    Printer->GotoColumn(2);
    PrintTableRows(Printer, ReportDataSet());
}

void PrintReportTable(TPlinPrinter* Printer) {
    Printer->NewLine();
    Printer->GotoColumn(2);
    PrintReportTableHere(Printer);
}

int AddMemoField(QStandardItemModel* DataSet, const QString& FieldName, int Size,
                 const QString& DisplayLabel, TAlignment Alignment, int DisplayWidth) {
    auto* field = new QStandardItem(DisplayLabel.isEmpty() ? FieldName : DisplayLabel);
    field->setData(FieldName, FieldNameRole);
    field->setData(Size, FieldSizeRole);
    field->setData(static_cast<int>(Alignment), FieldAlignmentRole);
    field->setData(DisplayWidth, FieldDisplayWidthRole);
    field->setData(true, FieldVisibleRole);
    field->setData(ReportDataSet()->objectName() + FieldName, FieldComponentNameRole);
    const int column = DataSet->columnCount();
    DataSet->setColumnCount(column + 1);
    DataSet->setHorizontalHeaderItem(column, field);
    return column;
}

int FindField(const QAbstractItemModel* DataSet, const QString& FieldName) {
    for (int f = 0; f < DataSet->columnCount(); ++f)
        if (DataSet->headerData(f, Qt::Horizontal, FieldNameRole)
                .toString()
                .compare(FieldName, Qt::CaseInsensitive) == 0)
            return f;
    return -1;
}

// Missing values become empty cells and surplus ones are dropped: with three fields, two values
// give an empty third cell. The model owns the new items.
void AppendRecord(QStandardItemModel* DataSet, const QStringList& Values) {
    QList<QStandardItem*> items;
    for (int f = 0; f < DataSet->columnCount(); ++f)
        items.append(new QStandardItem(f < Values.size() ? Values[f] : QString()));
    DataSet->appendRow(items);
}

void SetupReportColumns(int NameSize, int NameWidth, int ValueSize, TAlignment ValueAlignment,
                        int ValueWidth) {
    QStandardItemModel* columns = ColumnDataSet();
    // clear() drops the header as well, so Name becomes column 0 and Value column 1 again.
    columns->clear();
    AddMemoField(columns, QStringLiteral("Name"), NameSize, QString(), taLeftJustify, NameWidth);
    AddMemoField(columns, QStringLiteral("Value"), ValueSize, QString(), ValueAlignment,
                 ValueWidth < 0 ? ValueSize : ValueWidth);
}

QString GetControlPrintText(const QWidget* Control, int Mode) {
    if (!Control) return QString();
    if (Mode == 0) return LabelCaption(Control);
    if (const auto* check = qobject_cast<const QCheckBox*>(Control)) {
        if (Mode == 1) return QLatin1String(check->isChecked() ? "X" : "-");
        return check->text();
    }
    if (const auto* group = qobject_cast<const TRadioGroup*>(Control)) {
        if (Mode != 1) return group->title();
        return group->ItemIndex() >= 0 ? group->ItemText(group->ItemIndex()) : QString();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(Control)) {
        // The two differ for an editable combo box, whose current text may be typed and match no
        // item.
        if (FoundationOptions.ComboPrintsText) return combo->currentText();
        return combo->currentIndex() >= 0 ? combo->itemText(combo->currentIndex()) : QString();
    }
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(Control)) return SpinText(spin);
    if (const auto* label = qobject_cast<const QLabel*>(Control)) return label->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(Control)) return edit->text();
    return QString();
}

QString GetVisibleControlPrintText(const QWidget* Control, int Mode) {
    return IsControlShown(Control) ? GetControlPrintText(Control, Mode) : QString();
}
