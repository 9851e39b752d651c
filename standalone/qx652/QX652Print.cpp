// The QX652 and QX658 configuration printout: the body of the standalone editors' report.
// The access code, the PIN, the APN passwords and the cipher key print as one "*" a character.
#include "foundation/MAFTools.h"
#include "platform/ShortString.h"
#include "platform/Win1250.h"
#include "standalone/common/ConfigReport.h"
#include "standalone/common/ReportRules.h"
#include "standalone/qx652/QX652Form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>

namespace {

QString Nm(const char* Family, int N) {
    return QLatin1String(Family) + QString::number(N);
}

constexpr TAlignment L = taLeftJustify, R_ = taRightJustify, C = taCenter;

} // namespace

void TFDevice::PrintConfiguration() {
    Report->PrintConfiguration(FromWin1250(GetShortString(DeviceRecord.Name)));
}

void TFDevice::PrintBody(TConfigReport& R) {
    Printer()->setPageOrientation(QPageLayout::Landscape);
    const auto row = [this, &R](const char* Name, bool Masked = false) {
        R.PrintControlRow(QString(), Ctl(QLatin1String(Name)), QString(), Masked);
    };
    R.Title(tsMode->windowTitle(), true);
    R.Group(30, 30, [&] { row("rgTrybKom"); });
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
            if (n == 2 && !Check(QStringLiteral("cbUzyjAPN2"))->isChecked()) break;
            R.Title(n == 1 ? QStringLiteral("Połączenie podstawowe")
                           : QStringLiteral("Połączenie rezerwowe"),
                    false);
            R.Group(12, 40, [&] {
                const std::pair<const char*, const char*> rows[] = {
                    {"Adres IP", "edRemoteIP"},     {"Port", "edRemotePort"},
                    {"Nazwa APN", "edNazwaAPN"},    {"Użytkownik", "edUzytkownikAPN"},
                    {"Hasło", "edHasloAPN"},        {"Rodzaj APN", "cmAPNProto"},
                    {"Szyfruj dane", "cbUseCipher"}};
                // The rows are named by their labels, the prefixes of the report.
                for (const auto& r : rows)
                    R.PrintControlRow(QString(), Ctl(Nm(r.second, n)), QString(),
                                      qstrcmp(r.second, "edHasloAPN") == 0);
            });
        }
        R.Title(QStringLiteral("Downloading"), false);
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
        R.PrintControlRow(QString(), edKodDostepu, QString(), true);
    });
    R.Title(tsWe->windowTitle(), true);
    R.Title(QStringLiteral("Linie wejściowe pomocnicze"), false);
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
    R.Title(QStringLiteral("Raporty o zasilaniu"), false);
    PrintPowerReportsTable(R);
    R.PrintLineTable();
    if (Switches.MainsReports) R.Group(51, 3, [&] { row("edOpRaportu230"); });
    R.PlinPrinter.NewLine();
    R.PlinPrinter.GotoColumn(2);
    R.Title(QStringLiteral("Linia wejściowa główna (dialerowa)"), false);
    R.Group(31, 14, [&] {
        for (const char* n : {"cmKomutR", "edSBNumMonit", "edSBNumKomut", "edKomuPotw"})
            row(n);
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
    for (int n = 1; n <= 4; ++n) {
        QStringList cells{QString::number(n), TConfigReport::Value(Ctl(Nm("edWeOpis", n)))};
        for (const char* f : {"cmWeTyp", "edWePob", "edWeWyz", "cmWeRR", "cbWeA", "edSBLongWeA",
                              "edSBNumA", "cbWeP", "edSBLongWeP", "edSBNumP"})
            cells << TConfigReport::ShownValue(Ctl(Nm(f, n)));
        R.AddLine(cells);
    }
}

void TFDevice::PrintOutputsTable(TConfigReport& R) {
    R.SetupLineTable({{"Wyjscie", 7, QStringLiteral("Wy"), C, 7},
                      {"Typ", 12, QStringLiteral("Typ"), L, 12},
                      {"CzasAkt", 14, QStringLiteral("Czas działania [s]"), R_, 14}});
    for (int n = 1; n <= 2; ++n)
        R.AddLine({QString::number(n), TConfigReport::ShownValue(Ctl(Nm("cmWyTyp", n))),
                   TConfigReport::ShownValue(Ctl(Nm("edWyCzas", n)))});
}

void TFDevice::PrintPowerReportsTable(TConfigReport& R) {
    const auto* numbers = findChild<QLabel*>(QStringLiteral("laSBNumV"));
    R.SetupLineTable({{"Opis", 30, QStringLiteral("Opis"), L, 30},
                      {"Aktywny", 1, QStringLiteral("Aktywny"), C, 7},
                      {"Kod", 40, QStringLiteral("Kod raportu"), L, 15},
                      {"Numery", 255, numbers ? numbers->text() : QStringLiteral("SMS"), L, 30}});
    for (const QString& l : PowerReportLists()) {
        const TReportList* list = ReportListOf(l);
        const QCheckBox* check = Check(list->Check);
        R.AddLine({check->text(), TConfigReport::Value(check),
                   TConfigReport::Value(Ctl(list->Code)), TConfigReport::Value(Ctl(l))});
    }
}
