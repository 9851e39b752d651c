#pragma once
// The plain chooser among several protocol libraries.
#include <QDialog>
#include <QList>
#include <QString>

#include <optional>

class QListWidget;
class QPushButton;

// One line of the chooser: the text shown and the value given back.
struct TSelectItem {
    QString Text;
    int32_t Value;
};

class TSelectProtocolForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelectProtocolForm(QWidget* Parent = nullptr);

    QListWidget* liProtocols;
    QPushButton* bbOK;
    QPushButton* BitBtn2;

    void liProtocolsClick();
};

// No items: none; one item: its value without a window; else the user's choice (none on
// Cancel). Current, when given, preselects the first item carrying it.
std::optional<int32_t> SelectProtocol(const QList<TSelectItem>& Items,
                                      std::optional<int32_t> Current = std::nullopt);
