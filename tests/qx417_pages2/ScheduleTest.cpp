// The arming schedule: a newly checked day starts from the nearest earlier checked day.
#include "Pages2Fixture.h"

namespace {

using Schedule = Pages2Fixture;

struct TCopyCase {
    // "Uzb", for example, gives the names "cbUzbPart1_", "edUzbPart1H_" and "edUzbPart1M_", each
    // completed by the day.
    const char* Column;             // box, hour and minute keys share it
    std::vector<int> CheckedBefore; // days checked first, with their times set
    int Day;
    int Hour, Minute; // expected on Day
};

class ScheduleCopy : public Schedule, public ::testing::WithParamInterface<TCopyCase> {};

TEST_P(ScheduleCopy, ANewlyCheckedDayCopiesTheNearestEarlierCheckedDay) {
    const TCopyCase& c = GetParam();
    const QString box = QStringLiteral("cb%1Part1_").arg(QLatin1String(c.Column));
    const QString hour = QStringLiteral("ed%1Part1H_").arg(QLatin1String(c.Column));
    const QString minute = QStringLiteral("ed%1Part1M_").arg(QLatin1String(c.Column));
    for (int d : c.CheckedBefore) {
        // The day is checked before its time is set, because checking it may copy an earlier day's
        // time over the spins.
        Click(box + QString::number(d));
        // Each day used as a source gets a time of its own, so the result tells which day was
        // copied: day 1 has 8:15, day 2 has 22:20, day 5 has 21:50 and day 6 has 22:00.
        Spin(hour + QString::number(d))->SetValue(d == 1 ? 8 : 20 + d % 4);
        Spin(minute + QString::number(d))->SetValue(d == 1 ? 15 : 10 * (d % 6));
    }
    // 3:04 matches none of the source times. It must survive when there is no earlier checked day
    // and be overwritten when there is one.
    Spin(hour + QString::number(c.Day))->SetValue(3);
    Spin(minute + QString::number(c.Day))->SetValue(4);
    Click(box + QString::number(c.Day));
    EXPECT_TRUE(Enabled(hour + QString::number(c.Day)));
    EXPECT_EQ(Spin(hour + QString::number(c.Day))->Value(), c.Hour);
    EXPECT_EQ(Spin(minute + QString::number(c.Day))->Value(), c.Minute);
}

INSTANTIATE_TEST_SUITE_P(
    Days, ScheduleCopy,
    ::testing::Values(TCopyCase{"Uzb", {1}, 3, 8, 15},     // Tuesday unchecked: Monday's
                      TCopyCase{"Uzb", {1, 2}, 3, 22, 20}, // Tuesday is nearer
                      TCopyCase{"Rozb", {}, 1, 3, 4},      // Monday never copies
                      TCopyCase{"Rozb", {5}, 3, 3, 4},     // only earlier days count
                      TCopyCase{"Rozb", {1, 6}, 7, 22, 0}));

TEST_F(Schedule, UncheckingADayDisablesItsSpinsAndKeepsTheirValues) {
    Click("cbUzbPart2_4");
    Spin("edUzbPart2H_4")->SetValue(21);
    // The second click unchecks the day. Its spins are locked but not reset, so 21 is still there.
    Click("cbUzbPart2_4");
    EXPECT_FALSE(Enabled("edUzbPart2H_4"));
    EXPECT_FALSE(Enabled("edUzbPart2M_4"));
    EXPECT_EQ(Spin("edUzbPart2H_4")->Value(), 21);
}

TEST_F(Schedule, TimesShowTwoDigitsAndSaveTheirValue) {
    Click("cbRozbPart1_2");
    Spin("edRozbPart1H_2")->SetValue(6);
    Spin("edRozbPart1M_2")->SetValue(5);
    EXPECT_EQ(Spin("edRozbPart1H_2")->text(), QStringLiteral("06"));
    EXPECT_EQ(Spin("edRozbPart1M_2")->text(), QStringLiteral("05"));
    // A day that was never touched shows its zero padded as well.
    EXPECT_EQ(Spin("edUzbPart2M_7")->text(), QStringLiteral("00"));
    QStringList list;
    SaveControls(form.get(), list);
    // The padding is for display only: the spin shows "06" and the saved list holds "6".
    EXPECT_EQ(GetValueStr(list, QStringLiteral("edRozbPart1H_2"), QString()), QStringLiteral("6"));
}

} // namespace
