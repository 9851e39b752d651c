#pragma once
// Report helpers of ModTools: section titles, two-column name/value blocks and tables printed
// from the two report data sets of the unit.
#include "foundation/PlinPrn.h"

#include <QString>
#include <QStringList>

class QAbstractItemModel;
class QStandardItemModel;
class QWidget;

// The multi-column table of a report (filled with AddMemoField columns and records).
QStandardItemModel* ReportDataSet();
// The two-column "Name"/"Value" table that SetupReportColumns prepares.
QStandardItemModel* ColumnDataSet();

void PrintSectionTitle(TPlinPrinter* Printer, const QString& Title, bool Emphasised);
void PrintTableTitles(TPlinPrinter* Printer, const QAbstractItemModel* DataSet);
void PrintTableRows(TPlinPrinter* Printer, const QAbstractItemModel* DataSet);
void PrintReportTableHere(TPlinPrinter* Printer);
void PrintReportTable(TPlinPrinter* Printer);

// Adds a text field as a column of DataSet and returns its column index.
int AddMemoField(QStandardItemModel* DataSet, const QString& FieldName, int Size,
                 const QString& DisplayLabel = QString(), TAlignment Alignment = taLeftJustify,
                 int DisplayWidth = 0);
// The column of the field named FieldName (letter case ignored), or -1.
int FindField(const QAbstractItemModel* DataSet, const QString& FieldName);
// Appends one record with Values in field order.
void AppendRecord(QStandardItemModel* DataSet, const QStringList& Values);

// Rebuilds the column data set: "Name" (left) and "Value"; ValueWidth < 0 means ValueSize.
void SetupReportColumns(int NameSize, int NameWidth, int ValueSize, TAlignment ValueAlignment,
                        int ValueWidth = -1);

// Mode 0: the caption of the control's label; 1: its value ("X"/"-" for a check box);
// other modes: as 1, but check boxes and radio groups give their own caption.
QString GetControlPrintText(const QWidget* Control, int Mode);
// GetControlPrintText when IsControlShown (ModTools), else empty.
QString GetVisibleControlPrintText(const QWidget* Control, int Mode);
