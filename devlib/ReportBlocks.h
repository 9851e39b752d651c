#pragma once
// The building blocks of the device editors' report bodies: blocks of name/value rows, tables
// of columns and secrets printed as stars.
#include "foundation/ModToolsReport.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

class QLineEdit;
class QWidget;

namespace ReportBlocks {

struct TColumn {
    const char* Title; // UTF-8
    TAlignment Alignment;
    int Width;
};

// One "*" per character.
QString Masked(const QString& Text);
// The value text of a control as the report shows it ("" when it is not showing).
QString ValueOf(const QWidget* Control);
QString LabelOf(const QWidget* Control);

// A block of name/value rows: its columns, a new line; EndBlock prints the rows gathered.
void StartBlock(TPlinPrinter* P, int NameWidth, int ValueWidth, TAlignment Alignment);
void EndBlock(TPlinPrinter* P);
// A row of a secret: its name and one "*" per character, when the control is printable (with
// Force: showing).
void SecretRow(const QLineEdit* Edit, bool Force = false);
// A row of Name and Value.
void TextRow(const QString& Name, const QString& Value);
// A table of Columns with Rows; nothing without rows.
void Table(TPlinPrinter* P, std::initializer_list<TColumn> Columns,
           const std::vector<QStringList>& Rows);

} // namespace ReportBlocks
