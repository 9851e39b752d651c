#include "ConfigReport.h"
#include "ReportRules.h"

#include "foundation/Misc.h"
#include "foundation/ModTools.h"
#include "foundation/ModToolsReport.h"
#include "platform/ExitHandler.h"
#include "platform/RadioGroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStandardItemModel>

namespace {

// The control and its parents up to its page have their own visible flag; the pages of the
// form's page control count as shown.
bool ShownOnPage(const QWidget* Control) {
    for (const QWidget* w = Control; w && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<const QStackedWidget*>(w->parentWidget())) return true;
        if (w->isHidden()) return false;
    }
    return Control != nullptr;
}

QString LabelOf(const QWidget* Control) {
    if (qobject_cast<const QCheckBox*>(Control) || qobject_cast<const TRadioGroup*>(Control))
        return GetControlPrintText(Control, 2);
    return GetControlPrintText(Control, 0);
}

} // namespace

TConfigReport::TConfigReport(QWidget* Form) : m_form(Form) {
    PlinPrinter.FooterText = QStringLiteral("--- Strona %n% z %p% ---");
}

QString TConfigReport::Value(const QWidget* Control) {
    return GetControlPrintText(Control, 1);
}

QString TConfigReport::ShownValue(const QWidget* Control) {
    return ShownOnPage(Control) ? Value(Control) : QString();
}

QString TConfigReport::AllButLastLine(const QString& Text) {
    return FirstLines(Text, -1);
}

void TConfigReport::PrintConfiguration(const QString& DeviceName) {
    if (QWidget* focused = QApplication::focusWidget())
        if (qobject_cast<QLineEdit*>(focused) && HasOnExit(focused) &&
            m_form->isAncestorOf(focused))
            CallOnExit(focused);
    struct TClose {
        ~TClose() { ReportDataSet()->clear(); }
    } close;
    const TBusyCursor busy;
    ReportFontName = QStringLiteral("Courier New");
    PlinPrinter.BeginDoc();
    PlinPrinter.SetAlignment(taLeftJustify);
    PlinPrinter.NewLine();
    PlinPrinter.GotoColumn(2);
    PlinPrinter.SetBold(true);
    PlinPrinter.WriteText(DeviceName);
    PlinPrinter.SetBold(false);
    PlinPrinter.NewLine();
    PlinPrinter.GotoColumn(2);
    if (PrintBody) PrintBody(*this);
    PlinPrinter.EndDoc();
    PlinPrinter.Preview();
}

void TConfigReport::Title(const QString& Text, bool Page) {
    PrintSectionTitle(&PlinPrinter, Text, Page);
}

void TConfigReport::Group(int N, int V, const std::function<void()>& Rows) {
    PlinPrinter.NewLine();
    PlinPrinter.GotoColumn(2);
    SetupReportColumns(N, N, V, taRightJustify, V);
    Rows();
    PrintTableRows(&PlinPrinter, ColumnDataSet());
}

void TConfigReport::PrintControlRow(const QString& Prefix, const QWidget* Control,
                                    const QString& Suffix, bool Masked) {
    const int column = PlinPrinter.CurrentColumn();
    QString value = Value(Control);
    if (Masked) value = QString(value.size(), QLatin1Char('*'));
    value += Suffix;
    while (value.endsWith(QLatin1Char('\n')) || value.endsWith(QLatin1Char('\r')))
        value.chop(1);
    AppendRecord(ColumnDataSet(), {Prefix + LabelOf(Control), value});
    PlinPrinter.GotoColumn(column);
}

void TConfigReport::PrintIntervalRow(const QString& Prefix, const QWidget* Hours,
                                     const QWidget* Minutes) {
    PrintControlRow(Prefix, Hours, QLatin1Char(':') + Value(Minutes));
}

void TConfigReport::SetupLineTable(const QList<TLineField>& Fields) {
    QStandardItemModel* table = ReportDataSet();
    table->clear();
    for (const TLineField& f : Fields) {
        const int column =
            AddMemoField(table, QLatin1String(f.Field), f.Size, f.Title, f.Alignment, f.Width);
        if (!f.Title.isNull() && f.Title.isEmpty())
            table->horizontalHeaderItem(column)->setText(QString());
    }
}

void TConfigReport::AddLine(const QStringList& Cells) {
    AppendRecord(ReportDataSet(), Cells);
}

void TConfigReport::PrintLineTable() {
    PrintReportTable(&PlinPrinter);
}

void TConfigReport::PrintProtectionsAndTest() {
    const auto ctl = [this](const char* Name) {
        return m_form->findChild<QWidget*>(QLatin1String(Name));
    };
    const auto row = [this, &ctl](const char* Name) { PrintControlRow(QString(), ctl(Name)); };
    Title(QStringLiteral("Zabezpieczenia"), false);
    Group(45, 3, [&] {
        for (const char* n :
             {"cbBezZabezp", "edResetIlWyzw", "edCzestSMS", "edHBIlPow", "edMaxSMS"})
            row(n);
    });
    Title(QStringLiteral("Test aktywności"), false);
    Group(31, 14, [&] {
        row("cmTestAction");
        row("edSBKod8");
        row("edSBNumTest");
        if (OwnEnabled(ctl("edHBGodzGPRS")))
            PrintIntervalRow(QStringLiteral("Testy GPRS - "), ctl("edHBGodzGPRS"),
                             ctl("edHBMinGPRS"));
        if (OwnEnabled(ctl("edHBGodz"))) {
            PrintIntervalRow(QStringLiteral("Testy SMS/CLIP - "), ctl("edHBGodz"), ctl("edHBMin"));
            row("edDlugoscCLIP");
        }
        row("cbTestOnRing");
    });
}
