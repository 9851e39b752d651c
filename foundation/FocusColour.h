#pragma once
// A focused check box of an editor turns green; on leaving it takes its parent's colour again.
#include <QObject>

class QCheckBox;

class TFocusColour : public QObject {
public:
    explicit TFocusColour(QCheckBox* Box);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};
