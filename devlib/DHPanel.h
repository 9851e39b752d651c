#pragma once
// The panel on each editor page. A page left by the user gives its window handles back through
// DestroyHandle; Qt widgets hold no such handles, so it does nothing here.
#include <QFrame>

class TDHPanel : public QFrame {
    Q_OBJECT
public:
    explicit TDHPanel(QWidget* Parent = nullptr) : QFrame(Parent) {}
    void DestroyHandle() {}
};
