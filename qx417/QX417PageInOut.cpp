// The input and output lines page: per line its function, type, options, descriptions and
// notification rows; the rows the device keeps for the return notifications are hidden.
#include "QX417PageBuilder.h"
#include "QX417Pages.h"

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <tuple>

namespace {

constexpr int In = 14;

// clang-format off
constexpr TControlRow InputLineControls[] = {
    {"Wejścia", 0, 0, TCtl::Section},
    {"paWejscie1_", 1, In, TCtl::Panel, TItems::None, 0, 0, true},
    {"paWejscie2_", 1, In, TCtl::Panel, TItems::None, 0, 0, true},
    {"paWejscieMon_", 1, In, TCtl::Panel, TItems::None, 0, 0, true},
    {"paWejscieCln_", 1, In, TCtl::Panel, TItems::None, 0, 0, true},
    {"edWeOpis_", 1, In, TCtl::Edit, TItems::None, 0, 0, false, "Opis"},
    {"cmWeRo_", 1, In, TCtl::Combo, TItems::InputFunctions, 0, 0, false, "Rodzaj"},
    {"cmWeTyp_", 1, In, TCtl::Combo, TItems::LineTypes, 0, 0, false, "Typ"},
    {"edWePob_", 1, In, TCtl::Spin, TItems::None, 1, 300, false, "Czas pobudz."},
    {"edWeWyz_", 1, In, TCtl::Spin, TItems::None, 0, 255, false, "Liczba wyzw."},
    {"cmWeGlownaPart_", 1, In, TCtl::Combo, TItems::Partition12, 0, 0, false, "Strefa"},
    {"cbWeDodPart_", 1, In, TCtl::Check, TItems::None, 0, 0, false, "Dod."},
    {"cbKon1We_", 1, In, TCtl::Check, TItems::None, 0, 0, false, "K1"},
    {"cbKon2We_", 1, In, TCtl::Check, TItems::None, 0, 0, false, "K2"},
    {"vWeN_", 1, In, TCtl::Check, TItems::None, 0, 0, false, "N"},
    {"vWeL_", 1, In, TCtl::Check, TItems::None, 0, 0, false, "L"},
    {"vLLCzas_", 1, In, TCtl::Spin, TItems::None, 0, 255, false, "Czas [s]"},
    {"vLLNaruszenie_", 1, In, TCtl::Spin, TItems::None, 1, 9999, false, "Narusz."},
    {"vWeZ_", 1, In, TCtl::Check, TItems::None, 0, 0, false, "Z"},
    {"vWeU_", 1, In, TCtl::Check, TItems::None, 0, 0, false, "U"},
    {"vWeG_", 1, In, TCtl::Check, TItems::None, 0, 0, false, "G"},
    {"vWeD_", 1, In, TCtl::Check, TItems::None, 0, 0, false, "D"},
    {"cbWeR_", 1, In, TCtl::Check, TItems::None, 0, 0, false, "R"},
    {"cbWeC_", 1, In, TCtl::Check, TItems::None, 0, 0, false, "C"},
    {"cbWeK_", 1, In, TCtl::Check, TItems::None, 0, 0, false, "K"},
    {"vSpare", 1, In, TCtl::Check, TItems::None, 0, 0, true},
};

// Names with A before the underscore belong to the triggering of a line ("Wyzwolenie"), those with
// P to its return ("Powrót"). Both have a check box, a code, a button and a read-only phone list,
// but the notification kind is shown for A alone. The rows ending in true are the hidden ones;
// they still get their item sets, so a hidden Bit combo can hold 0 or 1.
constexpr TControlRow InputMonitoringControls[] = {
    {"cmWeRRMonA_", 1, In, TCtl::Combo, TItems::MonitoringKinds, 0, 0, false, "Powiadomienie GSM"},
    {"cbWeA_", 1, In, TCtl::Check, TItems::None, 0, 0, false, "Wyzwolenie"},
    {"cbWeP_", 1, In, TCtl::Check, TItems::None, 0, 0, false, "Powrót"},
    {"edSBLongWeA_", 1, In, TCtl::Edit, TItems::None, 0, 0, false, "Kod"},
    {"edSBLongWeP_", 1, In, TCtl::Edit, TItems::None, 0, 0, false, "Kod"},
    {"bbWeA_", 1, In, TCtl::Button},
    {"edSBNumA_", 1, In, TCtl::ReadOnly, TItems::None, 0, 0, false, "Telefony CLIP/SMS"},
    {"bbWeP_", 1, In, TCtl::Button},
    {"edSBNumP_", 1, In, TCtl::ReadOnly, TItems::None, 0, 0, false, "Telefony CLIP/SMS"},
    {"cmWeMonDNLA_", 1, In, TCtl::Combo, TItems::Bit, 0, 0, true},
    {"cmWeMonDPOA_", 1, In, TCtl::Combo, TItems::Bit, 0, 0, true},
    {"cmWeRRMonP_", 1, In, TCtl::Combo, TItems::MonitoringKinds, 0, 0, true},
    {"cmWeMonDNLP_", 1, In, TCtl::Combo, TItems::Bit, 0, 0, true},
    {"cmWeMonDPOP_", 1, In, TCtl::Combo, TItems::Bit, 0, 0, true},
};

// The same A and P pairs as on the monitoring sheet, without code edits and with the UserSms
// choices in place of MonitoringKinds. The kind for the return is again a hidden row.
constexpr TControlRow InputUserControls[] = {
    {"cmWeRRClnA_", 1, In, TCtl::Combo, TItems::UserSms, 0, 0, false, "Powiadomienie GSM"},
    {"cbClnWeA_", 1, In, TCtl::Check, TItems::None, 0, 0, false, "Wyzwolenie"},
    {"cbClnWeP_", 1, In, TCtl::Check, TItems::None, 0, 0, false, "Powrót"},
    {"bbClnWeA_", 1, In, TCtl::Button},
    {"edSBClnNumA_", 1, In, TCtl::ReadOnly, TItems::None, 0, 0, false, "Telefony CLIP/SMS"},
    {"bbClnWeP_", 1, In, TCtl::Button},
    {"edSBClnNumP_", 1, In, TCtl::ReadOnly, TItems::None, 0, 0, false, "Telefony CLIP/SMS"},
    {"cmWeRRClnP_", 1, In, TCtl::Combo, TItems::UserSms, 0, 0, true},
};

// clang-format on

} // namespace

