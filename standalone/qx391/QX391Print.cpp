// The QX391 configuration printout: the body of the standalone editors' report. The access
// code, the PIN, the APN passwords and the cipher key print as one "*" a character.
#include "standalone/qx391/QX391Form.h"

#include "foundation/MAFTools.h"
#include "platform/ShortString.h"
#include "platform/SpinEdit.h"
#include "platform/Win1250.h"
#include "standalone/common/ConfigReport.h"
#include "standalone/common/ReportRules.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>

namespace {

QString Nm(const char* Family, int N) {
    return QLatin1String(Family) + QString::number(N);
}

constexpr TAlignment L = taLeftJustify, R_ = taRightJustify, C = taCenter;

} // namespace

TFDevice::~TFDevice() = default;

void TFDevice::PrintConfiguration() {
    Report->PrintConfiguration(FromWin1250(GetShortString(DeviceRecord.Name)));
}

void TFDevice::PrintBody(TConfigReport& R) {
    Printer()->setPageOrientation(QPageLayout::Landscape);
    const auto row = [this, &R](const char* Name, bool Masked = false) {
        R.PrintControlRow(QString(), W(QLatin1String(Name)), QString(), Masked);
    };
    R.Title(tsMode->windowTitle(), true);
    R.Group(30, 30, [&] {
        row("rgTrybKom");
        row("rgMode");
    });
    if (IsGprsMode()) {
        R.Title(tsParams->windowTitle(), true);
        R.Group(60, 32, [&] {
            row("edKonto");
            row("cbUzyjAPN2");
            row("edLocalPort");
            row("edIntGPRS");
            row("edCipherKey", true);
        });
        for (int n = 1; n <= 2; ++n) {
            if (n == 2 && W(QStringLiteral("paAPN2"))->isHidden()) break;
            R.Title(n == 1 ? QStringLiteral("Połączenie podstawowe")
                           : QStringLiteral("Połączenie rezerwowe"),
                    false);
            R.Group(12, 40, [&] {
                const std::pair<const char*, const char*> rows[] = {
                    {"Adres IP", "edRemoteIP"},     {"Port", "edRemotePort"},
                    {"Nazwa APN", "edNazwaAPN"},    {"Użytkownik", "edUzytkownikAPN"},
                    {"Hasło", "edHasloAPN"},        {"Rodzaj APN", "cmAPNProto"},
                    {"Szyfruj dane", "cbUseCipher"}};
                // The rows are named by their prefixes: the fields share their labels.
                for (const auto& r : rows)
                    R.PrintControlRow(QString::fromUtf8(r.first), W(Nm(r.second, n)), QString(),
                                      qstrcmp(r.second, "edHasloAPN") == 0);
            });
        }
        R.Title(qobject_cast<QGroupBox*>(W(QStringLiteral("paDownloading")))->title(), false);
        R.Group(40, 50, [&] {
            for (const char* n :
                 {"rbAccessCln", "rbAccessSrv", "edUser1IP", "edUser2IP", "edUser1Port"})
                row(n);
        });
    }
    R.Title(QStringLiteral("Kody"), false);
    R.Group(16, 12, [&] {
        row("cbRoaming");
        row("edPIN", true);
        row("edSMSCenter");
        row("edKodDostepu", true);
    });
    R.Title(tsWe->windowTitle(), true);
    R.Group(20, 3, [&] {
        row("edWeOp");
        row("edCzasWyj");
    });
    R.Title(QStringLiteral("Linie wejściowe"), false);
    PrintInputsTable(R);
    R.PrintLineTable();
    R.Title(QStringLiteral("Wyjścia"), false);
    PrintOutputsTable(R);
    R.PrintLineTable();
    R.PlinPrinter.NewLine();
    R.PlinPrinter.GotoColumn(2);
    R.Title(tsWy->windowTitle(), true);
    R.PlinPrinter.NewLine();
    R.PlinPrinter.GotoColumn(2);
    R.PrintProtectionsAndTest();
    R.Title(qobject_cast<QGroupBox*>(W(QStringLiteral("gbZasilanie")))->title(), false);
    PrintPowerReportsTable(R);
    R.PrintLineTable();
    R.Group(45, 3, [&] { row("edOpoznRap"); });
}

