#pragma once
// Unit selProt: the chooser among the protocol libraries that suit a device; the caller
// fills the lines, preselects one and reads the chosen index after OK.
#include "foundation/ListChooser.h"

namespace Hosts {

class TSelectProtForm : public TListChooserForm {
    Q_OBJECT
public:
    explicit TSelectProtForm(QWidget* Parent = nullptr);

    QListWidget* const liProtocols = List;
    QPushButton* const bbOK = OkButton;
    QPushButton* const BitBtn2 = CancelButton;
};

} // namespace Hosts
