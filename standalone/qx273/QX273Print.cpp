// The QX273 configuration printout: the body of the standalone editors' report. The access
// code, the PIN, the APN passwords and the cipher key print as one "*" a character.
#include "standalone/qx273/QX273Form.h"

#include "foundation/MAFTools.h"
#include "standalone/common/ConfigReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>

namespace {

// Joins a family name and a line number into a control name, so Nm("edWyCzas", 3) gives
// "edWyCzas3".
QString Nm(const char* Family, int N) {
    return QLatin1String(Family) + QString::number(N);
}

constexpr TAlignment L = taLeftJustify, R_ = taRightJustify, C = taCenter;

// Group must really be a QGroupBox: the cast yields null for another widget type, and the result
// is used without a test.
QString GroupTitle(const QWidget* Group) {
    return qobject_cast<const QGroupBox*>(Group)->title();
}

} // namespace

TFDevice::~TFDevice() = default;

// Prints the sections in the order of the calls below. Most headings are read from the captions on
// the form, so a caption changed there changes the printout too. Rows whose control is hidden on
// the form are left out.
void TFDevice::PrintBody(TConfigReport& R) {
    Printer()->setPageOrientation(QPageLayout::Landscape);
    R.Title(tsMode->windowTitle(), true);
    R.Group(30, 8, [&] { R.PrintRows({{"rgTrybKom"}}); });
    if (IsGprsMode()) {
        QList<TConfigReport::TRow> parameters{{"edKonto"}, {"cbMSISDN"}};
        // isHidden() looks at the panel's own flag. isVisible() would also be false while another
        // page of the form is in front, and the rows would then vanish from the printout depending
        // on the page the user had open.
        if (!W(QStringLiteral("paMSISDN"))->isHidden())
            parameters << TConfigReport::TRow{"edNrTech"} << TConfigReport::TRow{"cbUzyjAPN2"};
        // The rows are listed in print order, so the two optional ones have to be added before
        // these. The true beside edCipherKey, as beside edKodDostepu and edPIN below, marks a
        // value that is printed masked.
        parameters << TConfigReport::TRow{"edLocalPort"} << TConfigReport::TRow{"edIntGPRS"}
                   << TConfigReport::TRow{"edCipherKey", true};
        R.PrintGprsSections({tsParams->windowTitle(), parameters,
                             Check(QStringLiteral("cbUzyjAPN2"))->isChecked(), false,
                             GroupTitle(W(QStringLiteral("gbDownloading"))), 17, 32});
    }
    R.Title(GroupTitle(W(QStringLiteral("gbKody"))), false);
    R.Group(16, 12, [&] {
        R.PrintRows({{"edKodDostepu", true}});
        if (!W(QStringLiteral("cbRoaming"))->isHidden()) R.PrintRows({{"cbRoaming"}});
        R.PrintRows({{"edPIN", true}, {"edSMSCenter"}});
    });
    R.Title(tsWe->windowTitle(), true);
    // The callback both declares the columns and adds the lines, so a table's layout and its
    // contents are kept together in one method.
    R.PrintLineTable(QStringLiteral("Konfiguracja wejść"), [&] { PrintInputsTable(R); });
    R.PrintLineTable(GroupTitle(W(QStringLiteral("grWyjscia"))), [&] { PrintOutputsTable(R); });
    R.NextLine();
    R.Title(GroupTitle(W(QStringLiteral("gbSBTestAkt"))), false);
    R.Group(31, 30, [&] {
        // rgTrybKomClick shows this combo in GPRS mode and hides it otherwise, so the row follows
        // the chosen medium.
        if (!W(QStringLiteral("cmRodzPowGPRS"))->isHidden()) R.PrintRows({{"cmRodzPowGPRS"}});
        R.PrintRows({{"cmRodzPow"}, {"edSBKod8"}, {"edSBNumTest"}});
        if (!W(QStringLiteral("gbTestGPRS"))->isHidden())
            R.PrintIntervalRow(QStringLiteral("Testy GPRS - "), W(QStringLiteral("edHBGodzGPRS")),
                               W(QStringLiteral("edHBMinGPRS")));
        R.PrintIntervalRow(QStringLiteral("Testy SMS/CLIP - "), W(QStringLiteral("edHBGodz")),
                           W(QStringLiteral("edHBMin")));
        R.PrintRows({{"cmDlugoscCLIP"}, {"cbTestOnRing"}});
    });
    R.PrintLineTable(GroupTitle(W(QStringLiteral("gbTechAlarms"))),
                     [&] { PrintPowerReportsTable(R); });
    R.NextLine();
    R.Title(GroupTitle(W(QStringLiteral("gbZabezp"))), false);
    R.Group(45, 3, [&] {
        R.PrintRows(
            {{"cbBezZabezp"}, {"edResetIlWyzw"}, {"edCzestSMS"}, {"edHBIlPow"}, {"edMaxSMS"}});
    });
}