void TFDevice::PrintInputsTable(TConfigReport& R) {
    const auto title = [this](const char* Field) {
        return TConfigReport::AllButLastLine(
            qobject_cast<QLabel*>(
                findChild<QWidget*>(QStringLiteral("laTitle") + QLatin1String(Field)))
                ->text());
    };
    R.SetupLineTable({{"Linia", 2, QStringLiteral("Nr"), L, 2},
                      {"Opis", 15, QStringLiteral("Opis"), L, 15},
                      {"Rodzaj", 22, QStringLiteral("Rodzaj"), L, 22},
                      {"Typ", 3, QStringLiteral("Typ"), L, 3},
                      {"CzasPob", 3, title("edWePob"), R_, 10},
                      {"Licznik", 8, QStringLiteral(""), R_, 8},
                      {"IloscWyzw", 3, title("edWeWyz"), R_, 8},
                      {"Reakcja", 13, QStringLiteral("Reakcja"), C, 13},
                      {"Alarm", 1, QString(), C, 7},
                      {"KodA", 40, QStringLiteral("Kod"), L, 15},
                      {"NumeryA", 255, QStringLiteral("Telefony CLIP/SMS"), L, 14},
                      {"Powrot", 1, QStringLiteral("Powrót"), C, 7},
                      {"KodP", 40, QStringLiteral("Kod"), L, 15},
                      {"NumeryP", 255, QStringLiteral("Telefony CLIP/SMS"), L, 14}});
    for (int n = 1; n <= DeviceCounts.Inputs; ++n) {
        QStringList cells{TConfigReport::Value(W(Nm("laWe", n))),
                          TConfigReport::Value(W(Nm("edWeOpis", n))),
                          TConfigReport::Value(W(Nm("cmWeRo", n)))};
        for (const char* f : {"cmWeTyp", "edWePob", "edWeLicz", "edWeWyz", "cmWeRR", "cbWeA",
                              "edSBLongWeA", "edSBNumA", "cbWeP", "edSBLongWeP", "edSBNumP"})
            cells << TConfigReport::ShownValue(W(Nm(f, n)));
        R.AddLine(cells);
    }
}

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
        QStringList cells{QString::number(n), TConfigReport::Value(W(Nm("cmWyRo", n)))};
        for (const char* f : {"edWyNum", "cmWyTyp", "edWyCzas", "cmWyRR", "cbWyA", "edSBLongWyA",
                              "edSBNWyA", "cbWyP", "edSBLongWyP", "edSBNWyP"})
            cells << TConfigReport::ShownValue(W(Nm(f, n)));
        R.AddLine(cells);
    }
}

void TFDevice::PrintPowerReportsTable(TConfigReport& R) {
    R.SetupLineTable({{"Opis", 30, QString(), L, 30},
                      {"Aktywny", 1, QString(), C, 7},
                      {"Kod", 40, QStringLiteral("Kod raportu"), L, 15},
                      {"Numery", 255, QStringLiteral("Telefony SMS"), L, 30}});
    const struct {
        const char *Check, *Code, *Numbers;
    } rows[] = {{"cbAV", "edSBKodLong4", "edSBNumVA"},
                {"cbPV", "edSBKodLong5", "edSBNumVP"},
                {"cbA230", "edSBKodLong2", "edSBNum230A"},
                {"cbP230", "edSBKodLong3", "edSBNum230P"}};
    for (const auto& r : rows) {
        const auto* check = qobject_cast<QCheckBox*>(W(QLatin1String(r.Check)));
        R.AddLine({check->text(), TConfigReport::Value(check),
                   TConfigReport::Value(W(QLatin1String(r.Code))),
                   TConfigReport::Value(W(QLatin1String(r.Numbers)))});
    }
}
