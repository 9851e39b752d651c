#pragma once
// The QX417 part of the page builder: its item sets, edit lengths and notification sheets.
#include "foundation/PageBuilder.h"

class QHBoxLayout;
class QTabWidget;

// The item sets of choice controls.
namespace TItems {
enum TItemSet : uint8_t {
    None,
    LineTypes,       // "NO", "NC" by index
    Partition12,     // "1", "2" by index
    InputFunctions,  // by value
    OutputFunctions, // by value
    OutPartitions,   // "1", "2", "1+2" by value
    MonitoringKinds, // by value
    UserSms,         // by value
    TrackedLines,    // line j has the value j - 1
    APNProto,
    OutputBehaviour,
    DuressDigit,
    SmsArming,
    AccessCln,
    AccessSrv,
    PartitionCount,
    WorkMode,
    Bit, // "0", "1" by index, for rows the device keeps but no page shows
};
} // namespace TItems

// The QX417 item sets and edit lengths for the shared page builder.
const TPageKnowledge& QX417PageKnowledge();
// Creates the controls of Entries as descendants of Page, each named as its entry says.
inline void BuildPage(QWidget* Page, std::span<const TControlRow> Entries) {
    BuildPage(Page, Entries, QX417PageKnowledge());
}
// One sheet of notification rows: its name, tab caption (UTF-8), header label and row panel.
struct TNotificationSheet {
    const char* Name;
    const char* Caption;
    const char* Header;
    const char* Rows;
    std::span<const TControlRow> Entries;
};
// A tab widget (its tab bar hidden) named TabsName with the monitoring and user sheets of a
// line grid; the page's switches choose the sheet shown.
QTabWidget* BuildNotificationSheets(QWidget* Panel, const char* TabsName,
                                    const TNotificationSheet (&Sheets)[2]);
// The "Monitoring" / "Użytkownik" switch buttons MonName and ClnName of a notification sheet
// pair, in a row.
QHBoxLayout* BuildSheetSwitches(QWidget* Panel, const char* MonName, const char* ClnName);
// Fills a choice control with an item set.
void FillChoice(QWidget* Control, uint8_t Items);
