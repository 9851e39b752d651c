#include "LibReport.h"

#include "foundation/ModTools.h"
#include "platform/RadioGroup.h"

#include <QCheckBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QWidget>

#include <limits>

bool IsControlShowing(const QWidget* Control) {
    for (const QWidget* w = Control; w && !IsFormBoundary(w); w = w->parentWidget()) {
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
    const QWidget* parent = Control->parentWidget();
    return parent ? Control->isEnabledTo(parent) : Control->isEnabled();
}

void PrintControlRow(TPlinPrinter* /*Printer*/, const QString& Prefix, const QWidget* Control,
                     bool Force, const QString& Suffix) {
    if (!IsControlPrintable(Control) && !(Force && IsControlShowing(Control))) return;
    ReportDataSet()->clear();
    const bool ownCaption =
        qobject_cast<const QCheckBox*>(Control) || qobject_cast<const TRadioGroup*>(Control);
    const QString name = Prefix + GetControlPrintText(Control, ownCaption ? 2 : 0);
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
