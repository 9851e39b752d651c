// The access-code and MAC-address dialogs, typed into with real key events.
#include "foundation/FCode.h"

#include "ModalScript.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class CodeDialog : public ::testing::Test {
protected:
    // DevCodeBuild is global, so the library setting of one test would otherwise reach the next.
    void TearDown() override { DevCodeBuild = TDevCodeBuild::Program; }
};

// An initial value that does not fit is replaced by as many zeros as the length asks for. OK is
// pressed without typing, so the code returned must equal the text shown.
TEST_F(CodeDialog, InitialShownOnlyWhenItFits) {
    struct Case {
        const char* initial;
        const char* allowed;
        int length;
        const char* shown;
    } const cases[] = {
        {"1234", "0123456789", 4, "1234"},
        {"123", "0123456789", 4, "0000"}, // wrong length
        {"1234", "0123456789", 3, "000"},
        {"12A4", "0123456789", 4, "0000"}, // a character outside the set
        {"1234", "", 4, "0000"},           // an empty set admits nothing here
    };
    for (const Case& c : cases) {
        const int length = c.length;
        QString code = "CUR";
        QString shown, current, caption;
        // The script is registered first because InputCode blocks until its dialog closes.
        WhenModal<TDevCodeForm>([&](TDevCodeForm* f) {
            shown = f->edKod->text();
            current = f->txCurrCode->text();
            caption = f->windowTitle();
            EXPECT_FALSE(f->bbCancel->isVisible());
            f->bbOK->click();
        });
        EXPECT_TRUE(InputCode("Kod", code, c.initial, c.allowed, length));
        EXPECT_EQ(shown, c.shown) << c.initial;
        EXPECT_EQ(current, "CUR");
        EXPECT_EQ(caption, "Kod");
        EXPECT_EQ(code, c.shown);
    }
}

// Four keys fill the four places, which brings the caret back to 0. The typed letters come back in
// upper case.
TEST_F(CodeDialog, TypingOvertypesUpperCasedAndWrapsToTheFirstPlace) {
    QString code = "D4B8";
    int caret = -1;
    WhenModal<TDevCodeForm>([&](TDevCodeForm* f) {
        QTest::keyClicks(f->edKod, "ab12");
        caret = f->edKod->cursorPosition();
        QTest::keyClick(f, Qt::Key_Escape); // the program build cannot be cancelled
        EXPECT_TRUE(f->isVisible());
        f->bbOK->click();
    });
    EXPECT_TRUE(InputAccessCode(QString::fromUtf8("Zmiana kodu dostępu"), code));
    EXPECT_EQ(code, "AB12");
    EXPECT_EQ(caret, 0);
}

// Cancel returns false, yet code still receives the entry: "x" overtypes the first zero of "0000"
// and gives "X000".
TEST_F(CodeDialog, LibraryBuildGivesTheEntryAlsoOnCancel) {
    DevCodeBuild = TDevCodeBuild::Library;
    QString code = "D4B8";
    QString label;
    WhenModal<TDevCodeForm>([&](TDevCodeForm* f) {
        label = f->laKod->text();
        EXPECT_EQ(f->edKod->text(), "0000");
        QTest::keyClicks(f->edKod, "x");
        f->bbCancel->click();
    });
    EXPECT_FALSE(InputAccessCode("Zmiana kodu", code));
    EXPECT_EQ(label, "Nowy kod:");
    EXPECT_EQ(code, "X000");
}

// The six digits are padded on the left to twelve. Of the keys "fgz9", g and z are refused without
// moving the caret, so F and 9 replace the first two zeros.
TEST_F(CodeDialog, MacAddressTakesHexDigitsOnly) {
    QString mac = "1A2B3C";
    WhenModal<TDevCodeForm>([&](TDevCodeForm* f) {
        EXPECT_EQ(f->laKod->text(), "Adres MAC:");
        EXPECT_EQ(f->edKod->text(), "0000001A2B3C");
        QTest::keyClicks(f->edKod, "fgz9");
        f->bbOK->click();
    });
    EXPECT_TRUE(InputMacAddress("Zmiana adresu MAC", mac));
    EXPECT_EQ(mac, "F900001A2B3C");
}

} // namespace
