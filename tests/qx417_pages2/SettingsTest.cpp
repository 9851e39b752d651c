// The other settings: "Bez zabezpieczeń", the activity test, the rights lists, the maximum
// violation time and the CLIP length's range.
#include "Pages2Fixture.h"

#include "qx417/QX417Defs.h"

#include <QKeyEvent>

namespace {

using Settings = Pages2Fixture;

TEST_F(Settings, WithoutLimitsEverythingIsMostPermissiveAndUncheckingRestores) {
    const char* const highest[] = {"edMaxSMSWe", "edMaxSMSPozar", "edMaxSMSWy", "edMaxSMSTest",
                                   "edMaxSMSTech"};
    // 7 is neither the 0 that the option sets nor the default 10. The last check thus shows that
    // unchecking restores defaults and not what the user had entered before.
    Spin("edWeWyz_3")->SetValue(7);
    Click("cbBezZabezp");
    for (const char* name : highest) {
        EXPECT_EQ(Spin(name)->Value(), 255) << name;
        EXPECT_FALSE(Enabled(name)) << name;
    }
    // Not every limit goes to 255: here the most permissive values are 10, 0 or 1, depending on
    // the field.
    EXPECT_EQ(Spin("edHBIlPow")->Value(), 10);
    EXPECT_EQ(Spin("edCzestSMS1")->Value(), 0);
    EXPECT_EQ(Spin("edCzestSMS2")->Value(), 0);
    EXPECT_EQ(Spin("edResetIlWyzw1")->Value(), 1);
    for (int n = 1; n <= 14; ++n)
        EXPECT_EQ(Spin(N("edWeWyz_", n))->Value(), 0) << n;

    Click("cbBezZabezp");
    // In the order of the names in "highest"; the fourth, edMaxSMSTest, is the one that differs,
    // with 48.
    const int defaults[] = {30, 30, 30, 48, 30};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Spin(highest[i])->Value(), defaults[i]) << highest[i];
        EXPECT_TRUE(Enabled(highest[i]));
    }
    EXPECT_EQ(Spin("edCzestSMS1")->Value(), 1);
    EXPECT_EQ(Spin("edWeWyz_3")->Value(), 10);
}

// One combination of test kind and test on ring, with the controls it must open.
struct TTestKindCase {
    int Kind;
    bool OnRing;
    // All but Marks are enabled states; Marks is the visibility of the two marks bvTest and
    // bvTestOnRing.
    bool SmsPeriod, GprsPeriod, Code, ClipLength, Phones, Marks;
};

class ActivityTest : public Settings, public ::testing::WithParamInterface<TTestKindCase> {};

TEST_P(ActivityTest, TheKindOpensItsPeriodsCodeAndPhones) {
    const TTestKindCase& c = GetParam();
    // The box and the kind act together: with kind 0 and the box checked the phones open and the
    // marks show, while with the box unchecked both stay off.
    SetChecked("cbTestOnRing", c.OnRing);
    Choose("cmTestAction", c.Kind);
    EXPECT_EQ(Enabled("edHBGodz"), c.SmsPeriod);
    EXPECT_EQ(Enabled("edHBMin"), c.SmsPeriod);
    EXPECT_EQ(Enabled("edHBGodzGPRS"), c.GprsPeriod);
    EXPECT_EQ(Enabled("edHBMinGPRS"), c.GprsPeriod);
    EXPECT_EQ(Enabled("edSBKod8"), c.Code);
    EXPECT_EQ(Enabled("edDlugoscCLIP"), c.ClipLength);
    EXPECT_EQ(Enabled("bbTest"), c.Phones);
    EXPECT_EQ(Shown("bvTest"), c.Marks);
    EXPECT_EQ(Shown("bvTestOnRing"), c.Marks);
    // A closed GPRS period must also be zero, so no old period stays behind in disabled spins. For
    // an open one the test leaves the value free.
    if (!c.GprsPeriod) {
        EXPECT_EQ(Spin("edHBGodzGPRS")->Value(), 0);
        EXPECT_EQ(Spin("edHBMinGPRS")->Value(), 0);
    }
}

// Kinds: 0 "brak", 16 "Tylko GPRS", 4 "Tylko SMS", 1 "Tylko CLIP".
INSTANTIATE_TEST_SUITE_P(
    Kinds, ActivityTest,
    ::testing::Values(TTestKindCase{16, false, false, true, false, false, false, false},
                      TTestKindCase{0, true, false, false, false, false, true, true},
                      TTestKindCase{0, false, false, false, false, false, false, false},
                      TTestKindCase{4, false, true, false, true, false, true, false},
                      TTestKindCase{1, false, true, false, false, true, true, false}));

