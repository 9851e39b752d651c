#include "foundation/SpinRanges.h"

#include "platform/SpinEdit.h"

#include <QVariant>

namespace {

const char* const RangeMin = "RangeMin";
const char* const RangeMax = "RangeMax";

bool KeepsLoadedValue(const TSpinEdit* Spin) {
    return Spin->property(RangeMin).isValid();
}

void GiveRangeBack(TSpinEdit* Spin) {
    Spin->SetRange(Spin->property(RangeMin).toDouble(), Spin->property(RangeMax).toDouble());
    Spin->setProperty(RangeMin, QVariant());
    Spin->setProperty(RangeMax, QVariant());
}

} // namespace

void LooseSpinRanges(const QList<QWidget*>& Controls) {
    for (QWidget* w : Controls) {
        auto* spin = qobject_cast<TSpinEdit*>(w);
        if (!spin) continue;
        if (!KeepsLoadedValue(spin)) {
            spin->setProperty(RangeMin, spin->MinValue());
            spin->setProperty(RangeMax, spin->MaxValue());
        }
        spin->SetRange(0, 0);
    }
}

void RestoreSpinRanges(const QList<QWidget*>& Controls,
                       const std::function<bool(const TSpinEdit* Spin)>& Holds) {
    for (QWidget* w : Controls) {
        auto* spin = qobject_cast<TSpinEdit*>(w);
        if (!spin || !KeepsLoadedValue(spin)) continue;
        const double v = spin->Value();
        const double min = spin->property(RangeMin).toDouble();
        const double max = spin->property(RangeMax).toDouble();
        if (v >= min && v <= max) {
            GiveRangeBack(spin);
        } else if (Holds && !Holds(spin)) {
            // A value its device field does not hold is cropped.
            GiveRangeBack(spin);
            spin->SetValue(v);
        }
    }
}

void SetSpinMinimum(TSpinEdit* Spin, int Minimum) {
    if (KeepsLoadedValue(Spin)) {
        Spin->setProperty(RangeMin, Minimum);
        return;
    }
    Spin->SetMinValue(Minimum);
    // A minimum at the maximum leaves one value; the spin would read an equal range as none.
    if (Minimum != 0 && Spin->MinValue() == Spin->MaxValue()) Spin->SetValue(Minimum);
}

void RestoreSpinRangesOnEdit(const QList<QWidget*>& Controls, QObject* Context,
                             std::function<bool()> IsProgramChange) {
    for (QWidget* w : Controls)
        if (auto* spin = qobject_cast<TSpinEdit*>(w))
            QObject::connect(spin, &TSpinEdit::Changed, Context, [spin, IsProgramChange] {
                if (IsProgramChange() || !KeepsLoadedValue(spin)) return;
                GiveRangeBack(spin);
            });
}

double SpinRangeMin(const TSpinEdit* Spin) {
    return KeepsLoadedValue(Spin) ? Spin->property(RangeMin).toDouble() : Spin->MinValue();
}

double SpinRangeMax(const TSpinEdit* Spin) {
    return KeepsLoadedValue(Spin) ? Spin->property(RangeMax).toDouble() : Spin->MaxValue();
}
