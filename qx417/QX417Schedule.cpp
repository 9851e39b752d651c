// Rules of the arming schedule: a day's times are usable while its box is checked, and a
// newly checked day starts from the times of the nearest earlier checked day.
#include "QX417Form.h"

#include "QX417Rules.h"
#include "platform/SpinEdit.h"

using namespace qx417rules;

namespace {

// Day indexes run from 0 to 6 and are the second argument of Member for the families below.
constexpr int Days = 7;

struct TColumn {
    const char* Box;
    const char* Hour;
    const char* Minute;
};

// Each row ties one check box family to its two spin families, so a row and a day index name three
// controls.
const TColumn Columns[] = {
    {"cbRozbPart1", "edRozbPart1H", "edRozbPart1M"},
    {"cbUzbPart1", "edUzbPart1H", "edUzbPart1M"},
    {"cbRozbPart2", "edRozbPart2H", "edRozbPart2M"},
    {"cbUzbPart2", "edUzbPart2H", "edUzbPart2M"},
};

} // namespace

void TFDevice::CopyPreviousDayTime(QCheckBox* DayBox, const char* HourFamily,
                                   const char* MinuteFamily) {
    // 1.
    const int d = IndexInFamily(DayBox);
    // The spins are used unchecked, so both families must hold a control for the box's own index.
    auto* hour = qobject_cast<TSpinEdit*>(Member(HourFamily, d));
    auto* minute = qobject_cast<TSpinEdit*>(Member(MinuteFamily, d));
    hour->setEnabled(DayBox->isChecked());
    minute->setEnabled(DayBox->isChecked());
    // Unchecking only disables the spins; their times stay as they were.
    if (!DayBox->isChecked()) return;
    // 2.
    for (int e = d - 1; e >= 0; --e) {
        // With days 1 and 2 checked and day 3 not, checking day 4 copies from day 2. If no earlier
        // day is checked, the spins keep their own values.
        if (!Checked(MemberOf(DayBox, e))) continue;
        hour->SetValue(qobject_cast<TSpinEdit*>(Member(HourFamily, e))->Value());
        minute->SetValue(qobject_cast<TSpinEdit*>(Member(MinuteFamily, e))->Value());
        return;
    }
}

// After a load the spins follow their boxes.
void TFDevice::DeriveSchedule() {
    // Only the enabled state is set here. Copying times as a click does would overwrite the loaded
    // ones.
    for (const TColumn& c : Columns)
        for (int d = 0; d < Days; ++d) {
            const bool on = Checked(Member(c.Box, d));
            Member(c.Hour, d)->setEnabled(on);
            Member(c.Minute, d)->setEnabled(on);
        }
}

void TFDevice::ConnectScheduleHandlers() {
    for (const TColumn& c : Columns)
        for (int d = 0; d < Days; ++d) {
            for (const char* time : {c.Hour, c.Minute})
                qobject_cast<TSpinEdit*>(Member(time, d))->SetMinDigits(2);
            auto* box = qobject_cast<QCheckBox*>(Member(c.Box, d));
            // clicked comes from the user and not from setChecked, so boxes set by code copy no
            // times. The row is captured by value.
            connect(box, &QCheckBox::clicked, this, [this, box, c] {
                if (!IsUpdateLocked()) CopyPreviousDayTime(box, c.Hour, c.Minute);
            });
        }
}
