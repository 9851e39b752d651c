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

void RestoreSpinRanges(const QList<QWidget*>& Controls) {
    for (QWidget* w : Controls) {
        auto* spin = qobject_cast<TSpinEdit*>(w);
        if (!spin || !KeepsLoadedValue(spin)) continue;
        const double v = spin->Value();
        if (v >= spin->property(RangeMin).toDouble() && v <= spin->property(RangeMax).toDouble())
            GiveRangeBack(spin);
    }
}

void SetSpinMinimum(TSpinEdit* Spin, int Minimum) {
    if (KeepsLoadedValue(Spin))
        Spin->setProperty(RangeMin, Minimum);
    else
        Spin->SetMinValue(Minimum);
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
