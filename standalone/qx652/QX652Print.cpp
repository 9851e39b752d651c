// The QX652 and QX658 configuration printout: the body of the standalone editors' report.
// The access code, the PIN, the APN passwords and the cipher key print as one "*" a character.
#include "foundation/MAFTools.h"
#include "standalone/common/ConfigReport.h"
#include "standalone/common/ReportRules.h"
#include "standalone/qx652/QX652Form.h"

#include <QCheckBox>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>

namespace {

// The trailing underscore keeps R_ apart from R, the report parameter of the print methods below.
constexpr TAlignment L = taLeftJustify, R_ = taRightJustify, C = taCenter;

} // namespace

// Sections print in call order, so moving a call moves its part of the report. The tables are
// passed as callbacks: PrintLineTable gets the heading and a lambda that sets the columns and adds
// the rows through the same R.
void TFDevice::PrintBody(TConfigReport& R) {
    Printer()->setPageOrientation(QPageLayout::Landscape);
    R.Title(tsMode->windowTitle(), true);
    R.Group(30, 30, [&] { R.PrintRows({{"rgTrybKom"}}); });
    // Only GPRS mode prints these sections. The state of cbUzyjAPN2 is passed along with the rows,
    // read from the box at print time.
    if (IsGprsMode())
        R.PrintGprsSections(
            {tsParams->windowTitle(),
             {{"edKonto"}, {"cbUzyjAPN2"}, {"edLocalPort"}, {"edIntGPRS"}, {"edCipherKey", true}},
             Check(QStringLiteral("cbUzyjAPN2"))->isChecked(),
             false,
             QStringLiteral("Downloading")});
    R.Title(QStringLiteral("Kody"), false);
    R.Group(16, 12, [&] {
        R.PrintRows({{"cbRoaming"}, {"edPIN", true}, {"edSMSCenter"}, {"edKodDostepu", true}});
    });
    R.Title(tsWe->windowTitle(), true);
    R.PrintLineTable(QStringLiteral("Linie wejściowe pomocnicze"), [&] { PrintInputsTable(R); });
    R.PrintLineTable(QStringLiteral("Wyjścia"), [&] { PrintOutputsTable(R); });
    R.PrintOtherSettings(tsWy->windowTitle());
    R.PrintLineTable(QStringLiteral("Raporty o zasilaniu"), [&] { PrintPowerReportsTable(R); });
    // This follows the same switch that adds the two 230 lists in PowerReportLists, so the delay
    // row and those reports appear or vanish together.
    if (Switches.MainsReports) R.Group(51, 3, [&] { R.PrintRows({{"edOpRaportu230"}}); });
    R.NextLine();
    R.Title(QStringLiteral("Linia wejściowa główna (dialerowa)"), false);
    R.Group(31, 14, [&] {
        R.PrintRows({{"cmKomutR"}, {"edSBNumMonit"}, {"edSBNumKomut"}, {"edKomuPotw"}});
    });
}

void TFDevice::PrintInputsTable(TConfigReport& R) {
    R.SetupLineTable({{"Linia", 2, QStringLiteral("Nr"), L, 2},
                      {"Opis", 15, QStringLiteral("Opis"), L, 15},
                      {"Typ", 3, QStringLiteral("Typ"), L, 3},
                      {"CzasPob", 3, QStringLiteral("Czas\npobudzenia"), R_, 10},
                      {"IloscWyzw", 3, QStringLiteral("Liczba\nwyzwoleń"), R_, 8},
                      {"Reakcja", 13, QStringLiteral("Reakcja"), C, 13},
                      {"Alarm", 1, QStringLiteral("Alarm"), C, 7},
                      {"KodA", 40, QStringLiteral("Kod"), L, 15},
                      {"NumeryA", 255, QStringLiteral("Telefony CLIP/SMS"), L, 14},
                      {"Powrot", 1, QStringLiteral("Powrót"), C, 7},
                      {"KodP", 40, QStringLiteral("Kod"), L, 15},
                      {"NumeryP", 255, QStringLiteral("Telefony CLIP/SMS"), L, 14}});
    // The cells must come in the order of the columns set up above: the line number, the
    // description, then ten control values, which makes twelve cells for twelve columns. A new
    // column needs its control family at the same position here.
    for (int n = 1; n <= 4; ++n) {
        R.AddLine(QStringList{QString::number(n)} + R.LineCells(n, {"edWeOpis"}, false) +
                  R.LineCells(n,
                              {"cmWeTyp", "edWePob", "edWeWyz", "cmWeRR", "cbWeA", "edSBLongWeA",
                               "edSBNumA", "cbWeP", "edSBLongWeP", "edSBNumP"},
                              true));
    }
}

void TFDevice::PrintOutputsTable(TConfigReport& R) {
    R.SetupLineTable({{"Wyjscie", 7, QStringLiteral("Wy"), C, 7},
                      {"Typ", 12, QStringLiteral("Typ"), L, 12},
                      {"CzasAkt", 14, QStringLiteral("Czas działania [s]"), R_, 14}});
    // Three cells for three columns: for output 2 these are "2" and the values of cmWyTyp2 and
    // edWyCzas2.
    for (int n = 1; n <= 2; ++n)
        R.AddLine(QStringList{QString::number(n)} + R.LineCells(n, {"cmWyTyp", "edWyCzas"}, true));
}

void TFDevice::PrintPowerReportsTable(TConfigReport& R) {
    // The heading of the numbers column is the form's own label, which rgTrybKomClick sets to
    // "GPRS/SMS" or "SMS" by mode; without that label "SMS" is used.
    const auto* numbers = findChild<QLabel*>(QStringLiteral("laSBNumV"));
    QList<TConfigReport::TReportLine> lines;
    // Two lists, or four with mains reports. Each name must have an entry in m_reportLists,
    // because the result of the look-up is used at once.
    for (const QString& l : PowerReportLists()) {
        const TReportList* list = ReportListOf(l);
        lines.append({list->Check, list->Code, l});
    }
    R.SetupReportLines(30, QString(), numbers ? numbers->text() : QStringLiteral("SMS"), lines);
}
