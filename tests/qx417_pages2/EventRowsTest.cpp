// The event rows: kinds open codes and phones, the mirrors of the arming options, the panels
// of each mode and partition count.
#include "Pages2Fixture.h"

#include "platform/RadioGroup.h"

namespace {

using EventRows = Pages2Fixture;

TEST_F(EventRows, OnlyGprsOpensTheCodeAndClearsThePhones) {
    // The low byte of the control's tag is the index of its monitoring list, the same index that
    // is used as a flag in each phone-book entry.
    const int list = GetTag(W("edEvSBMon_13")) & 0xFF;
    PhoneBook[1].Number = QStringLiteral("600500600");
    // The flag is set beforehand, so the last check shows that the choice removed it.
    PhoneBook[1].MonitoringSet.SetFlag(list);
    Choose("cmEvRRMon_13", 16); // "Tylko GPRS"
    EXPECT_TRUE(Enabled("edEvSMS_13"));
    EXPECT_EQ(Edit("edEvSMS_13")->text(), QStringLiteral("E2")); // its default comes back
    EXPECT_FALSE(Enabled("bbEvMon_13"));
    EXPECT_FALSE(PhoneBook[1].MonitoringSet.IsSet(list));
}

TEST_F(EventRows, UserKindsOpenTheUserPhones) {
    // Kind 0 comes last, so the button has to close again after two kinds that opened it.
    for (auto [kind, open] : {std::pair{1, true}, std::pair{2, true}, std::pair{0, false}}) {
        Choose("cmEvRRCln_17", kind);
        EXPECT_EQ(Enabled("bbEvCln_17"), open) << kind;
    }
}

// A mirror is disabled for the user and changes only through its source: one click checks both,
// the second unchecks both.
TEST_F(EventRows, TheMirrorsFollowTheArmingOptions) {
    for (auto [source, mirror] : {std::pair{"cbDodajNrKodu1", "cbDodajNrKodu1_bis"},
                                  std::pair{"cbDodajNrLinii2", "cbDodajNrLinii2_bis"}}) {
        EXPECT_FALSE(Enabled(mirror));
        Click(source);
        EXPECT_TRUE(Checked(mirror)) << mirror;
        Click(source);
        EXPECT_FALSE(Checked(mirror)) << mirror;
    }
}

TEST_F(EventRows, OnePartitionResetsTheLineBlockingOfPartition2) {
    Partitions(2);
    Choose("cmEvRRMon_30", 4);
    // Row 29 gets the same kind as row 30, so the test can tell a reset of partition 2 alone from
    // a reset of both rows.
    Choose("cmEvRRMon_29", 4);
    Partitions(1);
    EXPECT_EQ(Combo("cmEvRRMon_30")->currentIndex(), 0);
    EXPECT_EQ(Chosen("cmEvRRMon_29"), 4);
}

TEST_F(EventRows, TransmitterModeLeavesOnlyIntrusionOnThePartitionSheets) {
    TransmitterMode();
    for (const char* name : {"paZdarzeniaCentralki1", "paZdarzeniaUzb1", "paBlokLiniiWe1",
                             "paZdarzeniaCentralki2", "paZdarzeniaUzb2", "paBlokLiniiWe2"})
        EXPECT_FALSE(Shown(name)) << name;
    EXPECT_TRUE(Shown("paWlamanie1"));
    // Hiding the panel is not enough: the kind of the hidden row also goes back to the first item.
    EXPECT_EQ(Combo("cmEvRRMon_29")->currentIndex(), 0);
}

TEST_F(EventRows, MessageOptionsExistForTheirEventsOnly) {
    for (int n = 1; n <= 31; ++n) {
        // Ten events can carry a line number. Rows 29 and 30 are among them but have no
        // description option, which leaves eight with both.
        const bool line =
            n == 5 || n == 6 || n == 9 || n == 10 || (n >= 23 && n <= 26) || n == 29 || n == 30;
        EXPECT_EQ(Shown(N("cbDodajNrLinii_", n)), line) << n;
        EXPECT_EQ(Shown(N("cbDodajOpis_", n)), line && n < 29) << n;
    }
}

} // namespace
