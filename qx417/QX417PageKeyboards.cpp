// The keypads and user codes page; the partition-2 columns and functions stand in panels of
// their own, shown only with two partitions.
#include "QX417Pages.h"
#include "QX417PanelBuilder.h"

namespace {

// The user code rows run from edKbKod_1 to edKbKod_20; the index joins a code with its
// description, partition and option boxes. The "W" and "P" boxes among them are created hidden,
// like the confirmation times that go with them.
constexpr int Users = 20;
// Shared by the four keypad tables, so keypad 2 has cbPart1Kb_2 for partition 1 and cbPart2Kb_2
// for partition 2. Changing the count here keeps both sides in step.
constexpr int Keypads = 3;

// clang-format off
constexpr TControlRow CodeControls[] = {
    {"Kody", 0, 0, TCtl::Section},
    {"edKbKod_", 1, Users, TCtl::Edit, TItems::None, 0, 0, false, "Kod"},
    {"edKodOpis_", 1, Users, TCtl::Edit, TItems::None, 0, 0, false, "Opis"},
    {"cmKbPart_", 1, Users, TCtl::Combo, TItems::Partition12, 0, 0, false, "Strefa"},
    {"cbKbU_", 1, Users, TCtl::Check, TItems::None, 0, 0, false, "U"},
    {"cbKbR_", 1, Users, TCtl::Check, TItems::None, 0, 0, false, "R"},
    {"cbKbB_", 1, Users, TCtl::Check, TItems::None, 0, 0, false, "B"},
    {"cbKbZ_", 1, Users, TCtl::Check, TItems::None, 0, 0, false, "Z"},
    {"cbKbW_", 1, Users, TCtl::Check, TItems::None, 0, 0, true, "W"},
    {"cbKbP_", 1, Users, TCtl::Check, TItems::None, 0, 0, true, "P"},
};
// Mixes rows repeated per keypad with two single ones: cbWe13Act and cbWe14Act have the range 0, 0
// and keep their names without an index.
constexpr TControlRow KeypadControls1[] = {
    {"Klawiatury", 0, 0, TCtl::Section},
    {"cbPart1Kb_", 1, Keypads, TCtl::Check, TItems::None, 0, 0, false, "Aktywne S1"},
    {"cbStanUzbP1Kb_", 1, Keypads, TCtl::Check, TItems::None, 0, 0, false, "Pokaż stan uzbrojenia S1"},
    {"cbP1SabKb_", 1, Keypads, TCtl::Check, TItems::None, 0, 0, false, "Głośny sabotaż klawiatury S1"},
    {"cbWe13Act", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "wejście nr 13"},
    {"cbWe14Act", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "wejście nr 14"},
};
// A table with a single row, because the panel built from it has to be shown or hidden without
// touching the partition 1 boxes beside it.
constexpr TControlRow KeypadPartition2[] = {
    {"cbPart2Kb_", 1, Keypads, TCtl::Check, TItems::None, 0, 0, false, "Aktywne S2"},
};
// Apart from KeypadPartition2 so that this column sits in its own panel, paStanUzbPart2.
constexpr TControlRow KeypadState2[] = {
    {"cbStanUzbP2Kb_", 1, Keypads, TCtl::Check, TItems::None, 0, 0, false, "Pokaż stan uzbrojenia S2"},
};
// The tamper column of partition 2, held in paP2SabKb in the same way.
constexpr TControlRow KeypadTamper2[] = {
    {"cbP2SabKb_", 1, Keypads, TCtl::Check, TItems::None, 0, 0, false, "Głośny sabotaż klawiatury S2"},
};
// These names are written out in full: the final 1 is the partition, not a generated index, even
// in cbCAKb_1. The last row, txtSzybUzbWrn, is hidden at first and has no counterpart for
// partition 2.
constexpr TControlRow Functions1[] = {
    {"Alarmy/Opcje klawiatur: Strefa 1", 0, 0, TCtl::Section},
    {"cbKodAktPozar1", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Alarm pożarowy (klawisze '7+'9')"},
    {"cbKodAktResetPP1", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Reset czujek ppoż. (klawisze '4'+'6')"},
    {"cbKodAktSzybUzb1", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Szybkie uzbrojenie (klawisz '0') *)"},
    {"cbKodAktNapad1", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Napad (klawisze '*'+'#')"},
    {"cbCAKb_1", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Cichy alarm napadu z klawiatury"},
    {"cbKodAktPrzymus1", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Przymus"},
    {"cmKodPrzymusu1", 0, 0, TCtl::Combo, TItems::DuressDigit, 0, 0, false, "Przymus"},
    {"cb3BledneKody1", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Alarm po 3 błędnych kodach"},
    {"edCzasBlok1", 0, 0, TCtl::Spin, TItems::None, 0, 255, false, "Czas blokady"},
    {"txtSzybUzbWrn", 0, 0, TCtl::Text, TItems::None, 0, 0, true},
};
// Follows Functions1 row by row with 2 as the final digit. An option added to one table needs its
// twin in the other, with the same item set and limits, or the partitions will offer different
// settings.
constexpr TControlRow Functions2[] = {
    {"Alarmy/Opcje klawiatur: Strefa 2", 0, 0, TCtl::Section},
    {"cbKodAktPozar2", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Alarm pożarowy (klawisze '7+'9')"},
    {"cbKodAktResetPP2", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Reset czujek ppoż. (klawisze '4'+'6')"},
    {"cbKodAktSzybUzb2", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Szybkie uzbrojenie (klawisz '0') *)"},
    {"cbKodAktNapad2", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Napad (klawisze '*'+'#')"},
    {"cbCAKb_2", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Cichy alarm napadu z klawiatury"},
    {"cbKodAktPrzymus2", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Przymus"},
    {"cmKodPrzymusu2", 0, 0, TCtl::Combo, TItems::DuressDigit, 0, 0, false, "Przymus"},
    {"cb3BledneKody2", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Alarm po 3 błędnych kodach"},
    {"edCzasBlok2", 0, 0, TCtl::Spin, TItems::None, 0, 255, false, "Czas blokady"},
};
// The arming input of each partition (the input lines' rule names it).
constexpr TControlRow ArmingInputs[] = {
    {"Użyte wejścia Uzbr./Rozbr.", 0, 0, TCtl::Section},
    {"txUzyteWejscie1", 0, 0, TCtl::Text, TItems::None, 0, 0, false, "Strefa 1"},
    {"txUzyteWejscie2", 0, 0, TCtl::Text, TItems::None, 0, 0, false, "Strefa 2"},
};
// The confirmation times of "W" and "P"; the page never shows them.
constexpr TControlRow Confirmation[] = {
    {"Czas potwierdzenia [s]", 0, 0, TCtl::Section},
    {"edCzasPotw1", 0, 0, TCtl::Spin, TItems::None, 10, 255, false, "Strefa 1"},
    {"edCzasPotw2", 0, 0, TCtl::Spin, TItems::None, 10, 255, false, "Strefa 2"},
};
// clang-format on

} // namespace

// Each entry gives a panel name, its rows and, for three of them, the name of a parent. The
// partition 2 columns name gbKlawiatury and therefore stand after the entry that introduces it;
// keep that order. Sections with nullptr get no panel name of their own, while paKbCfgPart2 and
// paCzasPotw are named so that they can be switched as a whole.
void BuildKeyboardsPage(QWidget* Page) {
    BuildPanels(Page, {{nullptr, CodeControls},
                       {"gbKlawiatury", KeypadControls1},
                       {"paKbPart2", KeypadPartition2, "gbKlawiatury"},
                       {"paStanUzbPart2", KeypadState2, "gbKlawiatury"},
                       {"paP2SabKb", KeypadTamper2, "gbKlawiatury"},
                       {nullptr, Functions1},
                       {"paKbCfgPart2", Functions2},
                       {nullptr, ArmingInputs},
                       {"paCzasPotw", Confirmation}});
}
