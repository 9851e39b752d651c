#pragma once
// Spin edit with the class library's behaviour: any number may be typed, the value is cropped
// to MinValue..MaxValue when set and when the control is left (no limits while both are
// equal). With Decimals above 0 it holds a fractional value.
#include "ExitHandler.h"

#include <QAbstractSpinBox>

class TSpinEdit : public QAbstractSpinBox, public TExitAware {
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    // The typed value cropped to the range; MinValue when the text is no number.
    double Value() const;
    void SetValue(double value);

    double MinValue() const { return min_; }
    double MaxValue() const { return max_; }
    void SetMinValue(double value);
    void SetMaxValue(double value);
    void SetRange(double min, double max);
    double Increment() const { return increment_; }
    void SetIncrement(double value) { increment_ = value; }
    int Decimals() const { return decimals_; }
    void SetDecimals(int decimals);
    // Whole values are shown left-filled with zeros to at least this many digits ("07").
    void SetMinDigits(int digits);

    // Crops the shown value to the range.
    void BeforeExit() override;

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

signals:
    // OnChange: the text changed (typed, stepped or set).
    void Changed();

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    double Crop(double value) const;
    double Parsed(bool* ok) const;
    QString TextOf(double value) const;

    double min_ = 0;
    double max_ = 0;
    double increment_ = 1;
    int decimals_ = 0;
    int minDigits_ = 0;
};
