#pragma once
// The few behaviours in which the programs' copies of the shared units differ. A program sets
// them once at start-up; the defaults are those of the QX417 program.
struct TFoundationOptions {
    // AddValueStr sets the name's value (replace, append, or remove for an empty value)
    // instead of appending a line (QX658, QX273).
    bool AddValueSetsValue = false;
    // LoadControls puts edit values in as they stand, control characters included (QX658).
    bool EditValuesRaw = false;
    // SetAppCursor sets only the screen cursor (QX658, the hosts and the device libraries).
    bool CursorScreenOnly = false;
    // GetDefaultValue reads the field-defaults list instead of the factory values.
    bool DefaultValueFromFieldDefaults = false;
};

extern TFoundationOptions FoundationOptions;
