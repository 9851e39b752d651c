// The page of the other settings: SMS limits, activity tests, SMS rights, partition times.
#include "QX417PageBuilder.h"
#include "QX417Pages.h"

namespace {

// clang-format off
constexpr TControlSpec SettingsControls[] = {
    {"Maks. liczba SMSów wysyłanych w ciągu 1 doby", 0, 0, TCtl::Section},
    {"edMaxSMSWe", 0, 0, TCtl::Spin, TItems::None, 1, 255, false, "Stany wejść"},
    {"edMaxSMSPozar", 0, 0, TCtl::Spin, TItems::None, 1, 255, false, "Pożar"},
    {"edMaxSMSWy", 0, 0, TCtl::Spin, TItems::None, 1, 255, false, "Stany wyjść"},
    {"edMaxSMSTest", 0, 0, TCtl::Spin, TItems::None, 1, 255, false, "Testy"},
    {"edMaxSMSTech", 0, 0, TCtl::Spin, TItems::None, 1, 255, false, "Inne"},
    {"edHBIlPow", 0, 0, TCtl::Spin, TItems::None, 1, 10, false, "Liczba prób komunikacji (CLIP/SMS)"},
    {"cbBezZabezp", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Bez zabezpieczeń"},
    {"Test aktywności", 0, 0, TCtl::Section},
    {"cmTestAction", 0, 0, TCtl::Combo, TItems::MonitoringKinds, 0, 0, false, "Rodzaj testu"},
    {"NotUsed1", 0, 0, TCtl::Combo, TItems::UserSms, 0, 0, true},
    {"edSBKod8", 0, 0, TCtl::Edit, TItems::None, 0, 0, false, "Kod testu"},
    {"bbTest", 0, 0, TCtl::Button},
    {"edSBNumTest", 0, 0, TCtl::ReadOnly, TItems::None, 0, 0, false, "Telefony CLIP/SMS"},
    {"edHBGodzGPRS", 0, 0, TCtl::Spin, TItems::None, 0, 999, false, "Testy GPRS: godz."},
    {"edHBMinGPRS", 0, 0, TCtl::Spin, TItems::None, 1, 59, false, "min."},
    {"edHBGodz", 0, 0, TCtl::Spin, TItems::None, 0, 999, false, "Testy SMS/CLIP: godz."},
    {"edHBMin", 0, 0, TCtl::Spin, TItems::None, 1, 59, false, "min."},
    {"edDlugoscCLIP", 0, 0, TCtl::Spin, TItems::None, 15, 127, false, "Długość CLIP"},
    {"cbTestOnRing", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Odpowiadaj testem na dzwonienie"},
    {"Uprawnienia SMS", 0, 0, TCtl::Section},
    {"cmOdsylanieSMS1", 0, 0, TCtl::Combo, TItems::None, 0, 0, false, "Odsyłanie SMSów ze stanem wejść"},
    {"bbOdsylanieSMS1", 0, 0, TCtl::Button},
    {"edSBNumOdsylanieSMS1", 0, 0, TCtl::ReadOnly},
    {"cmOdsylanieSMS2", 0, 0, TCtl::Combo, TItems::None, 0, 0, false, "Odsyłanie SMSów ze stanem wejść"},
    {"bbOdsylanieSMS2", 0, 0, TCtl::Button},
    {"edSBNumOdsylanieSMS2", 0, 0, TCtl::ReadOnly},
    {"cmUzbSMS1", 0, 0, TCtl::Combo, TItems::SmsArming, 0, 0, false, "Uzbrajanie/rozbrajanie strefy SMSem"},
    {"bbZdalny1", 0, 0, TCtl::Button},
    {"edSBNumZdalny1", 0, 0, TCtl::ReadOnly},
    {"cmUzbSMS2", 0, 0, TCtl::Combo, TItems::SmsArming, 0, 0, false, "Uzbrajanie/rozbrajanie strefy SMSem"},
    {"bbZdalny2", 0, 0, TCtl::Button},
    {"edSBNumZdalny2", 0, 0, TCtl::ReadOnly},
    {"cbRetransmSMS", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Retransmisja SMS"},
    {"bbRetransmSMS", 0, 0, TCtl::Button},
    {"edSBNumRetransmSMS", 0, 0, TCtl::ReadOnly},
    {"edSMSHdr", 0, 0, TCtl::Edit, TItems::None, 0, 0, false, "Prefiks SMS"},
    {"cbDodajNrDoSMS", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Dołącz nr telefonu nadawcy"},
    {"cbDodajNrLinii", 1, 2, TCtl::Check, TItems::None, 0, 0, false, "Dodaj nr linii"},
    {"cbDodajNrKodu", 1, 2, TCtl::Check, TItems::None, 0, 0, false, "Dodaj nr kodu"},
    {"cbDodajNrLinii1_bis", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Dodaj nr linii"},
    {"cbDodajNrKodu1_bis", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Dodaj nr kodu"},
    {"cbDodajNrLinii2_bis", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Dodaj nr linii"},
    {"cbDodajNrKodu2_bis", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Dodaj nr kodu"},
    {"cbNasluch", 0, 0, TCtl::Check, TItems::None, 0, 0, true, "Nasłuch audio"},
    {"bbNasluch", 0, 0, TCtl::Button, TItems::None, 0, 0, true},
    {"edSBNumNasluch", 0, 0, TCtl::ReadOnly, TItems::None, 0, 0, true},
    {"edCzulosc", 0, 0, TCtl::Spin, TItems::None, 0, 255, true, "Czułość mikrofonu"},
    {"Czasy stref", 0, 0, TCtl::Section},
    {"edWeOp", 1, 2, TCtl::Spin, TItems::None, 1, 255, false, "Czas na wejście [s]"},
    {"edCzasWyj", 1, 2, TCtl::Spin, TItems::None, 0, 999, false, "Czas na wyjście [s]"},
    {"edAutouzb", 1, 2, TCtl::Spin, TItems::None, 0, 255, false, "Czas autouzbrojenia [min]"},
    {"edCzasKon", 1, 2, TCtl::Spin, TItems::None, 1, 255, false, "Czas koniunkcji wejść [s]"},
    {"edOpoznAl", 1, 2, TCtl::Spin, TItems::None, 0, 65535, false, "Opóźnienie alarmu linii natychm. [s]"},
    {"cbResetPPoz", 1, 2, TCtl::Check, TItems::None, 0, 0, false, "Automatyczny reset czujek ppoż."},
    {"edLimitCzasuNar", 1, 2, TCtl::Mask, TItems::None, 0, 0, false, "Maks. czas naruszenia linii wejściowych [h:m:s]"},
    {"edZawieszUzb", 1, 2, TCtl::Spin, TItems::None, 0, 255, false, "Czas zawieszenia uzbrojenia nocnego [min]"},
    {"edCzestSMS", 1, 2, TCtl::Spin, TItems::None, 0, 9, false, "Czas blokowania wejść po wyzwoleniu [min]"},
    {"edResetIlWyzw", 1, 2, TCtl::Spin, TItems::None, 1, 24, false, "Reset ilości wyzwoleń wejść [h]"},
    {"Inne", 0, 0, TCtl::Section},
    {"edMaksCzasPol", 0, 0, TCtl::Spin, TItems::None, 1, 255, false, "Maksymalny czas połączenia [s]"},
    {"cbSN", 0, 0, TCtl::Check, TItems::None, 0, 0, true, "Raport rozszerzony"},
};
// clang-format on

} // namespace

void BuildSettingsPage(QWidget* Page) {
    BuildPage(Page, SettingsControls);
}
