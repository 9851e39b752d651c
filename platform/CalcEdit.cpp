/*
 * Keeps the number only as the edit's text, so Value parses it afresh, reading 1,5 as 1.5.
 */
#include "CalcEdit.h"

#include "Convert.h"

TCalcEdit::TCalcEdit(QWidget* parent) : QLineEdit(parent) {
    SetValue(0);
}

double TCalcEdit::Value() const {
    QString t = text();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return TryStrToFloat(t).value_or(0);
}

void TCalcEdit::SetValue(double value) {
    setText(FloatToStr(value));
}
