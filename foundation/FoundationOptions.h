#pragma once
// The few behaviours in which the programs' copies of the shared units differ. A program sets
// them once at start-up; the defaults are those of the QX417 program.
#include <QString>

struct TFoundationOptions {
    // The value of "Application" that marks the program's configuration files (Tolvern3:
    // "TolvernIII").
    QString ConfigMarker = QStringLiteral("Tolvern2009");

    // AddValueStr sets the name's value (replaces its line or appends one, an empty value
    // too) instead of appending a line (QX658, QX273).
    bool AddValueSetsValue = false;
    // LoadControls puts edit values in as they stand, control characters included (QX658).
    bool EditValuesRaw = false;
    // SetAppCursor sets only the screen cursor (QX658, the hosts and the device libraries).
    bool CursorScreenOnly = false;
    // GetDefaultValue reads the field-defaults list instead of the factory values.
    bool DefaultValueFromFieldDefaults = false;
    // Hex texts hold 32-bit values: PutHexText writes a negative value as its 32 bits and
    // GetHexText adds a signed 32-bit number (the device libraries).
    bool HexTextSigned = false;
    // PutDecimalText stores the first Len characters of a longer text, not the last ones
    // (the device libraries).
    bool DecimalTextKeepsFirst = false;
    // GetControlPrintText mode 1 of a combo box gives the combo's text, not the item at its
    // index (the device libraries).
    bool ComboPrintsText = false;
    // PrintTableTitles starts a new page when the current line plus this reaches
    // LinesPerPage (the device libraries: 1).
    int TableTitlesLinesAhead = 3;

    // The device libraries' build of the engine (set when a library starts):
    // list integers are 32-bit: GetValueInt converts with a 32-bit conversion (a decimal beyond
    // it raises EConvertError, "$" hex fills the 32 bits) and AddValueInt writes a signed 32-bit
    // decimal, so an IP address of 128.x.x.x and above is written negative;
    bool Int32ListValues = false;
    // static texts and calculator edits are no data controls;
    bool NoTextOrCalcControls = false;
    // a radio group with tfItemObject stores the item's object (false: always the item index,
    // as in the interface-4 libraries).
    bool RadioGroupItemObjects = true;
};

extern TFoundationOptions FoundationOptions;
