#pragma once
// The plain chooser among several protocol libraries.
#include "foundation/ListChooser.h"
#include "foundation/ObjectStrings.h"

#include <optional>

// OK is enabled only while a line is selected.
class TSelectProtocolForm : public TListChooserForm {
    Q_OBJECT
public:
    explicit TSelectProtocolForm(QWidget* Parent = nullptr);

    QListWidget* const liProtocols = List;
    QPushButton* const bbOK = OkButton;
    QPushButton* const BitBtn2 = CancelButton;

    void liProtocolsClick();
};

// Items: the texts shown with the values given back as their objects. No items: none; one
// item: its value without a window; else the user's choice (none on Cancel). Current, when
// given, preselects the first item carrying it.
std::optional<int64_t> SelectProtocol(const TObjectStrings& Items,
                                      std::optional<int64_t> Current = std::nullopt);
