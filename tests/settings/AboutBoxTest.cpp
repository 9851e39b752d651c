/*
 * Checks the about box and the licence form as real widgets: labels filled from the version block,
 * the switch between splash and dialog, and the button that stays disabled until a choice is made.
 * The version block is shared by the whole program, so the tests that check its labels set it
 * before they create a box.
 */
#include "foundation/AboutBox.h"
#include "foundation/LicenceForm.h"

#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

TEST(AboutBox, ShowsTheVersionBlock) {
    QGuiApplication::setApplicationDisplayName("TOLVERN 2009");
    struct Case {
        TVersionInfo Info;
        const char* Version;
    };
    const Case cases[] = {
        {{"2.1 beta", 2, 1, 0, 7, "(c) Tolvern", "Konfigurator"}, "2.1 beta"},
        {{"", 2, 1, 0, 7, "(c) Tolvern", "Konfigurator"}, "2.1.0.7"},
    };
    for (const Case& c : cases) {
        SetProgramVersionInfo(c.Info);
        TAboutBox box;
        EXPECT_EQ(box.windowTitle(), "TOLVERN 2009");
        EXPECT_EQ(box.ProductName->text(), "TOLVERN 2009");
        EXPECT_EQ(box.Version->text(), c.Version);
        EXPECT_EQ(box.Copyright->text(), "(c) Tolvern");
        EXPECT_EQ(box.Comments->text(), "Konfigurator");
        EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);
    }
}

TEST(AboutBox, WithoutAVersionBlockTheLabelsStayEmpty) {
    // Clears the block that an earlier test may have left behind.
    SetProgramVersionInfo(std::nullopt);
    TAboutBox box;
    EXPECT_EQ(box.Version->text(), "");
    EXPECT_EQ(box.Copyright->text(), "");
    EXPECT_EQ(box.Comments->text(), "");
}

TEST(AboutBox, SplashWithStatusThenOKHides) {
    TAboutBox box;
    box.SetSplash(true);
    EXPECT_FALSE(box.StatusBar->isVisible());
    // ShowStatus brings the box up by itself; nothing here calls show().
    box.ShowStatus("Inicjalizacja danych...");
    EXPECT_TRUE(box.isVisible());
    EXPECT_TRUE(box.StatusBar->isVisible());
    EXPECT_FALSE(box.OKButton->isVisible());
    EXPECT_EQ(box.StatusBar->currentMessage(), "Inicjalizacja danych...");
    box.SetSplash(false);
    EXPECT_TRUE(box.OKButton->isVisible());
    QTest::mouseClick(box.OKButton, Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());
}

TEST(LicenceForm, NextIsEnabledOnceAChoiceIsMade) {
    TLicenceForm form;
    EXPECT_EQ(form.windowTitle(), "Umowa licencyjna");
    EXPECT_EQ(form.ItemIndex(), -1);
    EXPECT_FALSE(form.btNext->isEnabled());
    EXPECT_TRUE(form.meLicence->isReadOnly());
    // ItemIndex goes from -1, nothing chosen, to 1 for rejecting; even a rejection enables the
    // button.
    QTest::mouseClick(form.rbReject, Qt::LeftButton);
    EXPECT_EQ(form.ItemIndex(), 1);
    EXPECT_TRUE(form.btNext->isEnabled());
    EXPECT_EQ(form.rbAccept->text(), "Akceptuję umowę");
    EXPECT_EQ(form.rbReject->text(), "Nie akceptuję umowy");
}
