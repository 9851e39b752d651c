// The keypads and user codes page.
#include "QX417PageBuilder.h"
#include "QX417Pages.h"

namespace {

constexpr int Users = 20;
constexpr int Keypads = 3;

// clang-format off
constexpr TControlSpec KeyboardsControls[] = {
    {"Kody użytkowników", 0, 0, TCtl::Section},
    {"edKbKod_", 1, Users, TCtl::Edit, TItems::None, 0, 0, false, "Kod"},
    {"edKodOpis_", 1, Users, TCtl::Edit, TItems::None, 0, 0, false, "Opis"},
    {"cmKbPart_", 1, Users, TCtl::Combo, TItems::Partition12, 0, 0, false, "Strefa"},
    {"cbKbU_", 1, Users, TCtl::Check, TItems::None, 0, 0, false, "U"},
    {"cbKbR_", 1, Users, TCtl::Check, TItems::None, 0, 0, false, "R"},
    {"cbKbB_", 1, Users, TCtl::Check, TItems::None, 0, 0, false, "B"},
    {"cbKbZ_", 1, Users, TCtl::Check, TItems::None, 0, 0, false, "Z"},
    {"cbKbW_", 1, Users, TCtl::Check, TItems::None, 0, 0, true, "W"},
    {"cbKbP_", 1, Users, TCtl::Check, TItems::None, 0, 0, true, "P"},
    {"Klawiatury", 0, 0, TCtl::Section},
    {"cbPart1Kb_", 1, Keypads, TCtl::Check, TItems::None, 0, 0, false, "S1"},
    {"cbPart2Kb_", 1, Keypads, TCtl::Check, TItems::None, 0, 0, false, "S2"},
    {"cbStanUzbP1Kb_", 1, Keypads, TCtl::Check, TItems::None, 0, 0, false, "Pokaż stan uzbrojenia 1"},
    {"cbStanUzbP2Kb_", 1, Keypads, TCtl::Check, TItems::None, 0, 0, false, "Pokaż stan uzbrojenia 2"},
    {"cbP1SabKb_", 1, Keypads, TCtl::Check, TItems::None, 0, 0, false, "Głośny sabotaż klawiatury 1"},
    {"cbP2SabKb_", 1, Keypads, TCtl::Check, TItems::None, 0, 0, false, "Głośny sabotaż klawiatury 2"},
    {"cbWe13Act", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "wejście nr 13"},
    {"cbWe14Act", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "wejście nr 14"},
    {"Funkcje klawiatury w strefach", 0, 0, TCtl::Section},
    {"cbKodAktPozar", 1, 2, TCtl::Check, TItems::None, 0, 0, false, "Alarm pożarowy (klawisze '7+'9')"},
    {"cbKodAktResetPP", 1, 2, TCtl::Check, TItems::None, 0, 0, false, "Reset czujek ppoż."},
    {"cbKodAktSzybUzb", 1, 2, TCtl::Check, TItems::None, 0, 0, false, "Szybkie uzbrojenie (klawisz '0')"},
    {"cbKodAktNapad", 1, 2, TCtl::Check, TItems::None, 0, 0, false, "Napad (klawisze '*'+'#')"},
    {"cbKodAktPrzymus", 1, 2, TCtl::Check, TItems::None, 0, 0, false, "Przymus"},
    {"cmKodPrzymusu", 1, 2, TCtl::Combo, TItems::DuressDigit, 0, 0, false, " "},
    {"cb3BledneKody", 1, 2, TCtl::Check, TItems::None, 0, 0, false, "Alarm po 3 błędnych kodach"},
    {"edCzasBlok", 1, 2, TCtl::Spin, TItems::None, 0, 255, false, "Czas blokady"},
    {"cbCAKb_", 1, 2, TCtl::Check, TItems::None, 0, 0, false, "Cichy alarm napadu z klawiatury"},
    {"edCzasPotw", 1, 2, TCtl::Spin, TItems::None, 10, 255, true, "Czas potwierdzenia [s]"},
};
// clang-format on

} // namespace

void BuildKeyboardsPage(QWidget* Page) {
    BuildPage(Page, KeyboardsControls);
}
