/*
 * Puts two spins through a load: ranges loosened, values set, ranges restored, with a flag raised
 * meanwhile. A spin whose value fits gets its range back at once; the other stays loose until a
 * value change comes with the flag down. The tests start from that state.
 */
#include "foundation/SpinRanges.h"
#include "platform/SpinEdit.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A form with one spin of range 5..255 that kept a loaded 300 and one that got 100.
struct LoadedSpins : ::testing::Test {
    QWidget form;
    TSpinEdit* outside = new TSpinEdit(&form);
    TSpinEdit* inside = new TSpinEdit(&form);
    bool loading = false;
    QList<QWidget*> controls{outside, inside};

    void SetUp() override {
        for (TSpinEdit* s : {outside, inside})
            s->SetRange(5, 255);
        RestoreSpinRangesOnEdit(controls, &form, [this] { return loading; });
        loading = true;
        // Loosening has to come before the values are set: under 5..255 the 300 would be cropped
        // to 255.
        LooseSpinRanges(controls);
        outside->SetValue(300);
        inside->SetValue(100);
        RestoreSpinRanges(controls);
        loading = false;
    }
};

TEST_F(LoadedSpins, AValueOutsideTheRangeIsKeptAndAFittingOneGetsItsRangeBack) {
    EXPECT_EQ(outside->Value(), 300);
    outside->BeforeExit();
    EXPECT_EQ(outside->Value(), 300);
    EXPECT_EQ(inside->MinValue(), 5);
    EXPECT_EQ(inside->MaxValue(), 255);
}

TEST_F(LoadedSpins, TheUsersEditGivesTheRangeBackAProgramChangeDoesNot) {
    loading = true;
    outside->SetValue(400);
    loading = false;
    outside->BeforeExit();
    EXPECT_EQ(outside->Value(), 400);
    outside->SetValue(500);
    EXPECT_EQ(outside->Value(), 255);
    EXPECT_EQ(outside->MinValue(), 5);
}

TEST_F(LoadedSpins, ALaterMinimumWaitsForTheRangeOfASpinThatKeepsItsValue) {
    // The outside spin still holds 300, so its new minimum shows only once -3 brings the range
    // back as 0..255 and is itself cropped to 0.
    SetSpinMinimum(outside, 0);
    SetSpinMinimum(inside, 0);
    EXPECT_EQ(inside->MinValue(), 0);
    outside->SetValue(-3);
    EXPECT_EQ(outside->MinValue(), 0);
    EXPECT_EQ(outside->Value(), 0);
}

// A value its field does not hold is cropped; a minimum at the maximum holds the spin to it.
TEST_F(LoadedSpins, AValueItsFieldDoesNotHoldIsCroppedAndARangeOfOneValueHoldsIt) {
    const auto word = [](const TSpinEdit* Spin) {
        return Spin->Value() >= 0 && Spin->Value() <= 65535;
    };
    const struct {
        double Loaded, Kept;
    } cases[] = {{-1, 5}, {99999999999.0, 255}, {65536, 255}, {65535, 65535}, {2, 2}};
    // 65536 fails the word check and is cropped to 255, while 65535 passes and stays although it
    // lies above the range; 2 stays below it likewise.
    for (const auto& c : cases) {
        loading = true;
        LooseSpinRanges(controls);
        outside->SetValue(c.Loaded);
        RestoreSpinRanges(controls, word);
        loading = false;
        EXPECT_EQ(outside->Value(), c.Kept) << c.Loaded;
    }
    inside->SetValue(100);
    SetSpinMinimum(inside, 255);
    EXPECT_EQ(inside->Value(), 255);
}

TEST_F(LoadedSpins, ASecondLoadKeepsTheFirstRange) {
    loading = true;
    // The outside spin is still loose from the first load here, and loosening it again must not
    // replace the remembered 5..255.
    LooseSpinRanges(controls);
    outside->SetValue(7);
    inside->SetValue(7);
    RestoreSpinRanges(controls);
    loading = false;
    for (TSpinEdit* s : {outside, inside}) {
        EXPECT_EQ(s->MinValue(), 5);
        EXPECT_EQ(s->MaxValue(), 255);
    }
}

} // namespace
