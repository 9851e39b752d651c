#pragma once
// Loaded values outside a spin's range. The configuration may hold values a spin's range does
// not cover (the defaults do). Before a load every spin gives up its range, so that the loaded
// value is kept; afterwards a spin whose value fits gets its range back, any other gets it
// back when the user edits it.
#include <QList>

#include <functional>

class QObject;
class QWidget;
class TSpinEdit;

// Every spin among Controls gives up its range; the first time it remembers it.
void LooseSpinRanges(const QList<QWidget*>& Controls);
// Every spin among Controls whose value fits its remembered range gets it back, and so does
// one whose value Holds says its device field does not hold, cropped to the range.
void RestoreSpinRanges(const QList<QWidget*>& Controls,
                       const std::function<bool(const TSpinEdit* Spin)>& Holds = nullptr);
// Sets the minimum of Spin's range, the remembered one while it keeps a loaded value.
void SetSpinMinimum(TSpinEdit* Spin, int Minimum);
// The ends of Spin's range, the remembered ones while it keeps a loaded value.
double SpinRangeMin(const TSpinEdit* Spin);
double SpinRangeMax(const TSpinEdit* Spin);
// A user's edit of a spin among Controls that kept a loaded value gives it its range back;
// a change while IsProgramChange() holds (a load) does not.
void RestoreSpinRangesOnEdit(const QList<QWidget*>& Controls, QObject* Context,
                             std::function<bool()> IsProgramChange);
