/*
 * Takes the range off spins before a load and gives it back afterwards, keeping it meanwhile in a
 * table keyed by the spin. An entry in that table is the whole state: while it exists the spin
 * itself runs with 0 to 0, which it reads as no range. Loosen before the values are loaded and
 * restore after; spins that still do not fit wait for the user's edit.
 */
#include "foundation/SpinRanges.h"

#include "platform/ObjectTable.h"
#include "platform/SpinEdit.h"

namespace {

// The range a spin gives up while it keeps a loaded value outside it.
struct TRange {
    double Min = 0;
    double Max = 0;
};

TObjectTable<TRange>& HeldRanges() {
    static TObjectTable<TRange> ranges;
    return ranges;
}

const TRange* HeldRange(const TSpinEdit* Spin) {
    return HeldRanges().Find(Spin);
}

bool KeepsLoadedValue(const TSpinEdit* Spin) {
    return HeldRange(Spin) != nullptr;
}

// The spin must have an entry. The range is copied first because removal ends the entry, and the
// entry goes before SetRange so that a change raised there finds nothing left to restore.
void GiveRangeBack(TSpinEdit* Spin) {
    const TRange range = *HeldRange(Spin);
    HeldRanges().Remove(Spin);
    Spin->SetRange(range.Min, range.Max);
}

} // namespace

void LooseSpinRanges(const QList<QWidget*>& Controls) {
    for (QWidget* w : Controls) {
        auto* spin = qobject_cast<TSpinEdit*>(w);
        if (!spin) continue;
        // A second call before the restore must not replace the remembered range with the 0 to 0
        // set below.
        if (!KeepsLoadedValue(spin)) HeldRanges().Set(spin, {spin->MinValue(), spin->MaxValue()});
        spin->SetRange(0, 0);
    }
}

void RestoreSpinRanges(const QList<QWidget*>& Controls,
                       const std::function<bool(const TSpinEdit* Spin)>& Holds) {
    for (QWidget* w : Controls) {
        auto* spin = qobject_cast<TSpinEdit*>(w);
        if (!spin || !KeepsLoadedValue(spin)) continue;
        const double v = spin->Value();
        const TRange range = *HeldRange(spin);
        // Both ends belong to the range. A value outside it stays loose when no Holds is given or
        // when Holds accepts it.
        if (v >= range.Min && v <= range.Max) {
            GiveRangeBack(spin);
        } else if (Holds && !Holds(spin)) {
            // A value its device field does not hold is cropped.
            GiveRangeBack(spin);
            // Setting the value again passes it through the restored range: 120 in a range of 1 to
            // 99 becomes 99.
            spin->SetValue(v);
        }
    }
}

void SetSpinMinimum(TSpinEdit* Spin, int Minimum) {
    if (const TRange* range = HeldRange(Spin)) {
        // The spin's own range stays open, so the loaded value is not cropped; the new minimum
        // takes effect when the range is given back.
        HeldRanges().Set(Spin, {static_cast<double>(Minimum), range->Max});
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
                // IsProgramChange is called on each change, so it must not be empty. After the
                // first user edit the entry is gone and later edits stop here.
                if (IsProgramChange() || !KeepsLoadedValue(spin)) return;
                GiveRangeBack(spin);
            });
}

double SpinRangeMin(const TSpinEdit* Spin) {
    const TRange* range = HeldRange(Spin);
    return range ? range->Min : Spin->MinValue();
}

double SpinRangeMax(const TSpinEdit* Spin) {
    const TRange* range = HeldRange(Spin);
    return range ? range->Max : Spin->MaxValue();
}
