/*
 * Prints the controls of a configuration form as a report and opens it in a preview.
 * PrintConfiguration opens the document and runs the PrintBody callback, which calls back into the
 * titles, groups and tables here; these find controls by name and read their printable text. Two
 * shared tables hold rows until they are printed. Rows written inside Group collect in
 * ColumnDataSet() and go out when its callback returns, while ReportDataSet() needs
 * SetupLineTable, then AddLine, then PrintLineTable.
 */
#include "ConfigReport.h"
#include "ReportRules.h"
#include "StandaloneFrame.h"

#include "foundation/MAFTools.h"
#include "foundation/Misc.h"
#include "foundation/ModTools.h"
#include "foundation/ModToolsReport.h"
#include "platform/ExitHandler.h"
#include "platform/RadioGroup.h"
#include "platform/ShortString.h"
#include "platform/Win1250.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStandardItemModel>

namespace {

// The control and its parents up to its page have their own visible flag; the pages of the
// form's page control count as shown.
bool ShownOnPage(const QWidget* Control) {
    // The parent test must come before isHidden(): a QStackedWidget hides its pages except the
    // current one, so reading a page's own flag would make controls on the other pages count as
    // not shown. isVisible() would fail for the same reason.
    for (const QWidget* w = Control; w && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<const QStackedWidget*>(w->parentWidget())) return true;
        if (w->isHidden()) return false;
    }
    // Reached at the window without meeting a page, or at once for a null Control, which counts as
    // not shown.
    return Control != nullptr;
}

QString LabelOf(const QWidget* Control) {
    if (qobject_cast<const QCheckBox*>(Control) || qobject_cast<const TRadioGroup*>(Control))
        return GetControlPrintText(Control, 2);
    return GetControlPrintText(Control, 0);
}

} // namespace

TConfigReport::TConfigReport(TStandaloneFrame* Form) : m_form(Form) {
    PlinPrinter.FooterText = QStringLiteral("--- Strona %n% z %p% ---");
}

QString TConfigReport::Value(const QWidget* Control) {
    return GetControlPrintText(Control, 1);
}

// A control that is not shown gives an empty string rather than being skipped, so a table row
// keeps its number of cells.
QString TConfigReport::ShownValue(const QWidget* Control) {
    return ShownOnPage(Control) ? Value(Control) : QString();
}

QString TConfigReport::AllButLastLine(const QString& Text) {
    return FirstLines(Text, -1);
}

QWidget* TConfigReport::Control(const QString& Name) const {
    return m_form->W(Name);
}

void TConfigReport::PrintConfiguration() {
    const QString deviceName = FromWin1250(GetShortString(DeviceRecord.Name));
    // Printing can start while a line edit still has the focus, so its exit handler has not run
    // yet. Running it here lets the report read the field after that handler has dealt with the
    // typed text.
    if (QWidget* focused = QApplication::focusWidget())
        if (qobject_cast<QLineEdit*>(focused) && HasOnExit(focused) &&
            m_form->isAncestorOf(focused))
            CallOnExit(focused);
    // The destructor empties the report table on every way out, even if PrintBody throws. On the
    // normal path that is after Preview() has returned.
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
    PlinPrinter.WriteText(deviceName);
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

// The columns have to be set up before Rows runs, because Rows only appends records to
// ColumnDataSet(). N sizes the names and V the values.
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
    // One star replaces each character, so "abcd" prints as "****" and an empty value stays empty.
    // The suffix is added afterwards and remains readable.
    if (Masked) value = QString(value.size(), QLatin1Char('*'));
    value += Suffix;
    // Removes line breaks at the end in any mix, such as "\r\n"; those inside the text stay.
    while (value.endsWith(QLatin1Char('\n')) || value.endsWith(QLatin1Char('\r')))
        value.chop(1);
    AppendRecord(ColumnDataSet(), {Prefix + LabelOf(Control), value});
    PlinPrinter.GotoColumn(column);
}

// The label comes from the hours control alone. Texts "6" and "30" print as "6:30"; nothing is
// padded, so "6" and "5" give "6:5".
void TConfigReport::PrintIntervalRow(const QString& Prefix, const QWidget* Hours,
                                     const QWidget* Minutes) {
    PrintControlRow(Prefix, Hours, QLatin1Char(':') + Value(Minutes));
}

void TConfigReport::PrintRows(const QList<TRow>& Rows) {
    for (const TRow& r : Rows)
        PrintControlRow(QString(), Control(QLatin1String(r.Name)), QString(), r.Masked);
}

void TConfigReport::NextLine() {
    PlinPrinter.NewLine();
    PlinPrinter.GotoColumn(2);
}