void TFDevice::PrintInputsTable(TConfigReport& R) {
    // Twelve columns are declared here. Each line below supplies its number and eleven cells in
    // the same order, so a column added, moved or removed here needs the same change in the list
    // given to LineCells.
    R.SetupLineTable({{"Linia", 3, QStringLiteral("We"), L, 3},
                      {"Opis", 15, QStringLiteral("Opis"), L, 15},
                      {"Typ", 3, QStringLiteral("Typ"), L, 3},
                      {"CzasPob", 3, R.ColumnTitle("edWePob"), R_, 10},
                      {"IloscWyzw", 3, R.ColumnTitle("edWeWyz"), R_, 8},
                      {"Reakcja", 13, QStringLiteral("Reakcja"), C, 13},
                      {"Alarm", 1, QStringLiteral(""), C, 7},
                      {"KodA", 40, QStringLiteral("Kod alarmu"), L, 15},
                      {"NumeryA", 255, QStringLiteral("Telefony CLIP/SMS"), L, 30},
                      {"Powrot", 1, QStringLiteral("Powrót"), C, 7},
                      {"KodP", 40, QStringLiteral("Kod powrotu"), L, 15},
                      {"NumeryP", 255, QStringLiteral("Telefony CLIP/SMS"), L, 30}});
    for (int n = 1; n <= 8; ++n) {
        R.AddLine(QStringList{QString::number(n)} +
                  R.LineCells(n,
                              {"edWeOpis", "cmWeTyp", "edWePob", "edWeWyz", "cmWeRR", "cbAlarm",
                               "edSBLongWeA", "edSBNumA", "cbPowrot", "edSBLongWeP", "edSBNumP"},
                              false));
    }
}

void TFDevice::PrintOutputsTable(TConfigReport& R) {
    R.SetupLineTable(
        {{"Wyjscie", 7, QStringLiteral("Wyjście"), C, 7},
         {"Rodzaj", 12, QStringLiteral("Rodzaj"), L, 12},
         {"CzasAkt", 3, QStringLiteral("Czas trwania poziomu aktywnego [s]"), R_, 21}});
    for (int n = 1; n <= 4; ++n) {
        // Index 1 is the bistable kind, which has no active time, so its last cell stays empty.
        // cmWyMonoBiChange likewise shows edWyCzas for index 0 alone.
        const bool bistable = Combo(Nm("cmWyMonoBi", n))->currentIndex() == 1;
        R.AddLine({QString::number(n), TConfigReport::Value(W(Nm("cmWyMonoBi", n))),
                   bistable ? QString() : TConfigReport::Value(W(Nm("edWyCzas", n)))});
    }
}

void TFDevice::PrintPowerReportsTable(TConfigReport& R) {
    // rgTrybKomClick sets this label to "GPRS/SMS" or "SMS", so the column heading follows the
    // mode. If the label is not found, the heading is empty.
    const QLabel* numbers = findChild<QLabel*>(QStringLiteral("laSBNumV"));
    // Two lines are set up, alarm first and then restore, each naming its switch, its code field
    // and its numbers field.
    R.SetupReportLines(
        25, QStringLiteral(""), numbers ? numbers->text() : QString(),
        {{"cbAlarmV", "edSBKodLong4", "edSBNumVA"}, {"cbPowrotV", "edSBKodLong5", "edSBNumVP"}});
}
