// The QX273 configuration printout: the body of the standalone editors' report. The access
// code, the PIN, the APN passwords and the cipher key print as one "*" a character.
#include "standalone/qx273/QX273Form.h"

#include "foundation/MAFTools.h"
#include "platform/ShortString.h"
#include "platform/Win1250.h"
#include "standalone/common/ConfigReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>

namespace {

QString Nm(const char* Family, int N) {
    return QLatin1String(Family) + QString::number(N);
}

constexpr TAlignment L = taLeftJustify, R_ = taRightJustify, C = taCenter;

QString GroupTitle(const QWidget* Group) {
    return qobject_cast<const QGroupBox*>(Group)->title();
}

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
    R.Group(30, 8, [&] { row("rgTrybKom"); });
    if (IsGprsMode()) {
        R.Title(tsParams->windowTitle(), true);
        R.Group(60, 32, [&] {
            row("edKonto");
            row("cbMSISDN");
            if (!W(QStringLiteral("paMSISDN"))->isHidden()) {
                row("edNrTech");
                row("cbUzyjAPN2");
            }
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
                // Each field has its own label of the shared caption.
                for (const char* f : {"edRemoteIP", "edRemotePort", "edNazwaAPN", "edUzytkownikAPN",
                                      "edHasloAPN", "cmAPNProto", "cbUseCipher"})
                    R.PrintControlRow(QString(), W(Nm(f, n)), QString(),
                                      qstrcmp(f, "edHasloAPN") == 0);
            });
        }
        R.Title(GroupTitle(W(QStringLiteral("gbDownloading"))), false);
        R.Group(17, 32, [&] {
            for (const char* n :
                 {"rbAccessCln", "rbAccessSrv", "edUser1IP", "edUser2IP", "edUser1Port"})
                row(n);
        });
    }
    R.Title(GroupTitle(W(QStringLiteral("gbKody"))), false);
    R.Group(16, 12, [&] {
        row("edKodDostepu", true);
        if (!W(QStringLiteral("cbRoaming"))->isHidden()) row("cbRoaming");
        row("edPIN", true);
        row("edSMSCenter");
    });
    R.Title(tsWe->windowTitle(), true);
    R.Title(QStringLiteral("Konfiguracja wejść"), false);
    PrintInputsTable(R);
    R.PrintLineTable();
    R.Title(GroupTitle(W(QStringLiteral("grWyjscia"))), false);
    PrintOutputsTable(R);
    R.PrintLineTable();
    R.PlinPrinter.NewLine();
    R.PlinPrinter.GotoColumn(2);
    R.Title(GroupTitle(W(QStringLiteral("gbSBTestAkt"))), false);
    R.Group(31, 30, [&] {
        if (!W(QStringLiteral("cmRodzPowGPRS"))->isHidden()) row("cmRodzPowGPRS");
        row("cmRodzPow");
        row("edSBKod8");
        row("edSBNumTest");
        if (!W(QStringLiteral("gbTestGPRS"))->isHidden())
            R.PrintIntervalRow(QStringLiteral("Testy GPRS - "), W(QStringLiteral("edHBGodzGPRS")),
                               W(QStringLiteral("edHBMinGPRS")));
        R.PrintIntervalRow(QStringLiteral("Testy SMS/CLIP - "), W(QStringLiteral("edHBGodz")),
                           W(QStringLiteral("edHBMin")));
        row("cmDlugoscCLIP");
        row("cbTestOnRing");
    });
    R.Title(GroupTitle(W(QStringLiteral("gbTechAlarms"))), false);
    PrintPowerReportsTable(R);
    R.PrintLineTable();
    R.PlinPrinter.NewLine();
    R.PlinPrinter.GotoColumn(2);
    R.Title(GroupTitle(W(QStringLiteral("gbZabezp"))), false);
    R.Group(45, 3, [&] {
        for (const char* n :
             {"cbBezZabezp", "edResetIlWyzw", "edCzestSMS", "edHBIlPow", "edMaxSMS"})
            row(n);
    });
}

void TFDevice::PrintInputsTable(TConfigReport& R) {
    const auto title = [this](const char* Name) {
        const QLabel* l = findChild<QLabel*>(QStringLiteral("laTitle") + QLatin1String(Name));
        return TConfigReport::AllButLastLine(l ? l->text() : QString());
    };
    R.SetupLineTable({{"Linia", 3, QStringLiteral("We"), L, 3},
                      {"Opis", 15, QStringLiteral("Opis"), L, 15},
                      {"Typ", 3, QStringLiteral("Typ"), L, 3},
                      {"CzasPob", 3, title("edWePob"), R_, 10},
                      {"IloscWyzw", 3, title("edWeWyz"), R_, 8},
                      {"Reakcja", 13, QStringLiteral("Reakcja"), C, 13},
                      {"Alarm", 1, QStringLiteral(""), C, 7},
                      {"KodA", 40, QStringLiteral("Kod alarmu"), L, 15},
                      {"NumeryA", 255, QStringLiteral("Telefony CLIP/SMS"), L, 30},
                      {"Powrot", 1, QStringLiteral("Powrót"), C, 7},
                      {"KodP", 40, QStringLiteral("Kod powrotu"), L, 15},
                      {"NumeryP", 255, QStringLiteral("Telefony CLIP/SMS"), L, 30}});
    for (int n = 1; n <= 8; ++n) {
        QStringList cells{QString::number(n)};
        for (const char* f : {"edWeOpis", "cmWeTyp", "edWePob", "edWeWyz", "cmWeRR", "cbAlarm",
                              "edSBLongWeA", "edSBNumA", "cbPowrot", "edSBLongWeP", "edSBNumP"})
            cells << TConfigReport::Value(W(Nm(f, n)));
        R.AddLine(cells);
    }
}

void TFDevice::PrintOutputsTable(TConfigReport& R) {
    R.SetupLineTable(
        {{"Wyjscie", 7, QStringLiteral("Wyjście"), C, 7},
         {"Rodzaj", 12, QStringLiteral("Rodzaj"), L, 12},
         {"CzasAkt", 3, QStringLiteral("Czas trwania poziomu aktywnego [s]"), R_, 21}});
    for (int n = 1; n <= 4; ++n) {
        const bool bistable = Combo(Nm("cmWyMonoBi", n))->currentIndex() == 1;
        R.AddLine({QString::number(n), TConfigReport::Value(W(Nm("cmWyMonoBi", n))),
                   bistable ? QString() : TConfigReport::Value(W(Nm("edWyCzas", n)))});
    }
}

void TFDevice::PrintPowerReportsTable(TConfigReport& R) {
    const QLabel* numbers = findChild<QLabel*>(QStringLiteral("laSBNumV"));
    R.SetupLineTable({{"Opis", 25, QStringLiteral(""), L, 25},
                      {"Aktywny", 1, QStringLiteral(""), C, 7},
                      {"Kod", 40, QStringLiteral("Kod raportu"), L, 15},
                      {"Numery", 255, numbers ? numbers->text() : QString(), L, 30}});
    const struct {
        const char *Check, *Code, *Numbers;
    } rows[] = {{"cbAlarmV", "edSBKodLong4", "edSBNumVA"},
                {"cbPowrotV", "edSBKodLong5", "edSBNumVP"}};
    for (const auto& r : rows) {
        const auto* check = Check(QLatin1String(r.Check));
        R.AddLine({check->text(), TConfigReport::Value(check),
                   TConfigReport::Value(W(QLatin1String(r.Code))),
                   TConfigReport::Value(W(QLatin1String(r.Numbers)))});
    }
}
