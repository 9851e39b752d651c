// Keypads, arming inputs and user codes exclude each other; the keypad functions follow the
// keypads of their partition.
#include "Pages2Fixture.h"

#include "platform/RadioGroup.h"

namespace {

using Keypads = Pages2Fixture;

// These are name prefixes; N() appends the keypad number, so "cbPart1Kb_" with 3 becomes
// "cbPart1Kb_3". Four prefixes by three keypads give the twelve boxes that the arming test expects
// to be locked.
const char* const KeypadBoxes[] = {"cbPart1Kb_", "cbPart2Kb_", "cbStanUzbP1Kb_", "cbStanUzbP2Kb_"};

// With no keypad assigned an input line may arm the partition; the kind of arming decides
// whether the confirmation boxes stay.
struct TArmingCase {
    int Function;
    // Expected enabled state of the W, P and B boxes of the sampled users once Function is chosen:
    // 8 leaves them usable, 9 disables them.
    bool ConfirmationStays;
};

class ArmingInputs : public Keypads, public ::testing::WithParamInterface<TArmingCase> {};

TEST_P(ArmingInputs, AnArmingInputLocksTheKeypads) {
    // Click toggles, so these two lines clear the boxes only because the default configuration has
    // both checked. If that default changes, they would assign the keypad instead and the
    // precondition of the test would be gone.
    Click("cbPart1Kb_1");     // keypad 1 off partition 1
    Click("cbStanUzbP1Kb_1"); // and its state display
    Choose("cmWeRo_5", GetParam().Function);
    for (int k = 1; k <= 3; ++k)
        for (const char* key : KeypadBoxes) {
            // Disabled alone is not enough: a box that stayed checked while locked would still
            // count as an assignment.
            EXPECT_FALSE(Enabled(N(key, k))) << key << k;
            EXPECT_FALSE(Checked(N(key, k))) << key << k;
        }
    EXPECT_FALSE(Enabled("cbWe13Act"));
    EXPECT_FALSE(Enabled("cbWe14Act"));
    const bool stays = GetParam().ConfirmationStays;
    // User 1 is left out because its B box is disabled in the default configuration already, so
    // the case that expects the boxes to stay could not pass for it.
    for (int n : {2, 15}) {
        EXPECT_EQ(Enabled(N("cbKbW_", n)), stays) << n;
        EXPECT_EQ(Enabled(N("cbKbP_", n)), stays) << n;
        EXPECT_EQ(Enabled(N("cbKbB_", n)), stays) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ArmingInputs,
                         ::testing::Values(TArmingCase{8, true}, TArmingCase{9, false}));

TEST_F(Keypads, AKeypadsPartitionBoxChecksItsStateAndOpensItsTamper) {
    EXPECT_FALSE(Enabled("cbP1SabKb_2"));
    Click("cbPart1Kb_2");
    EXPECT_TRUE(Checked("cbStanUzbP1Kb_2"));
    EXPECT_TRUE(Enabled("cbP1SabKb_2"));
}

TEST_F(Keypads, KeypadFunctionsNeedAKeypadOfThePartition) {
    Click("cbKodAktNapad1");
    // Without this the later check for "unchecked" could pass on a box that had never been
    // checked, and would say nothing about the loss of the keypad.
    ASSERT_TRUE(Checked("cbKodAktNapad1"));
    Click("cbPart1Kb_1");
    EXPECT_FALSE(Enabled("cbKodAktNapad1"));
    EXPECT_FALSE(Checked("cbKodAktNapad1"));
    // Keypad 3 takes the place of keypad 1: the option depends on the partition having some
    // keypad, not on a particular one.
    Click("cbPart1Kb_3");
    EXPECT_TRUE(Enabled("cbKodAktNapad1"));
}

TEST_F(Keypads, DuressAndLockOutOpenTheirValues) {
    EXPECT_FALSE(Enabled("cmKodPrzymusu1"));
    Click("cbKodAktPrzymus1");
    EXPECT_TRUE(Enabled("cmKodPrzymusu1"));
    EXPECT_FALSE(Enabled("edCzasBlok1"));
    Click("cb3BledneKody1");
    EXPECT_TRUE(Enabled("edCzasBlok1"));
}

struct TQuickCase {
    // An empty list runs neither loop of the test and leaves the note hidden.
    std::vector<int> Keypads; // serving both partitions
    const char* Note;         // nullptr: hidden
};

class QuickArming : public Keypads, public ::testing::WithParamInterface<TQuickCase> {};

TEST_P(QuickArming, KeypadsOfBothPartitionsAreNamedInTheNote) {
    Partitions(2);
    Click("cbKodAktSzybUzb1");
    for (int k : GetParam().Keypads) {
        // SetChecked instead of Click, because keypad 1 serves partition 1 by default and a plain
        // click would take it off.
        SetChecked(N("cbPart1Kb_", k), true);
        SetChecked(N("cbPart2Kb_", k), true);
    }
    auto* note = qobject_cast<QLabel*>(W("txtSzybUzbWrn"));
    if (!GetParam().Note) {
        EXPECT_TRUE(note->isHidden());
        return;
    }
    EXPECT_FALSE(note->isHidden());
    EXPECT_EQ(note->text(), QString::fromUtf8(GetParam().Note));
    for (int k : GetParam().Keypads)
        EXPECT_TRUE(W(N("cbPart1Kb_", k))->property("Highlighted").toBool()) << k;
    // An unset dynamic property reads as an invalid QVariant, whose toBool() is false, so a
    // highlight that was never applied fails here.
    EXPECT_TRUE(W("cbKodAktSzybUzb1")->property("Highlighted").toBool());
}

INSTANTIATE_TEST_SUITE_P(
    Notes, QuickArming,
    ::testing::Values(TQuickCase{{}, nullptr}, TQuickCase{{2}, "*) Nieaktywne dla klawiatury 2"},
                      TQuickCase{{1, 2, 3}, "*) Nieaktywne dla klawiatur: 1, 2 i 3"}));

TEST_F(Keypads, TransmitterCodesExistOnlyForPhoneControlledOutputs) {
    TransmitterMode();
    // All four outputs are set to 0 first, so no output is left that could keep the codes open.
    // Later output 2 alone, with function 13, opens them for each sampled user.
    for (int o = 1; o <= 4; ++o)
        Choose(N("cmWyRo_", o), 0);
    for (int n : {1, 7, 20}) {
        EXPECT_FALSE(Enabled(N("edKbKod_", n))) << n;
        EXPECT_FALSE(Enabled(N("edKodOpis_", n))) << n;
    }
    Choose("cmWyRo_2", 13);
    for (int n : {1, 7, 20}) {
        EXPECT_TRUE(Enabled(N("edKbKod_", n))) << n;
        EXPECT_TRUE(Enabled(N("edKodOpis_", n))) << n;
    }
}

TEST_F(Keypads, UncheckingKeypadInput13DeactivatesLine13) {
    SetChecked("cbWe13Act", true);
    Choose("cmWeRo_13", 5);
    Click("cbWe13Act");
    EXPECT_EQ(Chosen("cmWeRo_13"), 0);
    EXPECT_FALSE(Enabled("cmWeRo_13"));
}

TEST_F(Keypads, UserOneKeepsItsPartitionAndRightsAndCodesAreMasked) {
    for (const char* name : {"cmKbPart_1", "cbKbU_1", "cbKbR_1", "cbKbB_1", "cbKbZ_1"})
        EXPECT_FALSE(Enabled(name)) << name;
    // Any echo mode but Normal passes; the test asks that the digits are not readable, not how
    // they are masked.
    EXPECT_NE(Edit("edKbKod_1")->echoMode(), QLineEdit::Normal);
}

TEST_F(Keypads, EnteringAUserCodeOvertypesItFromTheFirstDigit) {
    QLineEdit* code = Edit("edKbKod_4");
    ASSERT_TRUE(code->isEnabled());
    // The cursor is put at the end and the click lands near the right edge, as far from the first
    // digit as possible, so a selection starting at 0 must come from the editor's own handling.
    code->setCursorPosition(4);
    QTest::mouseClick(code, Qt::LeftButton, {}, QPoint(code->width() - 2, code->height() / 2));
    // Events still queued after the click are delivered before the selection is read; the same is
    // done after each key below.
    QCoreApplication::processEvents();
    EXPECT_EQ(code->selectionStart(), 0);
    EXPECT_EQ(code->selectedText(), QStringLiteral("0"));
    // 1 and 2 replace the first two digits, x is dropped without moving on, and 3 replaces the
    // third. The old last digit 0 remains and is selected, which gives "1230" with the selection
    // at 3.
    for (const QChar c : QStringLiteral("12x3")) {
        QTest::keyClick(code, c.toLatin1());
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(code->text().toStdString(), "1230") << "digits only";
    EXPECT_EQ(code->selectionStart(), 3) << "the next digit to be replaced is selected";
    // 4 replaces the selected last digit, giving "1234"; the selection then returns to the first
    // digit, so 5 makes "5234".
    QTest::keyClicks(code, QStringLiteral("45"));
    EXPECT_EQ(code->text().toStdString(), "5234") << "never past four: the fifth starts over";
    EXPECT_TRUE(form->Modified);
}

TEST_F(Keypads, ConfirmationTimesFollowAnyW) {
    EXPECT_FALSE(Enabled("edCzasPotw1"));
    // One user's W box is enough to open the times of both partitions.
    Click("cbKbW_4");
    EXPECT_TRUE(Enabled("edCzasPotw1"));
    EXPECT_TRUE(Enabled("edCzasPotw2"));
}

} // namespace
