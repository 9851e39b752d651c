#pragma once
// Unit tvSelect: the chooser of a device library, one line per entry of the device list.
#include "foundation/ListChooser.h"

namespace Hosts {

class TFSelectDevice : public TListChooserForm {
    Q_OBJECT
public:
    // FormCreate: the device names in list order, the first line selected.
    explicit TFSelectDevice(QWidget* Parent = nullptr);

    QListWidget* const liDevices = List;
    QPushButton* const bbOK = OkButton;
    QPushButton* const bbCancel = CancelButton;

    // Selects line Index, the first line when Index is past the list.
    void SetSelected(int Index);
    // The selected line, -1 when none.
    int GetSelected() const;
};

// Lets the user choose a device; Index goes in as the preselection and comes out as the
// choice. No device library: false. A single one: Tolvern2009 takes it without a window.
bool ChooseDevice(int& Index);

} // namespace Hosts