TEST_F(Settings, PeriodsAreAtLeastFiveMinutes) {
    Spin("edHBGodz")->SetValue(0);
    // The lower limit of the minutes depends on the hours: with 0 hours the shortest period is
    // 0:05, while with 2 hours the minutes may be 0, giving 2:00.
    EXPECT_EQ(Spin("edHBMin")->MinValue(), 5);
    Spin("edHBGodz")->SetValue(2);
    EXPECT_EQ(Spin("edHBMin")->MinValue(), 0);
}

TEST_F(Settings, ClipLengthFitsItsSixBitField) {
    Spin("edDlugoscCLIP")->SetValue(127);
    // Six bits hold at most 63, so 127 is reduced to that.
    EXPECT_EQ(Spin("edDlugoscCLIP")->Value(), 63);
}

struct TRightsCase {
    const char* Choice;
    int Index;
    const char* Button;
    // Whether the button that opens the phone list is enabled after the choice.
    bool Usable;
};

class RightsLists : public Settings, public ::testing::WithParamInterface<TRightsCase> {};

TEST_P(RightsLists, TheChoiceOpensOrClearsItsList) {
    const TRightsCase& c = GetParam();
    // Another index is chosen first because a QComboBox signals no change when it is set to the
    // index it already has, and the handler would not run.
    Combo(c.Choice)->setCurrentIndex(c.Index == 0 ? 1 : 0);
    Combo(c.Choice)->setCurrentIndex(c.Index);
    EXPECT_EQ(Enabled(c.Button), c.Usable);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, RightsLists,
    ::testing::Values(TRightsCase{"cmOdsylanieSMS1", 1, "bbOdsylanieSMS1", true},
                      TRightsCase{"cmOdsylanieSMS1", 0, "bbOdsylanieSMS1", false},
                      TRightsCase{"cmUzbSMS2", 1, "bbZdalny2", true},
                      TRightsCase{"cmUzbSMS2", 0, "bbZdalny2", false}));

TEST_F(Settings, AnyPhoneArmingClearsThePartitionsArmingPhones) {
    Combo("cmUzbSMS1")->setCurrentIndex(1);
    PhoneBook[2].Number = QStringLiteral("600300400");
    const int list = GetTag(W("edSBNumZdalny1")) & 0xFF;
    // The flag is set while index 1 is chosen, so the return to index 0 is the only step that can
    // clear it. Index 0 lets any phone arm, which leaves the list without a use.
    PhoneBook[2].RightsSet.SetFlag(list);
    Combo("cmUzbSMS1")->setCurrentIndex(0);
    EXPECT_FALSE(PhoneBook[2].RightsSet.IsSet(list));
}

TEST_F(Settings, RetransmissionOpensItsFields) {
    // All three start disabled, so their state after the click is the work of that click.
    for (const char* name : {"bbRetransmSMS", "edSMSHdr", "cbDodajNrDoSMS"})
        EXPECT_FALSE(Enabled(name)) << name;
    Click("cbRetransmSMS");
    for (const char* name : {"bbRetransmSMS", "edSMSHdr", "cbDodajNrDoSMS"})
        EXPECT_TRUE(Enabled(name)) << name;
}

// Keys typed at the start of the maximum violation time.
struct TTimeKeysCase {
    // The time starts as "00:00:10". An accepted digit replaces the one at the cursor, and a
    // refused key changes nothing.
    const char* Keys;
    const char* Text;
};

class ViolationTime : public Settings, public ::testing::WithParamInterface<TTimeKeysCase> {};

TEST_P(ViolationTime, HoursStopAtEighteen) {
    QLineEdit* edit = Edit("edLimitCzasuNar1");
    edit->setFocus();
    // Typing begins at the tens of the hours; from another position the same keys would give other
    // times.
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, QString::fromLatin1(GetParam().Keys));
    EXPECT_EQ(edit->text(), QString::fromLatin1(GetParam().Text));
}

// In "19" the 1 gives 10 hours and the 9 is refused, as 19 is above the limit. "18" reaches the
// limit, so the 10 seconds are cleared too. "2" cannot start an hour up to 18. In "0969" the 6
// cannot be a tens digit of minutes and the cursor stays there, so the 9 is refused as well.
INSTANTIATE_TEST_SUITE_P(Keys, ViolationTime,
                         ::testing::Values(TTimeKeysCase{"19", "10:00:10"},
                                           TTimeKeysCase{"18", "18:00:00"},
                                           TTimeKeysCase{"2", "00:00:10"},
                                           TTimeKeysCase{"0917", "09:17:10"},
                                           TTimeKeysCase{"0969", "09:00:10"}));

} // namespace
