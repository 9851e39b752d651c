// The input lines: what a function offers, the interlocks of the options, the notification
// rows and the one arming input of a partition.
#include "PagesFixture.h"

#include "platform/SpinEdit.h"
#include "qx417/QX417Defs.h"

#include "foundation/LSBNum.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QTimer>

namespace {

using InputLines = PagesFixture;

TEST_F(InputLines, FunctionDecidesTheLineControls) {
    // Stored indexes count from 0: vLiczbaStref 1 means two partitions and cmWeGlownaPart_4 0
    // means partition 1. The keypad is taken off partition 1, because with it assigned the
    // functions 8 and 9 would not be available.
    Load({{"vLiczbaStref", "1"}, {"cbPart1Kb_1", "0"}, {"cmWeGlownaPart_4", "0"}});
    // F is the function under test and each flag a group of controls that must be offered or
    // withdrawn together.
    struct Case {
        int F;
        bool Type, C, Notify, L, Options, R;
    };
    // Function 7 keeps the notifications but loses the options, 8 and 9 have no notifications, and
    // only 5 offers cbWeR.
    const Case cases[] = {
        {0, false, false, false, false, false, false}, {1, true, true, true, true, false, false},
        {2, true, true, true, true, false, false},     {3, true, true, true, true, true, false},
        {5, true, true, true, true, true, true},       {6, true, true, true, true, true, false},
        {7, true, false, true, false, false, false},   {8, true, true, false, true, false, false},
        {9, true, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Line 4 is in partition 1 and the only line with a function there.
        for (int n = 1; n <= 14; ++n)
            if (n != 4) Choose(In("cmWeRo", n), 0);
        // One form serves all the cases, so each choice must also undo what the function before it
        // left.
        Choose("cmWeRo_4", c.F);
        EXPECT_EQ(Shown("cmWeTyp_4"), c.Type) << c.F;
        EXPECT_EQ(Shown("edWePob_4"), c.Type) << c.F;
        EXPECT_EQ(Shown("cbWeC_4"), c.C) << c.F;
        for (const char* key : {"cmWeRRMonA", "cbWeA", "edSBLongWeA", "bbWeA", "edSBNumP",
                                "edWeWyz", "cmWeRRClnA", "cbClnWeP", "bbClnWeA"})
            EXPECT_EQ(Shown(In(key, 4)), c.Notify) << c.F << " " << key;
        // The box counts as offered only when it is both shown and enabled; hiding and greying are
        // not told apart here.
        EXPECT_EQ(Shown("vWeL_4") && W("vWeL_4")->isEnabled(), c.L) << c.F;
        for (const char* key : {"vWeN", "vWeZ", "vWeU", "vWeG", "vWeD", "cbWeDodPart"})
            EXPECT_EQ(Shown(In(key, 4)), c.Options) << c.F << " " << key;
        EXPECT_EQ(Shown("cbWeR_4"), c.R) << c.F;
        EXPECT_EQ(Shown("cbWeK_4"), c.F != 0) << c.F;
        // Function 7 still leaves this box enabled, although choosing it clears the mark, as the
        // next test shows.
        EXPECT_EQ(W("cbKon1We_4")->isEnabled(), c.F != 0 && c.F != 8 && c.F != 9) << c.F;
        EXPECT_FALSE(W("cbKon2We_4")->isEnabled()) << "line of partition 1";
    }
}

TEST_F(InputLines, FireFunctionClearsTheArmingOptions) {
    Load({{"vLiczbaStref", "1"}, {"cmWeRo_3", "3"}, {"cmWeGlownaPart_3", "0"}});
    // vWeN is left out, because the night option and the additional partition exclude each other
    // and cbWeDodPart is clicked next.
    for (const char* key : {"vWeZ", "vWeU", "vWeG", "vWeD", "cbKon1We", "vWeL"})
        Click(In(key, 3));
    Click("cbWeDodPart_3");
    // The options must really be on before the change, or finding them off afterwards would prove
    // nothing.
    for (const char* key : {"vWeZ", "vWeU", "vWeG", "vWeD", "cbKon1We", "cbWeDodPart", "vWeL"})
        ASSERT_TRUE(Box(In(key, 3))->isChecked()) << key;
    EXPECT_TRUE(Shown("vLLCzas_3")) << "a counting line shows its window";
    // Taking an option away must also clear it, so that no mark stays set in a control the user
    // can no longer change.
    Choose("cmWeRo_3", 7);
    for (const char* key :
         {"vWeN", "vWeZ", "vWeU", "vWeG", "vWeD", "cbKon1We", "cbKon2We", "cbWeDodPart", "vWeL"})
        EXPECT_FALSE(Box(In(key, 3))->isChecked()) << key;
    EXPECT_FALSE(Shown("cbWeC_3"));
    EXPECT_FALSE(W("vWeL_3")->isEnabled());
    EXPECT_FALSE(Shown("vLLCzas_3"));
}

TEST_F(InputLines, DisarmingInputOnlyForImmediateLines) {
    Load({{"cmWeRo_5", "5"}});
    ASSERT_TRUE(Shown("cbWeR_5"));
    Click("cbWeR_5");
    // Going from 5 to 4 withdraws the box, and the mark set on it must go as well.
    Choose("cmWeRo_5", 4);
    EXPECT_FALSE(Shown("cbWeR_5"));
    EXPECT_FALSE(Box("cbWeR_5")->isChecked());
}

// The exclusion works both ways: the night option greys the two others, and either of them greys
// the night option. Each click toggles, so the second click on a box frees its rivals again.
TEST_F(InputLines, NightOptionExcludesAdditionalPartitionAndNightDisarming) {
    Load({{"vLiczbaStref", "1"}, {"cmWeRo_5", "5"}});
    Click("vWeN_5");
    EXPECT_FALSE(W("cbWeDodPart_5")->isEnabled());
    EXPECT_FALSE(W("cbWeR_5")->isEnabled());
    Click("vWeN_5");
    Click("cbWeR_5");
    EXPECT_FALSE(W("vWeN_5")->isEnabled());
    Click("cbWeR_5");
    EXPECT_TRUE(W("vWeN_5")->isEnabled());
    // The night box is free at this point, so the additional partition alone is what blocks it
    // again.
    Click("cbWeDodPart_5");
    EXPECT_FALSE(W("vWeN_5")->isEnabled());
    EXPECT_FALSE(Box("vWeN_5")->isChecked());
}

TEST_F(InputLines, ConjunctionGroupFollowsThePartition) {
    Load({{"vLiczbaStref", "1"}, {"cmWeRo_2", "3"}});
    Click("cbKon1We_2");
    // Index 1 is partition 2. The mark for group 1 must go, because the line no longer belongs to
    // that partition, and it is not moved over to group 2.
    Combo("cmWeGlownaPart_2")->setCurrentIndex(1);
    EXPECT_FALSE(W("cbKon1We_2")->isEnabled());
    EXPECT_FALSE(Box("cbKon1We_2")->isChecked());
    EXPECT_TRUE(W("cbKon2We_2")->isEnabled());
    EXPECT_EQ(form->GetLinePartition(1), 2);
    EXPECT_EQ(W("paWejscie1_2")->palette().color(QPalette::Window), TFDevice::PartitionColour(2));
}

TEST_F(InputLines, OnePartitionHidesAdditionalPartition) {
    Load({{"vLiczbaStref", "1"}, {"cmWeRo_9", "3"}, {"cmWeGlownaPart_9", "1"}});
    ASSERT_TRUE(Shown("cbWeDodPart_9"));
    // Index 0 means one partition. The index is set by code, so Clicked is emitted by hand to
    // stand for the user's click.
    Find<TRadioGroup>("vLiczbaStref")->SetItemIndex(0);
    emit Find<TRadioGroup>("vLiczbaStref")->Clicked();
    EXPECT_FALSE(Shown("cbWeDodPart_9"));
    EXPECT_FALSE(W("cmWeGlownaPart_9")->isEnabled());
    EXPECT_EQ(Combo("cmWeGlownaPart_9")->currentIndex(), 0);
    EXPECT_TRUE(form->Modified);
}

TEST_F(InputLines, OneArmingInputPerPartition) {
    // No keypad assigned; lines 1 to 6 are in partition 2, 7 to 14 in partition 1 by default,
    // so the partition of lines 1 and 3 is set to 1 here.
    Load({{"vLiczbaStref", "1"},
          {"cbPart1Kb_1", "0"},
          {"cmWeGlownaPart_1", "0"},
          {"cmWeGlownaPart_3", "0"},
          {"cmWeRo_1", "3"},
          {"cmWeRo_3", "3"}});
    Choose("cmWeRo_3", 8);
    EXPECT_FALSE(Shown("cmWeRRMonA_3"));
    EXPECT_FALSE(Shown("edWeWyz_3"));
    EXPECT_EQ(Find<QLabel>("txUzyteWejscie1")->text(),
              QStringLiteral("Wejście 3, uzbr./rozbr. impulsem"));
    for (int n = 7; n <= 14; ++n) {
        EXPECT_FALSE(Values(In("cmWeRo", n)).contains(8)) << n;
        EXPECT_FALSE(Values(In("cmWeRo", n)).contains(9)) << n;
    }
    EXPECT_TRUE(Values("cmWeRo_1").contains(9)) << "an earlier line keeps them";
    EXPECT_TRUE(Values("cmWeRo_2").contains(9)) << "partition 2 has its own";
    Choose("cmWeRo_1", 9);
    EXPECT_EQ(Value("cmWeRo_3"), 0);
    EXPECT_EQ(Combo("cmWeRo_3")->currentText(), QStringLiteral("nieaktywna"));
    EXPECT_FALSE(Values("cmWeRo_3").contains(8));
    EXPECT_TRUE(Find<QLabel>("txUzyteWejscie1")->text().startsWith("Wejście 1, "));
    EXPECT_EQ(Find<QLabel>("txUzyteWejscie2")->text(), QStringLiteral("<brak>"));
}

TEST_F(InputLines, AssignedKeypadAllowsNoArmingInput) {
    Load({{"cmWeRo_8", "8"}}); // keypad 1 is assigned to partition 1 by default
    EXPECT_EQ(Value("cmWeRo_8"), 0) << "loading resets it";
    // The load's later passes of the rule find no arming input left in the partition.
    EXPECT_EQ(Find<QLabel>("txUzyteWejscie1")->text(), QStringLiteral("<brak>"));
    EXPECT_FALSE(Values("cmWeRo_7").contains(8));
}

TEST_F(InputLines, NotificationKindDecidesTheRow) {
    Load({{"rgTrybKom", "1"}, {"cmWeRo_1", "3"}});
    // The number is put straight into the first book entry. Index is the list it joins: 0 for
    // cbWeA_1 and 1 for cbWeP_1. Lists set before stay set.
    auto addPhone = [](int Index) {
        PhoneBook[0].Number = "600100200";
        PhoneBook[0].MonitoringSet.SetFlag(Index);
    };
    addPhone(0);
    // The book was changed behind the form's back, so the lists are refreshed before the row is
    // tested.
    form->RefreshListPhones();
    // "Tylko GPRS": directions and codes, no phones.
    Choose("cmWeRRMonA_1", 16);
    EXPECT_TRUE(W("cbWeA_1")->isEnabled());
    EXPECT_TRUE(Box("cbWeA_1")->isChecked()) << "the trigger is the default direction";
    EXPECT_TRUE(W("edSBLongWeA_1")->isEnabled());
    EXPECT_EQ(Edit("edSBLongWeA_1")->text(), QStringLiteral("11")) << "filled with its default";
    EXPECT_FALSE(W("bbWeA_1")->isEnabled());
    EXPECT_FALSE(PhoneBook[0].MonitoringSet.IsSet(0)) << "phones of a GPRS row are cleared";
    EXPECT_TRUE(Edit("edSBNumA_1")->text().isEmpty());
    // "Tylko CLIP": no code, phones for a checked direction.
    Choose("cmWeRRMonA_1", 1);
    EXPECT_FALSE(W("edSBLongWeA_1")->isEnabled());
    EXPECT_TRUE(Edit("edSBLongWeA_1")->text().isEmpty());
    EXPECT_TRUE(W("bbWeA_1")->isEnabled());
    EXPECT_TRUE(W("edSBNumA_1")->isEnabled());
    // A row with a kind keeps one direction.
    Click("cbWeA_1");
    // The only direction cannot be switched off: the click leaves it checked. The other has to be
    // checked first, and then this one can go.
    EXPECT_TRUE(Box("cbWeA_1")->isChecked());
    Click("cbWeP_1");
    Click("cbWeA_1");
    EXPECT_FALSE(Box("cbWeA_1")->isChecked());
    EXPECT_TRUE(Box("cbWeP_1")->isChecked());
    // Kind 0: everything off, the row's phones gone.
    addPhone(1);
    Choose("cmWeRRMonA_1", 0);
    for (const char* key : {"cbWeA", "cbWeP"}) {
        EXPECT_FALSE(W(In(key, 1))->isEnabled());
        EXPECT_FALSE(Box(In(key, 1))->isChecked());
    }
    EXPECT_FALSE(W("bbWeP_1")->isEnabled());
    EXPECT_FALSE(PhoneBook[0].MonitoringSet.IsSet(1));
    // User rows: "SMS" gives phones.
    Choose("cmWeRRClnA_1", 1);
    EXPECT_TRUE(Box("cbClnWeA_1")->isChecked());
    EXPECT_TRUE(W("bbClnWeA_1")->isEnabled());
    EXPECT_FALSE(W("bbClnWeP_1")->isEnabled());
    // The book is global and outlives the form, so the entry is emptied for the tests that follow.
    PhoneBook[0] = TPhoneEntry{};
}

// The values tested read as a low part plus 8 or 16 for GPRS: 9 = 8 + 1 and 17 = 16 + 1 both give
// GPRS with CLIP, and 12 = 8 + 4 and 20 = 16 + 4 both give GPRS with SMS. 18 and 19 decode alike.
TEST_F(InputLines, KindDecoding) {
    struct Case {
        int Value;
        bool Gprs, Clip, Sms;
    };
    for (const Case& c :
         {Case{0, false, false, false}, Case{16, true, false, false}, Case{17, true, true, false},
          Case{18, true, true, true}, Case{19, true, true, true}, Case{20, true, false, true},
          Case{9, true, true, false}, Case{12, true, false, true}, Case{1, false, true, false},
          Case{3, false, true, true}, Case{4, false, false, true}}) {
        bool g = false, cl = false, s = false;
        TFDevice::DecodeMonitoringKind(c.Value, g, cl, s);
        EXPECT_EQ(std::tuple(g, cl, s), std::tuple(c.Gprs, c.Clip, c.Sms)) << c.Value;
    }
}

TEST_F(InputLines, ActivationTimeHintInTheUsersDecimals) {
    // Set before loading, so that every hint is formatted with the decimal comma. The default
    // locale belongs to the whole process and is put back at the end.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    Load({{"cmWeRo_2", "3"}});
    auto* spin = Find<TSpinEdit>("edWePob_2");
    // Going through 5 makes the 4 a real change whatever the field held before. The field counts
    // tenths of a second, so 4 shows as 0,4s.
    spin->SetValue(5);
    spin->SetValue(4);
    EXPECT_TRUE(spin->toolTip().startsWith(
        QStringLiteral("0,4s. Czas pobudzenia - określa minimalny czas potrzebny do pobudzenia "
                       "wejścia (od 0,1 do 30 s)")))
        << spin->toolTip().toStdString();
    QLocale::setDefault(QLocale::c());
}

TEST_F(InputLines, UserChangeEndsInTheChangeHook) {
    Load({{"cmWeRo_6", "3"}});
    // Loading itself must not count as a change, or the check after Choose would prove nothing.
    ASSERT_FALSE(form->Modified);
    Choose("cmWeRo_6", 4);
    EXPECT_TRUE(form->Modified);
    // The mask strips the flags from the tag and leaves the address of the row. Other packets may
    // be in the list as well, so the address is searched for and not compared with the whole list.
    EXPECT_NE(std::find(ChangedPackets.begin(), ChangedPackets.end(),
                        static_cast<uint32_t>(GetTag(W("cmWeRo_6")) & tfAddressMask)),
              ChangedPackets.end());
}

TEST_F(InputLines, SmsTextsRefuseOtherCharacters) {
    Load();
    Edit("edWeOpis_1")->setFocus();
    // The accented letter and both braces are dropped, while the underscore and the digit pass, so
    // the rest of the text is kept.
    Type(Edit("edWeOpis_1"), QStringLiteral("Drzwi_ż{1}"));
    EXPECT_EQ(Edit("edWeOpis_1")->text(), QStringLiteral("Drzwi_1"));
}

} // namespace

namespace {

// Answers the number list the next time it opens: selects the rows of Entries (0-based) and
// closes it with Result.
void AnswerNumberList(std::vector<int> Entries, int Result) {
    // Must be called before the click that opens the list: the click returns only when the list is
    // closed, and the timer fires inside the list's own event loop. The arguments are captured by
    // value, as this function has returned by then.
    QTimer::singleShot(0, [Entries, Result] {
        auto* list = qobject_cast<TLSBNum*>(QApplication::activeModalWidget());
        ASSERT_NE(list, nullptr);
        for (int e : Entries) {
            if (!list->GoToRow(e)) {
                ADD_FAILURE() << "no row " << e << " in the number list";
                list->reject(); // never leave the dialog waiting for a person
                return;
            }
            list->Row(e).cbWybrany->click();
        }
        if (Result == NumberListOK)
            list->bbOKClick();
        else if (Result == NumberListMultiple)
            list->bbPowielClick();
        else
            list->reject();
        // A list that stays open would hold the click forever, so the failure is reported and the
        // list closed by force.
        if (list->isVisible()) {
            ADD_FAILURE() << "the number list refused to close";
            list->reject();
        }
    });
}

class PhoneLists : public PagesFixture {
protected:
    // Loads Changes with a phone book of two numbers; the second is already on the list of
    // line 2's trigger notification. The book comes with the configuration, as from a file.
    void LoadWithBook(TChanges Changes) {
        AddBook(Changes, {{2, "600100200", "Ochrona"}, {3, "600300400", "", {2}}});
        Load(Changes);
    }
    void TearDown() override {
        // The book is global, so entries left here would show up in later tests.
        for (TPhoneEntry& e : PhoneBook)
            e = TPhoneEntry{};
        PagesFixture::TearDown();
    }
};

TEST_F(PhoneLists, OkAssignsTheSelectedNumbersToTheRow) {
    LoadWithBook(
        {{"cmWeRo_1", "3"}, {"cmWeRRMonA_1", "1"}, {"cmWeRo_2", "3"}, {"cmWeRRMonA_2", "1"}});
    ASSERT_TRUE(W("bbWeA_1")->isEnabled());
    // The rows count from 0 and match the indexes of PhoneBook checked below.
    AnswerNumberList({1, 2}, NumberListOK);
    Find<QPushButton>("bbWeA_1")->click();
    EXPECT_TRUE(PhoneBook[1].MonitoringSet.IsSet(0));
    EXPECT_TRUE(PhoneBook[2].MonitoringSet.IsSet(0));
    EXPECT_TRUE(PhoneBook[2].MonitoringSet.IsSet(2)) << "its other list stays";
    EXPECT_EQ(Edit("edSBNumA_1")->text(), QStringLiteral("600100200"));
    // The field shows only the first number; the hint lists them all, one to a line.
    EXPECT_EQ(Edit("edSBNumA_1")->toolTip(), QStringLiteral("600100200\n600300400"));
    EXPECT_EQ(Find<QPushButton>("bbWeA_1")->property("Glyph").toInt(), 2);
    EXPECT_FALSE(PhoneBook[1].MonitoringSet.IsSet(2)) << "line 2 untouched";
    EXPECT_TRUE(form->Modified);
}

TEST_F(PhoneLists, ApplyToAllCopiesToEveryEnabledRowOfTheFamily) {
    LoadWithBook({{"cmWeRo_1", "3"},
                  {"cmWeRRMonA_1", "1"},
                  {"cmWeRo_2", "3"},
                  {"cmWeRRMonA_2", "1"},
                  {"cmWeRo_3", "3"}});
    AnswerNumberList({1}, NumberListMultiple);
    Find<QPushButton>("bbWeA_1")->click();
    EXPECT_TRUE(PhoneBook[1].MonitoringSet.IsSet(0));
    EXPECT_TRUE(PhoneBook[1].MonitoringSet.IsSet(2)) << "line 2 has an enabled button";
    EXPECT_FALSE(PhoneBook[1].MonitoringSet.IsSet(4)) << "line 3 has no kind";
}

TEST_F(PhoneLists, CancelLeavesTheBookUntouched) {
    LoadWithBook({{"cmWeRo_1", "3"}, {"cmWeRRMonA_1", "1"}});
    // The number is selected before the list is cancelled, so the test shows that a selection
    // reaches the book only when the list is confirmed.
    AnswerNumberList({1}, NumberListCancel);
    Find<QPushButton>("bbWeA_1")->click();
    EXPECT_FALSE(PhoneBook[1].MonitoringSet.IsSet(0));
    EXPECT_EQ(PhoneBook[1].Description, QStringLiteral("Ochrona"));
}

} // namespace