void TConfigReport::PrintGprsSections(const TGprsSections& Sections) {
    Title(Sections.Title, true);
    Group(60, 32, [&] { PrintRows(Sections.Parameters); });
    // Family is a control name without its connection number: "edRemoteIP" becomes edRemoteIP1 for
    // the basic connection and edRemoteIP2 for the backup one.
    const struct {
        const char* Name;
        const char* Family;
    } fields[] = {{"Adres IP", "edRemoteIP"},     {"Port", "edRemotePort"},
                  {"Nazwa APN", "edNazwaAPN"},    {"Użytkownik", "edUzytkownikAPN"},
                  {"Hasło", "edHasloAPN"},        {"Rodzaj APN", "cmAPNProto"},
                  {"Szyfruj dane", "cbUseCipher"}};
    for (int n = 1; n <= (Sections.Backup ? 2 : 1); ++n) {
        Title(n == 1 ? QStringLiteral("Połączenie podstawowe")
                     : QStringLiteral("Połączenie rezerwowe"),
              false);
        Group(12, 40, [&] {
            // The names hold Polish letters and need fromUtf8, while the control names are plain
            // ASCII. Only the edHasloAPN row is masked.
            for (const auto& f : fields)
                PrintControlRow(Sections.NamedConnectionRows ? QString::fromUtf8(f.Name)
                                                             : QString(),
                                Control(QLatin1String(f.Family) + QString::number(n)), QString(),
                                qstrcmp(f.Family, "edHasloAPN") == 0);
        });
    }
    Title(Sections.DownloadingTitle, false);
    Group(Sections.DownloadingNames, Sections.DownloadingValues, [&] {
        PrintRows(
            {{"rbAccessCln"}, {"rbAccessSrv"}, {"edUser1IP"}, {"edUser2IP"}, {"edUser1Port"}});
    });
}

// clear() drops the columns as well as the rows, so this must run before the first AddLine of a
// table.
void TConfigReport::SetupLineTable(const QList<TLineField>& Fields) {
    QStandardItemModel* table = ReportDataSet();
    table->clear();
    for (const TLineField& f : Fields) {
        const int column =
            AddMemoField(table, QLatin1String(f.Field), f.Size, f.Title, f.Alignment, f.Width);
        // A null Title leaves the header as AddMemoField made it; an empty but non-null Title
        // forces a blank one.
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

// The heading is printed before Fill runs, so Fill should only load the table.
void TConfigReport::PrintLineTable(const QString& Heading, const std::function<void()>& Fill) {
    Title(Heading, false);
    Fill();
    PrintLineTable();
}

// N is appended to each family name: with N = 3, "edA" and "cbB" read edA3 and cbB3, in list
// order.
QStringList TConfigReport::LineCells(int N, const QList<const char*>& Families,
                                     bool ShownOnly) const {
    QStringList cells;
    for (const char* f : Families) {
        const QWidget* control = Control(QLatin1String(f) + QString::number(N));
        cells << (ShownOnly ? ShownValue(control) : Value(control));
    }
    return cells;
}

// Field "Kod" looks for a label named laTitleKod. If there is none, an empty text is used instead.
QString TConfigReport::ColumnTitle(const char* Field) const {
    const auto* label =
        m_form->findChild<QLabel*>(QStringLiteral("laTitle") + QLatin1String(Field));
    return AllButLastLine(label ? label->text() : QString());
}

void TConfigReport::SetupReportLines(int CaptionSize, const QString& Titles,
                                     const QString& NumbersTitle, const QList<TReportLine>& Lines) {
    // The cells added below follow this field order, so a change to one must be made in the other.
    SetupLineTable({{"Opis", CaptionSize, Titles, taLeftJustify, CaptionSize},
                    {"Aktywny", 1, Titles, taCenter, 7},
                    {"Kod", 40, QStringLiteral("Kod raportu"), taLeftJustify, 15},
                    {"Numery", 255, NumbersTitle, taLeftJustify, 30}});
    for (const TReportLine& l : Lines) {
        // Check must name a QCheckBox, since the cast result is used directly. Its caption and its
        // state fill the first two cells.
        const auto* check = qobject_cast<const QCheckBox*>(Control(l.Check));
        AddLine({check->text(), Value(check), Value(Control(l.Code)), Value(Control(l.Numbers))});
    }
}

void TConfigReport::PrintOtherSettings(const QString& PageTitle) {
    NextLine();
    Title(PageTitle, true);
    NextLine();
    const auto ctl = [this](const char* Name) { return Control(QLatin1String(Name)); };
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
        // The hours field decides for the whole interval; the minutes field's enabled state is not
        // looked at.
        if (OwnEnabled(ctl("edHBGodzGPRS")))
            PrintIntervalRow(QStringLiteral("Testy GPRS - "), ctl("edHBGodzGPRS"),
                             ctl("edHBMinGPRS"));
        // When edHBGodz is disabled, the edDlugoscCLIP row is left out together with the interval,
        // while cbTestOnRing is printed either way.
        if (OwnEnabled(ctl("edHBGodz"))) {
            PrintIntervalRow(QStringLiteral("Testy SMS/CLIP - "), ctl("edHBGodz"), ctl("edHBMin"));
            row("edDlugoscCLIP");
        }
        row("cbTestOnRing");
    });
}
