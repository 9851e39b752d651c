/*
 * A spin box whose line edit text is its only stored value. Reading parses that text and crops the
 * result; setting crops first and writes the formatted text back, which triggers Changed if the
 * text differs. Typed text stays uncropped until focus leaves, a step is made or a value is set,
 * so the shown text and Value() can differ meanwhile.
 */
#include "SpinEdit.h"

#include "Convert.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QRegularExpression>

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    lineEdit()->setText(TextOf(0));
    // Connected after the first text is set, so construction reports no change.
    connect(lineEdit(), &QLineEdit::textChanged, this, &TSpinEdit::Changed);
}

// With limits 10 and 20, 5 gives 10 and 25 gives 20; equal limits mean no limit.
double TSpinEdit::Crop(double value) const {
    if (max_ == min_) return value;
    return value < min_ ? min_ : (value > max_ ? max_ : value);
}

double TSpinEdit::Parsed(bool* ok) const {
    QString text = lineEdit()->text().trimmed();
    // A decimal comma is accepted as well as a point, as the converters know only the point.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    if (decimals_ == 0) {
        const auto v = TryStrToInt64(text);
        *ok = v.has_value();
        return v ? static_cast<double>(*v) : 0;
    }
    const auto v = TryStrToFloat(text);
    *ok = v.has_value();
    return v.value_or(0);
}

void TSpinEdit::SetMinDigits(int digits) {
    minDigits_ = digits;
    // Only the look changes: no change is reported.
    const QSignalBlocker quiet(this);
    // Writes the current value back in the new width, which also crops it or replaces text that is
    // no number.
    SetValue(Value());
}

QString TSpinEdit::TextOf(double value) const {
    if (decimals_ == 0) {
        const auto v = static_cast<qlonglong>(value);
        // The sign stays outside the filling, so -7 with three digits shows as "-007".
        const QString digits = QString::number(v < 0 ? -v : v).rightJustified(minDigits_, u'0');
        return v < 0 ? QLatin1Char('-') + digits : digits;
    }
    return QString::number(value, 'f', decimals_);
}

double TSpinEdit::Value() const {
    bool ok = false;
    const double v = Parsed(&ok);
    return ok ? Crop(v) : min_;
}

void TSpinEdit::SetValue(double value) {
    const QString text = TextOf(Crop(value));
    // Setting equal text is skipped, which leaves the cursor alone.
    if (lineEdit()->text() != text) lineEdit()->setText(text);
}

void TSpinEdit::SetMinValue(double value) {
    // The text is not touched: Value() obeys the new limit at once, the display only at the next
    // crop.
    min_ = value;
    update();
}

void TSpinEdit::SetMaxValue(double value) {
    max_ = value;
    update();
}

void TSpinEdit::SetRange(double min, double max) {
    min_ = min;
    max_ = max;
}

void TSpinEdit::SetDecimals(int decimals) {
    // Read before the decimals change, because parsing depends on them: "2.50" is no number once
    // decimals_ is 0. Going from 2 to 0 decimals turns it into "2".
    const double v = Value();
    decimals_ = decimals < 0 ? 0 : decimals;
    SetValue(v);
}

void TSpinEdit::BeforeExit() {
    bool ok = false;
    const double v = Parsed(&ok);
    SetValue(ok ? v : min_);
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
    // Runs on each loss of focus, including to another window, which the OnExit filter ignores.
    BeforeExit();
    QAbstractSpinBox::focusOutEvent(event);
}

void TSpinEdit::stepBy(int steps) {
    if (isReadOnly()) return;
    SetValue(Value() + steps * increment_);
    lineEdit()->selectAll();
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
    if (isReadOnly()) return StepNone;
    // Both arrows stay enabled at the limits; cropping in SetValue holds the value there.
    return StepUpEnabled | StepDownEnabled;
}

QValidator::State TSpinEdit::validate(QString& input, int& /*pos*/) const {
    static const QRegularExpression whole(QStringLiteral("^\\s*-?\\d*\\s*$"));
    static const QRegularExpression fraction(QStringLiteral("^\\s*-?\\d*([.,]\\d*)?\\s*$"));
    // An empty text or a lone "-" passes, so that a number can be typed from scratch; if left like
    // that, it becomes min_ on exit.
    if (!(decimals_ == 0 ? whole : fraction).match(input).hasMatch()) return QValidator::Invalid;
    // Any number may be typed; it is cropped when the control is left.
    return QValidator::Acceptable;
}
