#pragma once

class QHBoxLayout;
class QTabWidget;
// Builds an editor page from a constant table of its controls: each entry is one control or a
// family of numbered controls. Families that follow each other with the same numbers share
// one grid (a row per member, a column per family); single controls stand one per row.
#include <QString>

#include <span>

class QWidget;

enum class TCtl : uint8_t {
    Check,
    Edit,     // plain edit; its length comes from the row of the control-to-memory table
    ReadOnly, // read-only edit (the numbers of a phone list)
    Spin,
    Combo,
    Radio,
    IP,
    Mask,
    Button,
    Panel,
    Text,    // static text
    Section, // starts a new group box captioned with Key
};

// The item sets of choice controls.
enum class TItems : uint8_t {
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

struct TControlSpec {
    const char* Key; // name, or the text the member number is appended to
    int First = 0;   // 0: one control named Key
    int Last = 0;
    TCtl Type = TCtl::Edit;
    TItems Items = TItems::None;
    int Min = 0;
    int Max = 0;
    bool Hidden = false;
    const char* Caption = nullptr; // UTF-8; the name when empty
};

// Creates the controls of Specs as descendants of Page, each named as its entry says.
void BuildPage(QWidget* Page, std::span<const TControlSpec> Specs);
// One sheet of notification rows: its name, tab caption (UTF-8), header label and row panel.
struct TNotificationSheet {
    const char* Name;
    const char* Caption;
    const char* Header;
    const char* Rows;
    std::span<const TControlSpec> Specs;
};
// A tab widget (its tab bar hidden) named TabsName with the monitoring and user sheets of a
// line grid; the page's switches choose the sheet shown.
QTabWidget* BuildNotificationSheets(QWidget* Panel, const char* TabsName,
                                    const TNotificationSheet (&Sheets)[2]);
// The "Monitoring" / "Użytkownik" switch buttons MonName and ClnName of a notification sheet
// pair, in a row.
QHBoxLayout* BuildSheetSwitches(QWidget* Panel, const char* MonName, const char* ClnName);
// Fills a choice control with an item set.
void FillChoice(QWidget* Control, TItems Items);
