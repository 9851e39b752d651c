#pragma once
// The plain chooser among several protocol libraries.
#include "foundation/ObjectStrings.h"

#include <QDialog>

#include <optional>

class QListWidget;
class QPushButton;

class TSelectProtocolForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelectProtocolForm(QWidget* Parent = nullptr);

    QListWidget* liProtocols;
    QPushButton* bbOK;
    QPushButton* BitBtn2;

    void liProtocolsClick();
};

// Items: the texts shown with the values given back as their objects. No items: none; one
// item: its value without a window; else the user's choice (none on Cancel). Current, when
// given, preselects the first item carrying it.
std::optional<int64_t> SelectProtocol(const TObjectStrings& Items,
                                      std::optional<int64_t> Current = std::nullopt);