// The input lines: a grid of the lines and the two notification sheets.
void BuildInputLines(QWidget* Panel) {
    // Installs a layout on Panel, so Panel must come in without one. The additions below stack
    // from top to bottom: grid, switches, sheets.
    auto* layout = new QVBoxLayout(Panel);
    auto* lines = new QWidget(Panel);
    lines->setObjectName(QStringLiteral("paWejscia"));
    BuildPage(lines, InputLineControls);
    layout->addWidget(lines);

    // addLayout takes over the parentless row of buttons. The monitoring button comes first,
    // matching the order of the sheets below.
    layout->addLayout(BuildSheetSwitches(Panel, "sbWeMon", "sbWeCln"));

    // Each entry gives the sheet name, tab caption, header label name, row panel name and rows.
    // The monitoring sheet gets tab index 0 and the user sheet 1.
    auto* sheets = BuildNotificationSheets(
        Panel, "pgWePowiadomienia",
        {{"tsWePowMon", "Monitoring", "laWeRRMonA", "paWejsciaMon", InputMonitoringControls},
         {"tsWePowCln", "Użytkownik", "laWeRRClnA", "paWejsciaCln", InputUserControls}});
    sheets->setTabPosition(QTabWidget::East);
    layout->addWidget(sheets);
}

// Each half gets a widget of its own because BuildInputLines and BuildOutputLines both install a
// layout on what they are given, and Page already has one. Inputs stand above outputs.
void BuildInOutPage(QWidget* Page) {
    auto* layout = new QVBoxLayout(Page);
    auto* inputs = new QWidget(Page);
    inputs->setObjectName(QStringLiteral("paInputs"));
    BuildInputLines(inputs);
    layout->addWidget(inputs);
    auto* outputs = new QWidget(Page);
    outputs->setObjectName(QStringLiteral("paOutputs"));
    BuildOutputLines(outputs);
    layout->addWidget(outputs);
}
