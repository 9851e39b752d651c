// The page of the other GSM notifications: the 31 event rows grouped by partition and device
// events, the message options and the mains-report delay.
#include "QX417PageBuilder.h"
#include "QX417Pages.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <vector>

namespace {

// Builds the widgets of the page from constant tables of events. BuildReactionsPage sends the two
// partition tables through BuildPartition, which makes one tab each, and the common table straight
// to BuildPanel. BuildPanel has RowControls expand every event into a run of control rows, joins
// the runs, and has BuildPage create them inside a panel named from the table. The event number
// reaches the control rows unchanged, so a number may stand in one table only. A parent needs its
// layout before BuildPanel is called on it.
struct TEventRow {
    int N;
    // The visible heading of the event's group; RowControls puts it in the Section row, so it is a
    // caption and not a control name.
    const char* Name;
};

// Rows does not own its elements. The arrays behind it live as long as the namespace-scope tables
// they initialise; a panel built from a braced list inside a function and returned would be left
// with a dangling list.
struct TEventPanel {
    const char* Name;
    std::initializer_list<TEventRow> Rows;
};

// The panels of one partition sheet, stacked from the top in this order.
const TEventPanel Partition1Panels[] = {
    {"paBlokLiniiWe1", {{29, "Blokada linii wejściowych"}}},
    {"paZdarzeniaUzb1", {{11, "Szybkie uzbrojenie"}, {17, "Uzbrojenie"}, {18, "Rozbrojenie"}}},
    {"paZdarzeniaCentralki1",
     {{5, "Napad z klawiatury / wejścia"},
      {7, "Rozbrojenie pod przymusem"},
      {9, "Pożar z klawiatury / wejścia"},
      {23, "Zbyt długie naruszenie wejścia"},
      {27, "Alarm 3 błędne hasła"}}},
    {"paWlamanie1", {{25, "Alarm / Włamanie z wejścia"}}},
};
// Mirrors partition 1 with its own event numbers. The step is not constant: 5 becomes 6 and 29
// becomes 30, but 17 and 18 become 19 and 20.
const TEventPanel Partition2Panels[] = {
    {"paBlokLiniiWe2", {{30, "Blokada linii wejściowych"}}},
    {"paZdarzeniaUzb2", {{12, "Szybkie uzbrojenie"}, {19, "Uzbrojenie"}, {20, "Rozbrojenie"}}},
    {"paZdarzeniaCentralki2",
     {{6, "Napad z klawiatury / wejścia"},
      {8, "Rozbrojenie pod przymusem"},
      {10, "Pożar z klawiatury / wejścia"},
      {24, "Zbyt długie naruszenie wejścia"},
      {28, "Alarm 3 błędne hasła"}}},
    {"paWlamanie2", {{26, "Alarm / Włamanie z wejścia"}}},
};
// Two of these names are tested again in BuildReactionsPage: paZasilanie receives extra controls
// and paRetransmisja is hidden. A rename has to be made in both places.
const TEventPanel CommonPanels[] = {
    {"paMagistrala",
     {{1, "Sabotaż klawiatury 1"},
      {2, "Sabotaż klawiatury 2"},
      {3, "Sabotaż klawiatury 3"},
      {4, "Uszkodzenie magistrali rozszerzeń"}}},
    {"paZasilanie",
     {{13, "Brak zasilania sieciowego ~230V"},
      {14, "Powrót zasilania sieciowego ~230V"},
      {15, "Nienaładowany akumulator (<11,5V)"},
      {16, "Akumulator naładowany (stan 13,8V)"}}},
    {"paZdarzeniaGPRS", {{21, "Brak GPRS"}, {22, "Powrót GPRS"}}},
    {"paRetransmisja", {{31, "Retransmisja SMS"}}},
};

// Events whose user SMS may carry the input line's number, and its description too.
bool HasLineNumber(int N) {
    // The numbers come in pairs, one for each partition. Event 25 passes through the 23 to 26
    // range, while 7, 8, 27 and 28 fail and have the flag set on both of their line boxes.
    return N == 5 || N == 6 || N == 9 || N == 10 || (N >= 23 && N <= 26) || N == 29 || N == 30;
}
// Events 29 and 30 can carry the line's number but not its description, so only their second box
// is flagged.
bool HasLineDescription(int N) {
    return HasLineNumber(N) && N != 29 && N != 30;
}

// clang-format off
// The arming and disarming options of each partition, with the mirrors by "Rozbrojenie".
constexpr TControlRow ArmingOptions1[] = {
    {"cbDodajNrLinii1", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Dodaj nr linii"},
    {"cbDodajNrKodu1", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Dodaj nr kodu użytkownika"},
    {"cbDodajNrLinii1_bis", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Dodaj nr linii"},
    {"cbDodajNrKodu1_bis", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Dodaj nr kodu użytkownika"},
};
constexpr TControlRow ArmingOptions2[] = {
    {"cbDodajNrLinii2", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Dodaj nr linii"},
    {"cbDodajNrKodu2", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Dodaj nr kodu użytkownika"},
    {"cbDodajNrLinii2_bis", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Dodaj nr linii"},
    {"cbDodajNrKodu2_bis", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Dodaj nr kodu użytkownika"},
};
// Goes into the paZasilanie panel as its Extra rows, which puts the delay below the four power
// events.
constexpr TControlRow CommonControls[] = {
    {"edOpoznRap", 0, 0, TCtl::Spin, TItems::None, 5, 255, false,
     "Opóźnienie raportu o braku zasilania 230V [min]"},
    // Rows the device keeps without a page showing them.
    {"cbDodajNrLinii_", 0, 0, TCtl::Check, TItems::None, 0, 0, true},
    {"cbDodajOpis_", 0, 0, TCtl::Check, TItems::None, 0, 0, true},
};
// clang-format on

// One group box per event: its monitoring and user columns and its message options.
std::vector<TControlRow> RowControls(const TEventRow& Row) {
    const int n = Row.N;
    // Event 31 differs twice: it loses its code row, and its read-only user field is spelled
    // edEvSBCln_ where the others have edEvSBCLn_. Control names are configuration keys, so the
    // spelling matters.
    const bool last = n == 31;
    // The order counts: the erase below removes index 2, the edEvSMS_ row. A row inserted above it
    // would make event 31 lose the wrong control.
    std::vector<TControlRow> s = {
        {Row.Name, 0, 0, TCtl::Section},
        {"cmEvRRMon_", n, n, TCtl::Combo, TItems::MonitoringKinds, 0, 0, false,
         "Powiadomienie GSM"},
        {"edEvSMS_", n, n, TCtl::Edit, TItems::None, 0, 0, last, "Kod"},
        {"bbEvMon_", n, n, TCtl::Button},
        {"edEvSBMon_", n, n, TCtl::ReadOnly, TItems::None, 0, 0, false, "Telefony CLIP/SMS"},
        {"cmEvRRCln_", n, n, TCtl::Combo, TItems::UserSms, 0, 0, false, "Powiadomienie GSM"},
        {"bbEvCln_", n, n, TCtl::Button},
        {last ? "edEvSBCln_" : "edEvSBCLn_", n, n, TCtl::ReadOnly, TItems::None, 0, 0, false,
         "Telefony CLIP/SMS"},
        {"cbDodajNrLinii_", n, n, TCtl::Check, TItems::None, 0, 0, !HasLineNumber(n),
         "Dodaj nr linii wejściowej"},
        {"cbDodajOpis_", n, n, TCtl::Check, TItems::None, 0, 0, !HasLineDescription(n),
         "Dodaj opis linii wejściowej"},
    };
    // Event 31 has no report code.
    if (last) s.erase(s.begin() + 2);
    return s;
}

// Gathers the rows of all the panel's events and passes them to BuildPage in one call. Parent must
// already have a layout, because the panel is added through Parent->layout().
QWidget* BuildPanel(QWidget* Parent, const TEventPanel& Panel,
                    std::span<const TControlRow> Extra = {}) {
    auto* panel = new QWidget(Parent);
    panel->setObjectName(QLatin1String(Panel.Name));
    std::vector<TControlRow> entries;
    for (const TEventRow& row : Panel.Rows) {
        const auto rowControls = RowControls(row);
        entries.insert(entries.end(), rowControls.begin(), rowControls.end());
    }
    // Added after the events, so the arming options stand under the last event of their panel.
    entries.insert(entries.end(), Extra.begin(), Extra.end());
    BuildPage(panel, entries);
    Parent->layout()->addWidget(panel);
    return panel;
}

QWidget* BuildPartition(QTabWidget* Sheets, int P, std::span<const TEventPanel> Panels,
                        std::span<const TControlRow> Options) {
    // Created without a parent; addTab below hands it to the tab widget, which then owns it.
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("tsPart%1").arg(P));
    new QVBoxLayout(sheet);
    auto* part = new QWidget(sheet);
    part->setObjectName(QStringLiteral("paPart%1").arg(P));
    new QVBoxLayout(part);
    sheet->layout()->addWidget(part);
    // The prefix test matches both paZdarzeniaUzb1 and paZdarzeniaUzb2, so one loop serves either
    // partition. The other panels get an empty span.
    for (const TEventPanel& panel : Panels)
        BuildPanel(part, panel,
                   QLatin1String(panel.Name).startsWith(QLatin1String("paZdarzeniaUzb"))
                       ? Options
                       : std::span<const TControlRow>());
    Sheets->addTab(sheet, QStringLiteral("Strefa %1").arg(P));
    return sheet;
}

} // namespace

// The two BuildPartition calls fix the tab order: partition 1 at index 0, partition 2 at index 1.
// The common events follow below the tabs and stay in view whichever tab is chosen.
void BuildReactionsPage(QWidget* Page) {
    auto* layout = new QVBoxLayout(Page);
    auto* sheets = new QTabWidget(Page);
    sheets->setObjectName(QStringLiteral("pgPartitionEvents"));
    BuildPartition(sheets, 1, Partition1Panels, ArmingOptions1);
    BuildPartition(sheets, 2, Partition2Panels, ArmingOptions2);
    layout->addWidget(sheets);
    auto* common = new QWidget(Page);
    common->setObjectName(QStringLiteral("paCommonEvents"));
    new QVBoxLayout(common);
    layout->addWidget(common);
    for (const TEventPanel& panel : CommonPanels) {
        QWidget* w = BuildPanel(common, panel,
                                QLatin1String(panel.Name) == QLatin1String("paZasilanie")
                                    ? std::span<const TControlRow>(CommonControls)
                                    : std::span<const TControlRow>());
        // The panel is built first and then hidden, so the controls of event 31 exist and can be
        // found by name. An explicitly hidden widget stays hidden when the page is shown.
        if (QLatin1String(panel.Name) == QLatin1String("paRetransmisja")) w->setVisible(false);
    }
}
