// The three switches of the pages (working mode, medium, partition count) and the wizard.
#include "PagesFixture.h"

namespace {

// One combination of the three switches. Each field is written as decimal text into the
// configuration line of its group, so the test reaches the state by loading and not by clicking.
struct SwitchCase {
    int Mode;       // rgMode index: 0 transmitter, 1 panel
    int Medium;     // rgTrybKom value: 1 GPRS, 0 CLIP/SMS
    int Partitions; // vLiczbaStref index: 0 one, 1 two
};

class Switches : public PagesFixture, public ::testing::WithParamInterface<SwitchCase> {};

// A single Load must derive the whole look of the pages from the three values, whatever their
// combination. The expectations are formulas over panel, gprs and two, so a rule that depends on
// two switches is checked in all its combinations.
TEST_P(Switches, ShowHideEnableAndFillAsTheModeSays) {
    const SwitchCase c = GetParam();
    const bool panel = c.Mode == 1, gprs = c.Medium == 1, two = c.Partitions == 1;
    Load({{"rgMode", QString::number(c.Mode)},
          {"rgTrybKom", QString::number(c.Medium)},
          {"vLiczbaStref", QString::number(c.Partitions)}});
    EXPECT_EQ(form->IsTransmitterMode(), !panel);
    EXPECT_EQ(form->IsGprsMode(), gprs);
    EXPECT_EQ(form->IsSinglePartition(), !two);
    // Load resets both the flag and the packets just before it reads the list, so these lines
    // prove that deriving the controls during a load does not count as an edit.
    EXPECT_FALSE(form->Modified);
    EXPECT_TRUE(ChangedPackets.empty());

    // Tabs.
    const QStringList tabs = VisibleTabs();
    // Tab numbers follow the visible tabs. Transmitter mode hides the arming schedule, so the
    // remaining settings move from 6 to 5 and saving from 7 to 6.
    if (panel) {
        EXPECT_EQ(tabs, (QStringList{"1 - Parametry", "2 - Wejścia/Wyjścia",
                                     "3 - Powiadomienia GSM pozostałe", "4 - Klawiatury",
                                     "5 - Harmonogram uzbrojeń", "6 - Pozostałe ustawienia",
                                     "7 - Zapisywanie"}));
    } else {
        EXPECT_EQ(tabs, (QStringList{"1 - Parametry", "2 - Wejścia/Wyjścia",
                                     "3 - Powiadomienia GSM pozostałe", "4 - Kody",
                                     "5 - Pozostałe ustawienia", "6 - Zapisywanie"}));
    }

    // GPRS-only parts of the parameters page.
    for (const char* name : {"paParams3", "paDownloading", "edKonto1", "edKonto2", "laKonto1"})
        EXPECT_EQ(Shown(name), gprs) << name;
    // Partition 2.
    EXPECT_EQ(Shown("paOpisPart2"), two);
    // With one partition the choice of partition is locked as well as reset to index 0, so a line
    // cannot stay assigned to a partition that is gone.
    for (int n = 1; n <= 14; ++n) {
        EXPECT_EQ(W(In("cmWeGlownaPart", n))->isEnabled(), two) << n;
        if (!two) {
            EXPECT_EQ(Combo(In("cmWeGlownaPart", n))->currentIndex(), 0) << n;
        }
    }
    // Lines 13 and 14 and the panel-only columns.
    for (int n : {13, 14}) {
        EXPECT_EQ(Shown(In("cmWeRo", n)), panel) << n;
        EXPECT_EQ(Shown(In("edWeOpis", n)), panel) << n;
        // The label beside the row must go together with its controls, otherwise a hidden line
        // would leave its caption in the grid.
        EXPECT_EQ(!TFDevice::GridLabel(W(In("cmWeRo", n)), false)->isHidden(), panel) << n;
    }
    for (int n = 1; n <= 12; ++n) {
        EXPECT_TRUE(Shown(In("cmWeRo", n)));
        EXPECT_EQ(Shown(In("cbKon1We", n)), panel);
        // This box needs both panel mode and a line function other than 0, so an inactive line
        // hides it even in panel mode.
        EXPECT_EQ(Shown(In("cbWeK", n)), panel && Value(In("cmWeRo", n)) != 0);
        const int64_t f = Value(In("cmWeRo", n));
        // The additional partition makes sense only with two partitions and a function from 3 to
        // 6: function 3 shows the box, functions 1 and 7 do not.
        EXPECT_EQ(Shown(In("cbWeDodPart", n)), two && f >= 3 && f <= 6) << n;
    }
    // Transmitter mode has no keypads: their assignments are cleared.
    EXPECT_EQ(Box("cbPart1Kb_1")->isChecked(), panel);
    // Function lists: transmitter mode offers only "nieaktywna" and "24 godzinna".
    if (!panel) {
        EXPECT_EQ(Values("cmWeRo_1"), (QList<int64_t>{0, 1}));
    }
    // Monitoring kinds of the medium; "Brak GPRS" always the CLIP/SMS list.
    EXPECT_EQ(Combo("cmWeRRMonA_1")->count(), gprs ? 14 : 5);
    // The output and test lists follow the medium as well, with 14 kinds under GPRS and 5 without
    // it.
    EXPECT_EQ(Combo("cmWyRRMonA_1")->count(), gprs ? 14 : 5);
    EXPECT_EQ(Combo("cmTestAction")->count(), gprs ? 14 : 5);
    EXPECT_EQ(Combo("cmEvRRMon_21")->count(), 5);
    EXPECT_EQ(Combo("cmWeRRClnA_1")->count(), 3);
    // Mode-dependent hints.
    EXPECT_TRUE(W("laWeRRMonA")->toolTip().contains(gprs ? "GPRS+CLIP/SMS" : "CLIP+SMS najpierw"));
}

// Two values for each of three switches give eight cases, and all of them are listed.
INSTANTIATE_TEST_SUITE_P(AllSwitches, Switches,
                         ::testing::Values(SwitchCase{0, 1, 0}, SwitchCase{0, 1, 1},
                                           SwitchCase{0, 0, 0}, SwitchCase{0, 0, 1},
                                           SwitchCase{1, 1, 0}, SwitchCase{1, 1, 1},
                                           SwitchCase{1, 0, 0}, SwitchCase{1, 0, 1}));

using Wizard = PagesFixture;

// Choosing a mode and pressing Forward must move to the parameters page, fill the line functions
// with the defaults of that mode and rename the tabs.
TEST_F(Wizard, ForwardOnTheModePageAppliesTheModeAndItsDefaults) {
    struct Case {
        int Mode;
        QList<int64_t> Lines;
        QString Keypads;
    };
    for (const Case& c : {Case{0, QList<int64_t>(14, 0), "4 - Kody"},
                          Case{1, {2, 1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0, 0, 0}, "4 - Klawiatury"}}) {
        // A new editor for each case brings back the mode page and keeps defaults of the previous
        // mode from leaking into the next.
        form.reset();
        Start({});
        ASSERT_EQ(form->PageControl->currentWidget(), form->tsMode);
        Find<TRadioGroup>("rgMode")->SetItemIndex(c.Mode);
        form->bbForwardClick();
        EXPECT_EQ(form->PageControl->currentWidget(), form->tsParams) << c.Mode;
        EXPECT_EQ(form->txPanel->text(), QStringLiteral("1 - Parametry"));
        for (int n = 1; n <= 14; ++n)
            EXPECT_EQ(Value(In("cmWeRo", n)), c.Lines[n - 1]) << c.Mode << " line " << n;
        for (int n = 1; n <= 14; ++n)
            EXPECT_EQ(Value(In("cmWeRRMonA", n)), 0);
        EXPECT_TRUE(VisibleTabs().contains(c.Keypads));
        EXPECT_EQ(VisibleTabs().contains("5 - Harmonogram uzbrojeń"), c.Mode == 1);
    }
}

TEST_F(Wizard, ButtonsStepThroughTheVisibleTabsOnly) {
    Load({{"rgMode", "0"}});
    // Navigation only: the pages' own checks are tested with the pages.
    form->Hooks.CheckPage = [](QWidget*, bool) { return true; };
    // The walk starts behind the mode page, because Back is already disabled here.
    form->SelectPage(form->tsParams);
    EXPECT_FALSE(form->bbBack->isEnabled()) << "no way back to the mode page";
    QList<QWidget*> visited{form->PageControl->currentWidget()};
    // The six expected pages need five steps; the limit of 8 ends the loop even if Forward never
    // becomes disabled.
    for (int i = 0; i < 8 && form->bbForward->isEnabled(); ++i) {
        form->bbForwardClick();
        visited.append(form->PageControl->currentWidget());
    }
    EXPECT_EQ(visited, (QList<QWidget*>{form->tsParams, form->tsWe, form->tsReactions,
                                        form->tsKeyboards, form->tsSettings, form->tsFinish}));
    EXPECT_FALSE(form->bbForward->isEnabled());
    EXPECT_TRUE(form->bbBack->isEnabled());
    form->bbBackClick();
    EXPECT_EQ(form->PageControl->currentWidget(), form->tsSettings);
    form->bbBackClick();
    EXPECT_EQ(form->PageControl->currentWidget(), form->tsKeyboards);
}

TEST_F(Wizard, AFailedPageCheckKeepsTheUserOnThePage) {
    Load();
    form->SelectPage(form->tsParams);
    QList<bool> quiet;
    // The hook fails every page and records how it was asked, so one list tells both that the
    // check ran and whether it was to be quiet.
    form->Hooks.CheckPage = [&](QWidget*, bool Quiet) {
        quiet.append(Quiet);
        return false;
    };
    form->bbForwardClick();
    EXPECT_EQ(form->PageControl->currentWidget(), form->tsParams);
    // Forward asks loudly, exactly once, and a failed check stops the move.
    EXPECT_EQ(quiet, QList<bool>{false});
    // A tab click is never refused; it rechecks the page it leaves quietly.
    quiet.clear();
    // Changing the current index of the tab bar takes the same path as a tab click; page indexes
    // serve as tab indexes here.
    form->TabBar->setCurrentIndex(form->PageControl->indexOf(form->tsWe));
    EXPECT_EQ(form->PageControl->currentWidget(), form->tsWe);
    EXPECT_EQ(quiet, QList<bool>{true});
}

TEST_F(Wizard, FinishingPageCountsTheValidityImages) {
    Load(); // its mandatory fields are empty, so some pages carry the invalid image
    // Gives every tab that carries an image the valid one, 1, then sets Image on the inputs tab
    // alone, so that tab decides the result. Selecting tsDevInfo first makes each call enter the
    // finishing page anew, which is when the images are counted.
    auto finishWithInputsImage = [this](int Image) {
        form->SelectPage(form->tsDevInfo);
        for (int t = 0; t < form->TabBar->count(); ++t)
            if (form->TabBar->tabData(t).isValid()) form->TabBar->setTabData(t, 1);
        form->TabBar->setTabData(form->PageControl->indexOf(form->tsWe), Image);
        form->SelectPage(form->tsFinish);
    };
    // One invalid image, 0, is enough to make the configuration incomplete.
    finishWithInputsImage(0);
    EXPECT_FALSE(form->Complete);
    EXPECT_TRUE(Find<QLabel>("laFinish")->text().startsWith("Edycja konfiguracji została"));
    finishWithInputsImage(1);
    EXPECT_TRUE(form->Complete);
}

TEST_F(Wizard, SignalLevelPictures) {
    // The pairs sit on the edges of the ranges: below 2 gives picture 0, 2 to 6 gives 1, 7 and 8
    // give 2, 9 to 11 give 3, 12 to 14 give 4, and 15 to 31 give 5. Values outside 0 to 31 and
    // text that is no number fall back to 0.
    const std::pair<const char*, int> cases[] = {
        {"0", 0},  {"1", 0},  {"2", 1},  {"6", 1},  {"7", 2},  {"8", 2},  {"9", 3}, {"11", 3},
        {"12", 4}, {"14", 4}, {"15", 5}, {"31", 5}, {"32", 0}, {"-3", 0}, {"x", 0}, {"", 0}};
    for (const auto& [text, picture] : cases)
        EXPECT_EQ(TFDevice::SignalPicture(QLatin1String(text)), picture) << text;
    Start({});
    form->ShowSignalLevel("20");
    EXPECT_EQ(form->SignalLevelPicture, 5);
    EXPECT_FALSE(form->imgSM->pixmap().isNull());
}

TEST_F(Wizard, RestartFailureIsReportedAndSendingGoesOn) {
    Start({});
    // The restart fails here, yet the result is true: the user gets a message and the caller may
    // carry on.
    EXPECT_TRUE(form->ConfirmRestart());
    EXPECT_TRUE(boxes.Texts().last().startsWith("Restart urządzenia nie powiódł się."));
    const auto shown = boxes.shown.size();
    form->Hooks.RestartDevice = [] { return true; };
    EXPECT_TRUE(form->ConfirmRestart());
    // A successful restart adds no message box, so the count stays as it was.
    EXPECT_EQ(boxes.shown.size(), shown);
}

TEST_F(Wizard, ShrinkingKeepsThePageListAtItsInitialSize) {
    Start({});
    form->resize(1200, 900);
    // Resize events are delivered through the event loop, so the sizes can be read only after it
    // has run.
    QCoreApplication::processEvents();
    ASSERT_GT(form->InitialClientHeight, 0) << "recorded at the first resize";
    form->resize(300, 200);
    QCoreApplication::processEvents();
    // The recorded size becomes the minimum of the page list, so a window of 300 by 200 cannot
    // squeeze the pages below it.
    EXPECT_GE(form->PageControl->minimumWidth(), form->InitialClientWidth);
    EXPECT_GE(form->PageControl->minimumHeight(), form->InitialClientHeight);
}

} // namespace
