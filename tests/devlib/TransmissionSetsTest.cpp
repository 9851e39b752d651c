// The data-set chooser's opening state and its answer, and the sets a device offers.
#include "devlib/TransmissionSets.h"
#include "devlib/fTrSet2.h"
#include "foundation/ModTools.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The masks skip 4, so a set's bit differs from its place in the list: the third item is 8, and
// all three together are 11, not 7.
const TObjectStrings ThreeSets = {{"Wejścia", 1}, {"Wyjścia", 2}, {"Stacje", 8}};

// The radio button checked, "A" "Z" "W", and the ticked items as "1" or "0" per item.
QString Opening(const TTransmissionSetForm2& Form) {
    // A compact picture of the form: "W 001" means the choice of sets is checked and only the
    // third item is ticked.
    QString state = Form.rbAll->isChecked()       ? "A"
                    : Form.rbZmiany->isChecked()  ? "Z"
                    : Form.rbWybrane->isChecked() ? "W"
                                                  : "-";
    state += ' ';
    for (int i = 0; i < Form.liZestawy->count(); ++i)
        state += Form.liZestawy->item(i)->checkState() == Qt::Checked ? '1' : '0';
    return state;
}

TEST(TransmissionSetForm2, OpensOnTheRightChoiceAndAnswersWithTheMaskAndFlags) {
    // Changed and Preset are masks of sets. Mask and Flags are what GetSelection must give without
    // any further click.
    struct Case {
        const char* What;
        uint16_t InFlags, Changed, Preset;
        const char* Opening;
        bool ZmianyEnabled, WybraneEnabled;
        uint16_t Mask, Flags; // the answer to OK as opened
    };
    // When reading, the preset decides: 8 ticks the third set, while 11 covers all three and
    // counts as the whole. When sending, the changes decide; without any the form opens on
    // everything with no item ticked and still answers 0xFFFF.
    const Case cases[] = {
        {"first read", tsReading, 0, 0, "W 000", false, true, 0, 0},
        {"read of stored sets", tsReading, 0, 8, "W 001", false, true, 8, 0},
        {"read of a stored whole", tsReading, 0, 0xFFFF, "A 111", false, true, 0xFFFF, tsWhole},
        {"read of every set ticked", tsReading, 0, 11, "A 111", false, true, 0xFFFF, tsWhole},
        {"send without changes", tsSending, 0, 0, "A 000", false, false, 0xFFFF, tsWhole},
        {"send with changes", tsSending, 2, 0, "Z 010", true, false, 2, 0},
        // Changes in every set are still only the changes.
        {"send with changes everywhere", tsSending, 11, 0, "Z 111", true, false, 11, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TTransmissionSetForm2 form;
        form.Setup(ThreeSets, c.Changed, "Wejścia\r", c.InFlags, c.Preset);
        EXPECT_EQ(Opening(form), c.Opening);
        EXPECT_EQ(form.rbZmiany->isEnabled(), c.ZmianyEnabled);
        EXPECT_EQ(form.rbWybrane->isEnabled(), c.WybraneEnabled);
        // The details button follows the changes choice and the list follows the free choice, so
        // neither can be used under another radio button.
        EXPECT_EQ(form.bbDetails->isEnabled(), form.rbZmiany->isChecked());
        EXPECT_EQ(form.liZestawy->isEnabled(), form.rbWybrane->isChecked());
        // The mask starts with a value that no case expects, so an answer that was not written is
        // noticed.
        uint16_t mask = 0x1234, flags = c.InFlags;
        form.GetSelection(mask, flags);
        EXPECT_EQ(mask, c.Mask);
        EXPECT_EQ(flags, c.Flags);
    }
}

TEST(TransmissionSetForm2, ARadioClickTicksByItsChoiceAndEverySetTickedIsTheWhole) {
    TTransmissionSetForm2 form;
    // Preset 2 ticks the middle set. After a click on everything and back, that tick returns and
    // not the full list.
    form.Setup(ThreeSets, 0, {}, tsReading, 2);
    form.rbAll->click();
    EXPECT_EQ(Opening(form), "A 111");
    form.rbWybrane->click();
    EXPECT_EQ(Opening(form), "W 010");
    struct Case {
        const char* Ticks;
        uint16_t Mask, Flags;
    };
    // Ticking all three by hand gives 0xFFFF with tsWhole and not 11, while no tick at all gives
    // an empty mask.
    for (const Case c : {Case{"100", 1, 0}, Case{"111", 0xFFFF, tsWhole}, Case{"000", 0, 0}}) {
        SCOPED_TRACE(c.Ticks);
        for (int i = 0; i < 3; ++i)
            form.liZestawy->item(i)->setCheckState(c.Ticks[i] == '1' ? Qt::Checked : Qt::Unchecked);
        uint16_t mask = 0x1234, flags = tsReading;
        form.GetSelection(mask, flags);
        EXPECT_EQ(mask, c.Mask);
        EXPECT_EQ(flags, c.Flags);
    }
}

TEST(GetTransmissionSets, OffersTheUsedSetsAndTheChangedOnesByTheIdMask) {
    const RTransmissionSets sets = {
        {1, "Wejścia"}, {2, "Wyjścia"}, {4, "Nieużywany"}, {8, "Stacje"}};
    // The index is the operation number and the value its set. No operation has 4, so that set is
    // missing from the expected list.
    const std::vector<uint16_t> opMasks = {0, 1, 1, 2, 8, 8};
    struct Case {
        const char* What;
        uint32_t IdMask;
        std::vector<uint32_t> Changed;
        uint16_t ChangedMask;
    };
    // An id keeps its sub-index above bit 16, so 4 + (3 << 16) is still operation 4 with mask 8,
    // and with operation 1 the result is 9. Under 0xFF the id 0x84 is operation 132, past the six
    // entries, and adds nothing; under 0x7F it is operation 4.
    const Case cases[] = {
        {"none changed", 0xFF, {}, 0},
        {"indexed ids keep their operation", 0xFF, {1, 4 + (3 << 16), 4 + (7 << 16)}, 9},
        {"AT: bit 7 is part of the operation", 0xFF, {0x84}, 0},
        {"panel: bit 7 is not", 0x7F, {0x84}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ChangedPackets = c.Changed;
        // List and mask start with leftovers to show that the call replaces both and does not add
        // to them.
        TObjectStrings list = {{"stale", 99}};
        uint16_t changed = 0xFFFF;
        GetTransmissionSets(sets, opMasks, c.IdMask, list, changed);
        ASSERT_EQ(list.size(), 3);
        EXPECT_EQ(list[0].Text, "Wejścia");
        EXPECT_EQ(list[1].Object, 2);
        EXPECT_EQ(list[2].Text, "Stacje");
        EXPECT_EQ(changed, c.ChangedMask);
    }
    // The changed ids are shared by the process and would otherwise reach the next test.
    ClearChangedPackets();
}

} // namespace
