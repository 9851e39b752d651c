// The output half of the input and output page: the four output lines and their two
// notification sheets.
#include "QX417PageBuilder.h"
#include "QX417Pages.h"

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <tuple>

namespace {

// The count of output lines, used by the three tables and by the caption loop in BuildOutputLines.
// The index links the parts of a line: output 2 has cmWyRo_2 in the grid, cmWyRRMonA_2 on the
// monitoring sheet and cmWyRRClnA_2 on the user sheet.
constexpr int Out = 4;

// clang-format off
constexpr TControlRow OutputLineControls[] = {
    {"Wyjścia", 0, 0, TCtl::Section},
    {"paWyjscie1_", 1, Out, TCtl::Panel, TItems::None, 0, 0, true},
    {"paWyjscie2_", 1, Out, TCtl::Panel, TItems::None, 0, 0, true},
    {"paWyDesc_", 1, Out, TCtl::Text, TItems::None, 0, 0, false, " "},
    {"edWyOpis_", 1, Out, TCtl::Edit, TItems::None, 0, 0, false, "Opis"},
    {"cmWyRo_", 1, Out, TCtl::Combo, TItems::OutputFunctions, 0, 0, false, "Rodzaj"},
    {"cmWyTyp_", 1, Out, TCtl::Combo, TItems::LineTypes, 0, 0, false, "Typ"},
    {"cbWyC_", 1, Out, TCtl::Check, TItems::None, 0, 0, false, "C"},
    {"cbWyS_", 1, Out, TCtl::Check, TItems::None, 0, 0, false, "S"},
    {"cmWyPart_", 1, Out, TCtl::Combo, TItems::OutPartitions, 0, 0, false, "Strefa"},
    {"cmWyLSledzona_", 1, Out, TCtl::Combo, TItems::TrackedLines, 0, 0, false, "Linia śledz."},
    {"cmWyZach_", 1, Out, TCtl::Combo, TItems::OutputBehaviour, 0, 0, false, "Zachowanie"},
    {"edWyczas_", 1, Out, TCtl::Spin, TItems::None, 1, 9999, false, "Czas działania [s]"},
    {"cbWyZatrzask_", 1, Out, TCtl::Check, TItems::None, 0, 0, false, "Z"},
    {"cbWyPuls_", 1, Out, TCtl::Check, TItems::None, 0, 0, false, "P"},
    {"spare", 1, Out, TCtl::Check, TItems::None, 0, 0, true},
    {"bbWyNum_", 1, Out, TCtl::Button},
    {"edWyNum_", 1, Out, TCtl::ReadOnly, TItems::None, 0, 0, false, "Telefony uprawnione"},
    // Rows the device keeps for the return notifications; no page shows them.
    {"cmWyMonDNLA_", 1, Out, TCtl::Combo, TItems::Bit, 0, 0, true},
    {"cmWyMonDPOA_", 1, Out, TCtl::Combo, TItems::Bit, 0, 0, true},
    {"cmWyRRMonP_", 1, Out, TCtl::Combo, TItems::MonitoringKinds, 0, 0, true},
    {"cmWyRRClnP_", 1, Out, TCtl::Combo, TItems::UserSms, 0, 0, true},
    {"cmWyMonDNLP_", 1, Out, TCtl::Combo, TItems::Bit, 0, 0, true},
    {"cmWyMonDPOP_", 1, Out, TCtl::Combo, TItems::Bit, 0, 0, true},
};

// A stands for the output switching on ("Załączenie wyj."), P for switching off ("Wyłączenie
// wyj."), each with a check box, code, button and phone list. The kind for P is not here but among
// the hidden rows of OutputLineControls. The per-line panels paWyjscieMon_ are part of this table,
// whereas the input page keeps its counterparts in the line grid.
constexpr TControlRow OutputMonitoringControls[] = {
    {"paWyjscieMon_", 1, Out, TCtl::Panel, TItems::None, 0, 0, true},
    {"cmWyRRMonA_", 1, Out, TCtl::Combo, TItems::MonitoringKinds, 0, 0, false, "Powiadomienie GSM"},
    {"cbWyA_", 1, Out, TCtl::Check, TItems::None, 0, 0, false, "Załączenie wyj."},
    {"edSBLongWyA_", 1, Out, TCtl::Edit, TItems::None, 0, 0, false, "Kod"},
    {"bbWyA_", 1, Out, TCtl::Button},
    {"edSBNWyA_", 1, Out, TCtl::ReadOnly, TItems::None, 0, 0, false, "Telefony CLIP/SMS"},
    {"cbWyP_", 1, Out, TCtl::Check, TItems::None, 0, 0, false, "Wyłączenie wyj."},
    {"edSBLongWyP_", 1, Out, TCtl::Edit, TItems::None, 0, 0, false, "Kod"},
    {"bbWyP_", 1, Out, TCtl::Button},
    {"edSBNWyP_", 1, Out, TCtl::ReadOnly, TItems::None, 0, 0, false, "Telefony CLIP/SMS"},
};

// Lacks the code edits of the monitoring sheet and takes its kinds from UserSms; the A and P
// pairing is the same.
constexpr TControlRow OutputUserControls[] = {
    {"paWyjscieCln_", 1, Out, TCtl::Panel, TItems::None, 0, 0, true},
    {"cmWyRRClnA_", 1, Out, TCtl::Combo, TItems::UserSms, 0, 0, false, "Powiadomienie GSM"},
    {"cbClnWyA_", 1, Out, TCtl::Check, TItems::None, 0, 0, false, "Załączenie"},
    {"bbClnWyA_", 1, Out, TCtl::Button},
    {"edSBClnNumWyA_", 1, Out, TCtl::ReadOnly, TItems::None, 0, 0, false, "Telefony CLIP/SMS"},
    {"cbClnWyP_", 1, Out, TCtl::Check, TItems::None, 0, 0, false, "Wyłączenie"},
    {"bbClnWyP_", 1, Out, TCtl::Button},
    {"edSBClnNumWyP_", 1, Out, TCtl::ReadOnly, TItems::None, 0, 0, false, "Telefony CLIP/SMS"},
};
// clang-format on

} // namespace

