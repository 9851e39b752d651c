// The page of the other settings: limits, activity test, rights and partition times. The
// controls the rules show by mode or partition count stand in panels of their own.
#include "QX417Pages.h"
#include "QX417PanelBuilder.h"

namespace {

// The ringing time is stored in six bits.
constexpr int MaxClipSeconds = 63;

// clang-format off
constexpr TControlRow Limits[] = {
    {"Zabezpieczenia", 0, 0, TCtl::Section},
    {"edMaxSMSWe", 0, 0, TCtl::Spin, TItems::None, 1, 255, false, "Maks. liczba SMSów wysyłanych w ciągu 1 doby: stany wejść"},
    {"edMaxSMSWy", 0, 0, TCtl::Spin, TItems::None, 1, 255, false, "stany wyjść"},
    {"edMaxSMSTest", 0, 0, TCtl::Spin, TItems::None, 1, 255, false, "testy"},
    {"edMaxSMSTech", 0, 0, TCtl::Spin, TItems::None, 1, 255, false, "inne"},
    {"edHBIlPow", 0, 0, TCtl::Spin, TItems::None, 1, 10, false, "Liczba prób komunikacji (CLIP/SMS)"},
    {"edCzestSMS1", 0, 0, TCtl::Spin, TItems::None, 0, 9, false, "Czas blokowania wejść po wyzwoleniu [min]"},
    {"edResetIlWyzw1", 0, 0, TCtl::Spin, TItems::None, 1, 24, false, "Reset ilości wyzwoleń wejść [h]"},
    {"cbBezZabezp", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Bez zabezpieczeń"},
};
// Has no Section row of its own; it follows Limits in the column and reads as one more daily
// limit. Standing in paMaxSMSPozar, it can be shown or hidden without touching the other limits.
constexpr TControlRow FireLimit[] = {
    {"edMaxSMSPozar", 0, 0, TCtl::Spin, TItems::None, 1, 255, false, "pożar"},
};
// Partition 2's copies of edCzestSMS1 and edResetIlWyzw1, with the same ranges; a range changed in
// one table should be changed in the other. The captions name the partition because no Section row
// does so here.
constexpr TControlRow Limits2[] = {
    {"edCzestSMS2", 0, 0, TCtl::Spin, TItems::None, 0, 9, false, "Strefa 2: czas blokowania wejść po wyzwoleniu [min]"},
    {"edResetIlWyzw2", 0, 0, TCtl::Spin, TItems::None, 1, 24, false, "Strefa 2: reset ilości wyzwoleń wejść [h]"},
};
// In a Section row the first column is the heading; in the other rows it is the control's name.
// The CLIP length runs from 15 to MaxClipSeconds, the largest six-bit value (2^6 - 1 = 63), so a
// higher limit would not fit the stored field. The two interval edits span 0 h 1 min to 999 h 59
// min, since the minutes start at 1.
constexpr TControlRow Test[] = {
    {"Test aktywności", 0, 0, TCtl::Section},
    {"cmTestAction", 0, 0, TCtl::Combo, TItems::MonitoringKinds, 0, 0, false, "Rodzaj testu"},
    {"NotUsed1", 0, 0, TCtl::Combo, TItems::UserSms, 0, 0, true},
    {"edSBKod8", 0, 0, TCtl::Edit, TItems::None, 0, 0, false, "Kod testu"},
    {"bbTest", 0, 0, TCtl::Button},
    {"edSBNumTest", 0, 0, TCtl::ReadOnly, TItems::None, 0, 0, false, "Telefony CLIP/SMS"},
    {"edHBGodz", 0, 0, TCtl::Spin, TItems::None, 0, 999, false, "Testy SMS/CLIP: powtarzaj co [godz.]"},
    {"edHBMin", 0, 0, TCtl::Spin, TItems::None, 1, 59, false, "[min.]"},
    {"edDlugoscCLIP", 0, 0, TCtl::Spin, TItems::None, 15, MaxClipSeconds, false, "Długość CLIP"},
    {"cbTestOnRing", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Odpowiadaj testem na dzwonienie"},
    {"bvTest", 0, 0, TCtl::Text, TItems::None, 0, 0, true},
    {"bvTestOnRing", 0, 0, TCtl::Text, TItems::None, 0, 0, true},
};
// Has the same ranges as edHBGodz and edHBMin, but in a panel of its own, gbTestGPRS, so that the
// GPRS interval can be shown apart from the SMS and CLIP one.
constexpr TControlRow GprsTest[] = {
    {"edHBGodzGPRS", 0, 0, TCtl::Spin, TItems::None, 0, 999, false, "Testy GPRS: powtarzaj co [godz.]"},
    {"edHBMinGPRS", 0, 0, TCtl::Spin, TItems::None, 1, 59, false, "[min.]"},
};
// The combo names no item list, unlike cmUzbSMS1 with its SmsArming, so its choices do not come
// from this table.
constexpr TControlRow Rights1[] = {
    {"Dodatkowe uprawnienia: Strefa 1", 0, 0, TCtl::Section},
    {"cmOdsylanieSMS1", 0, 0, TCtl::Combo, TItems::None, 0, 0, false, "Odsyłanie SMSów ze stanem wejść"},
    {"bbOdsylanieSMS1", 0, 0, TCtl::Button},
    {"edSBNumOdsylanieSMS1", 0, 0, TCtl::ReadOnly, TItems::None, 0, 0, false, "Telefony uprawnione"},
};
// Kept apart from Rights1 because it goes into the named panel paUzbSMS1, while Rights1 goes in
// without a name.
constexpr TControlRow Arming1[] = {
    {"cmUzbSMS1", 0, 0, TCtl::Combo, TItems::SmsArming, 0, 0, false, "Uzbrajanie/rozbrajanie strefy SMSem"},
    {"bbZdalny1", 0, 0, TCtl::Button},
    {"edSBNumZdalny1", 0, 0, TCtl::ReadOnly, TItems::None, 0, 0, false, "Telefony uprawnione"},
};
// Fills gbUzbSMS2, which is among the panels that TFDevice::ApplyPartitionCount hides when a
// single partition is set.
constexpr TControlRow Rights2[] = {
    {"Dodatkowe uprawnienia: Strefa 2", 0, 0, TCtl::Section},
    {"cmOdsylanieSMS2", 0, 0, TCtl::Combo, TItems::None, 0, 0, false, "Odsyłanie SMSów ze stanem wejść"},
    {"bbOdsylanieSMS2", 0, 0, TCtl::Button},
    {"edSBNumOdsylanieSMS2", 0, 0, TCtl::ReadOnly, TItems::None, 0, 0, false, "Telefony uprawnione"},
};
// BuildSettingsPage places this panel inside gbUzbSMS2, so hiding that group hides these controls
// with it, whatever the state of paUzbSMS2 itself.
constexpr TControlRow Arming2[] = {
    {"cmUzbSMS2", 0, 0, TCtl::Combo, TItems::SmsArming, 0, 0, false, "Uzbrajanie/rozbrajanie strefy SMSem"},
    {"bbZdalny2", 0, 0, TCtl::Button},
    {"edSBNumZdalny2", 0, 0, TCtl::ReadOnly, TItems::None, 0, 0, false, "Telefony uprawnione"},
};
// The listening rows, the microphone sensitivity and cbSN carry the true flag, which the reactions
// page uses for rows the device keeps without showing them. They are named like the visible ones,
// so removing a row would also remove its configuration key from the page.
constexpr TControlRow General[] = {
    {"Ogólne", 0, 0, TCtl::Section},
    {"cbRetransmSMS", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Retransmisja SMS"},
    {"bbRetransmSMS", 0, 0, TCtl::Button},
    {"edSBNumRetransmSMS", 0, 0, TCtl::ReadOnly, TItems::None, 0, 0, false, "Telefony uprawnione"},
    {"edSMSHdr", 0, 0, TCtl::Edit, TItems::None, 0, 0, false, "Prefiks SMS"},
    {"cbDodajNrDoSMS", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Dołącz nr telefonu nadawcy"},
    {"cbNasluch", 0, 0, TCtl::Check, TItems::None, 0, 0, true, "Nasłuch audio"},
    {"bbNasluch", 0, 0, TCtl::Button, TItems::None, 0, 0, true},
    {"edSBNumNasluch", 0, 0, TCtl::ReadOnly, TItems::None, 0, 0, true},
    {"edCzulosc", 0, 0, TCtl::Spin, TItems::None, 0, 255, true, "Czułość mikrofonu"},
    {"edMaksCzasPol", 0, 0, TCtl::Spin, TItems::None, 1, 255, false, "Maksymaly czas połączenia [s]"},
    {"cbSN", 0, 0, TCtl::Check, TItems::None, 0, 0, true, "Raport rozszerzony"},
};
// The ranges differ widely: the exit time ends at 999 s, or 16 min 39 s, while the alarm delay
// goes up to 65535 s, a little over 18 hours. The Mask row takes hours, minutes and seconds as
// text, so its range columns stay zero.
constexpr TControlRow Times1[] = {
    {"Strefa 1", 0, 0, TCtl::Section},
    {"edWeOp1", 0, 0, TCtl::Spin, TItems::None, 1, 255, false, "Czas na wejście [s]"},
    {"edCzasWyj1", 0, 0, TCtl::Spin, TItems::None, 0, 999, false, "Czas na wyjście [s]"},
    {"edAutouzb1", 0, 0, TCtl::Spin, TItems::None, 0, 255, false, "Czas autouzbrojenia [min]"},
    {"edCzasKon1", 0, 0, TCtl::Spin, TItems::None, 1, 255, false, "Czas koniunkcji wejść [s]"},
    {"edOpoznAl1", 0, 0, TCtl::Spin, TItems::None, 0, 65535, false, "Opóźnienie alarmu linii natychm. [s]"},
    {"cbResetPPoz1", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Automatyczny reset czujek ppoż."},
    {"edLimitCzasuNar1", 0, 0, TCtl::Mask, TItems::None, 0, 0, false, "Maks. czas naruszenia linii wejściowych [h:m:s]"},
    {"edZawieszUzb1", 0, 0, TCtl::Spin, TItems::None, 0, 255, false, "Czas zawieszenia uzbrojenia nocnego [min]"},
};
// Repeats Times1 field by field with the suffix 2. Its panel is shown only with two partitions,
// and only while paCzasyPart1 is not hidden.
constexpr TControlRow Times2[] = {
    {"Strefa 2", 0, 0, TCtl::Section},
    {"edWeOp2", 0, 0, TCtl::Spin, TItems::None, 1, 255, false, "Czas na wejście [s]"},
    {"edCzasWyj2", 0, 0, TCtl::Spin, TItems::None, 0, 999, false, "Czas na wyjście [s]"},
    {"edAutouzb2", 0, 0, TCtl::Spin, TItems::None, 0, 255, false, "Czas autouzbrojenia [min]"},
    {"edCzasKon2", 0, 0, TCtl::Spin, TItems::None, 1, 255, false, "Czas koniunkcji wejść [s]"},
    {"edOpoznAl2", 0, 0, TCtl::Spin, TItems::None, 0, 65535, false, "Opóźnienie alarmu linii natychm. [s]"},
    {"cbResetPPoz2", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Automatyczny reset czujek ppoż."},
    {"edLimitCzasuNar2", 0, 0, TCtl::Mask, TItems::None, 0, 0, false, "Maks. czas naruszenia linii wejściowych [h:m:s]"},
    {"edZawieszUzb2", 0, 0, TCtl::Spin, TItems::None, 0, 255, false, "Czas zawieszenia uzbrojenia nocnego [min]"},
};
// clang-format on

} // namespace

// The order of the entries is the order of the panels down the page. An entry with nullptr has no
// name, so the rules cannot show or hide it as a panel. The names given here are looked up as
// plain strings, among others by ApplyPartitionCount in QX417Params.cpp, and the compiler will not
// notice a rename on one side only.
void BuildSettingsPage(QWidget* Page) {
    // Calls the two-argument BuildPanels of QX417PanelBuilder.h, which adds this editor's page
    // knowledge and passes the list on. The third string, given for paUzbSMS2 alone, names the
    // panel it goes into.
    BuildPanels(Page, {{nullptr, Limits},
                       {"paMaxSMSPozar", FireLimit},
                       {"paZabezpPart2", Limits2},
                       {"gbSBTestAkt", Test},
                       {"gbTestGPRS", GprsTest},
                       {nullptr, Rights1},
                       {"paUzbSMS1", Arming1},
                       {"gbUzbSMS2", Rights2},
                       {"paUzbSMS2", Arming2, "gbUzbSMS2"},
                       {nullptr, General},
                       {"paCzasyPart1", Times1},
                       {"paCzasyPart2", Times2}});
}
