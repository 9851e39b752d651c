// The QX391 configuration printout: the body of the standalone editors' report. The access
// code, the PIN, the APN passwords and the cipher key print as one "*" a character.
#include "standalone/qx391/QX391Form.h"

#include "foundation/MAFTools.h"
#include "platform/SpinEdit.h"
#include "standalone/common/ConfigReport.h"
#include "standalone/common/ReportRules.h"

#include <QGroupBox>
#include <QPageLayout>
#include <QPrinter>

namespace {

// Prints the configuration held in the form's controls, section by section, on a landscape page.
// PrintBody fixes the order of the sections and passes TConfigReport control names, so the values
// come from the form itself. The inputs, outputs and power reports go through PrintLineTable with
// one table method each as its callback. Those methods declare the layout first, and the input and
// output tables then add one line per row whose cells have to follow the declared column order.
constexpr TAlignment L = taLeftJustify, R_ = taRightJustify, C = taCenter;

} // namespace

TFDevice::~TFDevice() = default;

void TFDevice::PrintBody(TConfigReport& R) {
    Printer()->setPageOrientation(QPageLayout::Landscape);
    R.Title(tsMode->windowTitle(), true);
    R.Group(30, 30, [&] { R.PrintRows({{"rgTrybKom"}, {"rgMode"}}); });
    // In the other communication mode these sections are left out. The second APN is judged by the
    // hidden flag of paAPN2, which cbUzyjAPN2Click sets from its checkbox, so the paper matches
    // the choice even when that page is not on screen.
    if (IsGprsMode())
        R.PrintGprsSections(
            {tsParams->windowTitle(),
             {{"edKonto"}, {"cbUzyjAPN2"}, {"edLocalPort"}, {"edIntGPRS"}, {"edCipherKey", true}},
             !W(QStringLiteral("paAPN2"))->isHidden(),
             true,
             qobject_cast<QGroupBox*>(W(QStringLiteral("paDownloading")))->title()});
    R.Title(QStringLiteral("Kody"), false);
    R.Group(16, 12, [&] {
        // The true after edPIN and edKodDostepu goes with the fields that print masked; a secret
        // field added to a list like this needs it too.
        R.PrintRows({{"cbRoaming"}, {"edPIN", true}, {"edSMSCenter"}, {"edKodDostepu", true}});
    });
    R.Title(tsWe->windowTitle(), true);
    R.Group(20, 3, [&] { R.PrintRows({{"edWeOp"}, {"edCzasWyj"}}); });
    R.PrintLineTable(QStringLiteral("Linie wejściowe"), [&] { PrintInputsTable(R); });
    R.PrintLineTable(QStringLiteral("Wyjścia"), [&] { PrintOutputsTable(R); });
    R.PrintOtherSettings(tsWy->windowTitle());
    // ApplyMediumLayout rewrites this title for GPRS/SMS or SMS alone, so reading it from the box
    // keeps the printed heading in step with the mode. The cast result is used directly, which
    // requires gbZasilanie to stay a QGroupBox.
    R.PrintLineTable(qobject_cast<QGroupBox*>(W(QStringLiteral("gbZasilanie")))->title(),
                     [&] { PrintPowerReportsTable(R); });
    R.Group(45, 3, [&] { R.PrintRows({{"edOpoznRap"}}); });
}

// Cells meet columns by position alone: 3 names in the first list and 11 in the second fill the 14
// columns. For example edWePob is the fifth name and lands under CzasPob, the fifth column. A new
// column needs its control name inserted at the same place.
void TFDevice::PrintInputsTable(TConfigReport& R) {
    R.SetupLineTable({{"Linia", 2, QStringLiteral("Nr"), L, 2},
                      {"Opis", 15, QStringLiteral("Opis"), L, 15},
                      {"Rodzaj", 22, QStringLiteral("Rodzaj"), L, 22},
                      {"Typ", 3, QStringLiteral("Typ"), L, 3},
                      {"CzasPob", 3, R.ColumnTitle("edWePob"), R_, 10},
                      {"Licznik", 8, QStringLiteral(""), R_, 8},
                      {"IloscWyzw", 3, R.ColumnTitle("edWeWyz"), R_, 8},
                      {"Reakcja", 13, QStringLiteral("Reakcja"), C, 13},
                      {"Alarm", 1, QString(), C, 7},
                      {"KodA", 40, QStringLiteral("Kod"), L, 15},
                      {"NumeryA", 255, QStringLiteral("Telefony CLIP/SMS"), L, 14},
                      {"Powrot", 1, QStringLiteral("Powrót"), C, 7},
                      {"KodP", 40, QStringLiteral("Kod"), L, 15},
                      {"NumeryP", 255, QStringLiteral("Telefony CLIP/SMS"), L, 14}});
    for (int n = 1; n <= DeviceCounts.Inputs; ++n) {
        R.AddLine(R.LineCells(n, {"laWe", "edWeOpis", "cmWeRo"}, false) +
                  R.LineCells(n,
                              {"cmWeTyp", "edWePob", "edWeLicz", "edWeWyz", "cmWeRR", "cbWeA",
                               "edSBLongWeA", "edSBNumA", "cbWeP", "edSBLongWeP", "edSBNumP"},
                              true));
    }
}

// The same positional rule holds here: the row number, cmWyRo and ten more names make the 12 cells
// for the 12 columns.
void TFDevice::PrintOutputsTable(TConfigReport& R) {
    R.SetupLineTable({{"Wyjscie", 7, QStringLiteral("Wy"), C, 7},
                      {"Rodzaj", 23, QStringLiteral("Rodzaj"), L, 23},
                      {"NumeryUpr", 255, QStringLiteral("Telefony uprawnione"), L, 14},
                      {"Typ", 12, QStringLiteral("Typ"), L, 12},
                      {"CzasAkt", 14, QStringLiteral("Czas działania [s]"), R_, 14},
                      {"Reakcja", 13, QStringLiteral("Reakcja"), C, 13},
                      {"Alarm", 1, QString(), C, 7},
                      {"KodA", 15, QStringLiteral("Kod załączenia"), L, 15},
                      {"NumeryA", 255, QStringLiteral("Telefony CLIP/SMS"), L, 14},
                      {"Powrot", 1, QStringLiteral("Powrót"), C, 7},
                      {"KodP", 15, QStringLiteral("Kod wyłączenia"), L, 15},
                      {"NumeryP", 255, QStringLiteral("Telefony CLIP/SMS"), L, 14}});
    for (int n = 1; n <= DeviceCounts.Outputs; ++n) {
        // The first cell is the row number itself, not the value of a control.
        R.AddLine(QStringList{QString::number(n)} + R.LineCells(n, {"cmWyRo"}, false) +
                  R.LineCells(n,
                              {"edWyNum", "cmWyTyp", "edWyCzas", "cmWyRR", "cbWyA", "edSBLongWyA",
                               "edSBNWyA", "cbWyP", "edSBLongWyP", "edSBNWyP"},
                              true));
    }
}

// A triple is the switch, the code field and the numbers field of one report. The code suffixes do
// not follow the row order (4, 5, 2, 3), so the pairing has to agree with the power table in
// RefreshDependentControls.
void TFDevice::PrintPowerReportsTable(TConfigReport& R) {
    R.SetupReportLines(30, QString(), QStringLiteral("Telefony SMS"),
                       {{"cbAV", "edSBKodLong4", "edSBNumVA"},
                        {"cbPV", "edSBKodLong5", "edSBNumVP"},
                        {"cbA230", "edSBKodLong2", "edSBNum230A"},
                        {"cbP230", "edSBKodLong3", "edSBNum230P"}});
}