// Panel must come in without a layout, as this installs one. The order matches the input half:
// grid, switches, sheets.
void BuildOutputLines(QWidget* Panel) {
    auto* layout = new QVBoxLayout(Panel);
    auto* lines = new QWidget(Panel);
    lines->setObjectName(QStringLiteral("paWyjscia"));
    // Creates the paWyDesc_ labels that the caption loop below looks up, so it has to run first.
    BuildPage(lines, OutputLineControls);
    layout->addWidget(lines);
    // Replaces the blank captions from the table with the electrical rating of the output: n = 1
    // gets the OC text, 2 to 4 the PK text. A label that is not found is skipped.
    for (int n = 1; n <= Out; ++n)
        if (auto* caption = lines->findChild<QLabel*>(QStringLiteral("paWyDesc_%1").arg(n)))
            caption->setText(n == 1 ? QStringLiteral("OC 150 mA / 30 V DC")
                                    : QStringLiteral("PK 2 A / 30 V DC"));

    // The sheets and their switches go together with the input sheets.
    layout->addLayout(BuildSheetSwitches(Panel, "sbWyMon", "sbWyCln"));
    // The monitoring sheet comes first, in the same order as the buttons sbWyMon and sbWyCln. The
    // object names differ from those of the input sheets because both halves live on one page and
    // are looked up by name.
    layout->addWidget(BuildNotificationSheets(
        Panel, "pgWyPowiadomienia",
        {{"tsWyMon", "Monitoring", "laWyRRMonA", "paWyjsciaMon", OutputMonitoringControls},
         {"tsWyCln", "Użytkownik", "laWyRRClnA", "paWyjsciaCln", OutputUserControls}}));
}
