#pragma once
// Calculator edit: an edit holding a floating value, shown and typed with "." decimals
// ("," is taken as well).
#include <QLineEdit>

class TCalcEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TCalcEdit(QWidget* parent = nullptr);

    // 0 when the text is no number.
    double Value() const;
    void SetValue(double value);
};
