// The page of the other GSM notifications: the 31 event rows and the mains-report delay.
#include "QX417PageBuilder.h"
#include "QX417Pages.h"

namespace {

constexpr int Ev = 31;

// clang-format off
constexpr TControlSpec ReactionsControls[] = {
    {"Zdarzenia", 0, 0, TCtl::Section},
    {"cmEvRRMon_", 1, Ev, TCtl::Combo, TItems::MonitoringKinds, 0, 0, false, "Powiadomienie GSM"},
    {"bbEvMon_", 1, Ev, TCtl::Button},
    {"edEvSBMon_", 1, Ev, TCtl::ReadOnly, TItems::None, 0, 0, false, "Telefony CLIP/SMS"},
    {"cmEvRRCln_", 1, Ev, TCtl::Combo, TItems::UserSms, 0, 0, false, "Powiadomienie GSM"},
    {"bbEvCln_", 1, Ev, TCtl::Button},
    {"cbDodajNrLinii_", 1, Ev, TCtl::Check, TItems::None, 0, 0, false, "Dodaj nr linii wejściowej"},
    {"cbDodajOpis_", 1, Ev, TCtl::Check, TItems::None, 0, 0, false, "Dodaj opis linii wejściowej"},
    {"edEvSBCLn_", 1, Ev - 1, TCtl::ReadOnly, TItems::None, 0, 0, false, "Telefony CLIP/SMS"},
    {"edEvSMS_", 1, Ev - 1, TCtl::Edit, TItems::None, 0, 0, false, "Kod"},
    {"edEvSBCln_31", 0, 0, TCtl::ReadOnly, TItems::None, 0, 0, false, "Telefony CLIP/SMS (31)"},
    {"cbDodajNrLinii_", 0, 0, TCtl::Check, TItems::None, 0, 0, true},
    {"cbDodajOpis_", 0, 0, TCtl::Check, TItems::None, 0, 0, true},
    {"Zdarzenia urządzenia", 0, 0, TCtl::Section},
    {"edOpoznRap", 0, 0, TCtl::Spin, TItems::None, 5, 255, false,
     "Opóźnienie raportu o braku zasilania 230V [min]"},
};
// clang-format on

} // namespace

void BuildReactionsPage(QWidget* Page) {
    BuildPage(Page, ReactionsControls);
}
