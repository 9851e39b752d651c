// The arming schedule page: per day of the week the disarming and arming times of both
// partitions.
#include "QX417Pages.h"
#include "QX417PanelBuilder.h"

namespace {

// Repeats a row for indices 1 to 7, giving cbRozbPart1_1 to cbRozbPart1_7; the index joins a day's
// check boxes with its hour and minute fields.
constexpr int Days = 7;

// clang-format off
constexpr TControlRow Partition1[] = {
    {"Strefa 1", 0, 0, TCtl::Section},
    {"cbRozbPart1_", 1, Days, TCtl::Check, TItems::None, 0, 0, false, "Rozbrojenie"},
    {"edRozbPart1H_", 1, Days, TCtl::Spin, TItems::None, 0, 23, false, "godz."},
    {"edRozbPart1M_", 1, Days, TCtl::Spin, TItems::None, 0, 59, false, "min."},
    {"cbUzbPart1_", 1, Days, TCtl::Check, TItems::None, 0, 0, false, "Uzbrojenie"},
    {"edUzbPart1H_", 1, Days, TCtl::Spin, TItems::None, 0, 23, false, "godz."},
    {"edUzbPart1M_", 1, Days, TCtl::Spin, TItems::None, 0, 59, false, "min."},
};
// Mirrors Partition1 row for row, with Part2 in the names. Keep the order and the limits, hours 0
// to 23 and minutes 0 to 59, equal in both.
constexpr TControlRow Partition2[] = {
    {"Strefa 2", 0, 0, TCtl::Section},
    {"cbRozbPart2_", 1, Days, TCtl::Check, TItems::None, 0, 0, false, "Rozbrojenie"},
    {"edRozbPart2H_", 1, Days, TCtl::Spin, TItems::None, 0, 23, false, "godz."},
    {"edRozbPart2M_", 1, Days, TCtl::Spin, TItems::None, 0, 59, false, "min."},
    {"cbUzbPart2_", 1, Days, TCtl::Check, TItems::None, 0, 0, false, "Uzbrojenie"},
    {"edUzbPart2H_", 1, Days, TCtl::Spin, TItems::None, 0, 23, false, "godz."},
    {"edUzbPart2M_", 1, Days, TCtl::Spin, TItems::None, 0, 59, false, "min."},
};
// clang-format on

} // namespace

// Gives each partition a named panel, so its whole schedule can be addressed as one widget.
void BuildHarmonogramPage(QWidget* Page) {
    BuildPanels(Page, {{"paHarmonogramPart1", Partition1}, {"paHarmonogramPart2", Partition2}});
}
