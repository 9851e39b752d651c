/*
 * Drives the login, password change and licence windows through real key presses and mouse clicks
 * and checks what ends up in the settings. The functions under test block in a modal window, so
 * each test first sets up a ModalScript whose steps run from the event loop while the call is
 * waiting. The fixture gives each test a temporary root folder and collects message texts in
 * boxes. The script must exist before the blocking call, and its counters are read after it.
 */
#include "foundation/Folders.h"
#include "foundation/LicenceForm.h"
#include "foundation/LoginForm.h"
#include "foundation/tvTools.h"

#include "ModalScript.h"
#include "ScriptedMessages.h"
#include "TestPaths.h"

#include <QFile>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Returns null after recording a failure when the window is of another type. A fatal assertion
// cannot be used in a function that returns a value, so the callers assert on the result
// themselves.
TLoginForm* Login(QWidget* window) {
    auto* form = qobject_cast<TLoginForm*>(window);
    EXPECT_TRUE(form) << "not the login window";
    return form;
}

// Clears first, because a window that stayed open may still hold the text of an earlier step. The
// text goes in as key presses, so the edit treats it like user input.
void Type(QLineEdit* edit, const QString& text) {
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Types the passwords of the step and confirms with a click on OK.
ModalScript::TStep Enter(const QString& password, const QString& newPassword = QString(),
                         const QString& check = QString()) {
    // Captures by copy: the step runs later from the event loop, when the arguments of Enter are
    // gone.
    return [=](QWidget* window) {
        TLoginForm* form = Login(window);
        ASSERT_TRUE(form);
        Type(form->edPassword, password);
        Type(form->edNewPass, newPassword);
        Type(form->edCheckPass, check);
        QTest::mouseClick(form->btOK, Qt::LeftButton);
    };
}

class PasswordGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The login window title is expected to end with this name.
        QGuiApplication::setApplicationDisplayName("TOLVERN 2009");
        std::filesystem::create_directory(root / "Program");
        InitFolders(QString::fromStdString(root.path().string()));
    }
    void SetSignature(const char* signature) {
        SettingsFile().WriteString("Users", "Signature", signature);
    }
    // The default "none" tells a signature that was never written from a stored "0".
    QString Stored() { return SettingsFile().ReadString("Users", "Signature", "none"); }

    testsupport::TempDir root;
    ScriptedMessages boxes;
};

} // namespace

TEST_F(PasswordGateTest, WithoutASignatureTheGatePassesWithoutAWindow) {
    // With no steps, a window that did appear would be rejected and counted in Unexpected instead
    // of blocking the test.
    ModalScript script({});
    EXPECT_EQ(EmptyPasswordSignature(), "0");
    EXPECT_EQ(ReadPasswordSignature(), "0");
    EXPECT_TRUE(CheckLoginAtStart());
    SetSignature("0");
    EXPECT_TRUE(CheckLoginAtStart());
    EXPECT_EQ(script.Unexpected, 0);
}

TEST_F(PasswordGateTest, AWrongPasswordKeepsTheWindowOpen) {
    SetSignature("21457"); // "a"
    ModalScript script({
        [](QWidget* window) {
            TLoginForm* form = Login(window);
            ASSERT_TRUE(form);
            EXPECT_EQ(form->windowTitle(), "Logowanie do aplikacji TOLVERN 2009");
            EXPECT_FALSE(form->paUser->isVisible());
            EXPECT_TRUE(form->paPassword->isVisible());
            EXPECT_FALSE(form->paNewPass->isVisible());
            EXPECT_FALSE(form->paProxy->isVisible());
            EXPECT_EQ(form->edPassword->maxLength(), 16);
            // Enter only builds a step; the second pair of brackets runs it at once on the window
            // already checked here.
            Enter("b")(window);
        },
        [this](QWidget* window) {
            // The message about the wrong password takes no step of the script: it is collected in
            // boxes, and the next step finds the login window still open.
            EXPECT_EQ(boxes.Texts(), QStringList({"Nieprawidłowe hasło"}));
            EXPECT_TRUE(window->isVisible());
            Enter("a")(window);
        },
    });
    EXPECT_TRUE(CheckLoginAtStart());
    // Both steps ran on login attempts of one CheckLoginAtStart call, the refused one and the
    // accepted one.
    EXPECT_EQ(script.Done(), 2);
    EXPECT_EQ(script.Unexpected, 0);
    EXPECT_EQ(boxes.Texts().size(), 1);
}

TEST_F(PasswordGateTest, CancelEndsTheGate) {
    SetSignature("21457");
    ModalScript script({[](QWidget* window) {
        TLoginForm* form = Login(window);
        ASSERT_TRUE(form);
        QTest::mouseClick(form->btCancel, Qt::LeftButton);
    }});
    EXPECT_FALSE(CheckLoginAtStart());
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(PasswordGateTest, BlanksAroundThePasswordDoNotCountHoweverItIsConfirmed) {
    SetSignature("21457");
    // Enter on the default button: the focus never leaves the edit
    ModalScript script({[](QWidget* window) {
        TLoginForm* form = Login(window);
        ASSERT_TRUE(form);
        // The signature belongs to "a", so this passes only if the blanks are removed before the
        // comparison, even though the edit never loses the focus.
        Type(form->edPassword, "  a ");
        QTest::keyClick(form->edPassword, Qt::Key_Return);
    }});
    EXPECT_TRUE(CheckLoginAtStart());
    EXPECT_TRUE(boxes.shown.isEmpty());

    // leaving an edit trims it at once
    TLoginForm form;
    form.Setup("serwis", "", 0x0F, nullptr, 16, 0);
    form.show();
    // Qt reports a focus widget only for an active window, so the form is activated before the
    // focus is checked.
    QApplication::setActiveWindow(&form);
    // a user name is given: the password edit has the focus
    EXPECT_EQ(QApplication::focusWidget(), form.edPassword);
    form.edNewPass->setFocus();
    Type(form.edNewPass, " x y ");
    // Moving the focus away triggers the trimming. Only the outer blanks go: " x y " becomes "x
    // y".
    form.edCheckPass->setFocus();
    EXPECT_EQ(form.edNewPass->text(), "x y");
}

TEST_F(PasswordGateTest, ChangingThePasswordNeedsTheOldOneAndAMatchingConfirmation) {
    SetSignature("21457");
    ModalScript script({
        [](QWidget* window) {
            TLoginForm* form = Login(window);
            ASSERT_TRUE(form);
            EXPECT_EQ(form->windowTitle(), "Zmiana hasła");
            EXPECT_TRUE(form->paPassword->isVisible());
            EXPECT_TRUE(form->paNewPass->isVisible());
            // The old password is right here, so the differing new ones, "nowe" and "nowy", are
            // the only reason for the refusal.
            Enter("a", "nowe", "nowy")(window);
        },
        [this](QWidget* window) {
            EXPECT_EQ(boxes.Texts(), QStringList({"Hasło błędnie potwierdzone"}));
            TLoginForm* form = Login(window);
            ASSERT_TRUE(form);
            // After a failed confirmation both new password edits are emptied, so the next attempt
            // has to type them again.
            EXPECT_EQ(form->edNewPass->text(), "");
            EXPECT_EQ(form->edCheckPass->text(), "");
            EXPECT_TRUE(window->isVisible());
            // Now the confirmation matches and the old password is wrong, which tests the other
            // condition alone.
            Enter("b", "nowe", "nowe")(window);
        },
        [this](QWidget* window) {
            EXPECT_EQ(boxes.Texts().last(), "Nieprawidłowe hasło");
            // Two refused attempts have left the stored signature as it was.
            EXPECT_EQ(Stored(), "21457");
            Enter("a", "nowe", "nowe")(window);
        },
    });
    EXPECT_TRUE(ChangePassword());
    EXPECT_EQ(script.Done(), 3);
    EXPECT_EQ(Stored(), PasswordSignature("nowe"));
}

TEST_F(PasswordGateTest, AnEmptyNewPasswordSwitchesTheGateOff) {
    SetSignature("21457");
    {
        // The block ends this script before the next one starts. With both alive, the used-up
        // first script would reject a window that the second is meant to watch.
        ModalScript script({Enter("a", "", "")});
        EXPECT_TRUE(ChangePassword());
    }
    EXPECT_EQ(Stored(), "0");
    ModalScript none({});
    EXPECT_TRUE(CheckLoginAtStart());
    EXPECT_EQ(none.Unexpected, 0);
}

TEST_F(PasswordGateTest, ACancelledChangeStoresNothing) {
    ModalScript script({[](QWidget* window) {
        TLoginForm* form = Login(window);
        ASSERT_TRUE(form);
        Type(form->edNewPass, "x");
        Type(form->edCheckPass, "x");
        QTest::mouseClick(form->btCancel, Qt::LeftButton);
    }});
    EXPECT_FALSE(ChangePassword());
    // Not even "0" has been written.
    EXPECT_EQ(Stored(), "none");
}

TEST_F(PasswordGateTest, TheAgreementIsAskedUntilAccepted) {
    const auto choose = [](bool accept) {
        // Captures accept by copy, because the returned step outlives the call of choose.
        return [accept](QWidget* window) {
            auto* form = qobject_cast<TLicenceForm*>(window);
            ASSERT_TRUE(form);
            // The button to go on stays disabled until one of the two choices is clicked.
            EXPECT_FALSE(form->btNext->isEnabled());
            (accept ? form->rbAccept : form->rbReject)->click();
            QTest::mouseClick(form->btNext, Qt::LeftButton);
        };
    };
    const ModalScript::TStep closeBox = [](QWidget* window) { window->close(); };
    // Choosing the refusal and closing the window must have the same effect. The explicit TStep
    // gives both list entries one type, which the braced list needs.
    for (const ModalScript::TStep& refuse : {ModalScript::TStep(choose(false)), closeBox}) {
        ModalScript script({refuse});
        EXPECT_FALSE(AskLicenceAgreement());
        EXPECT_EQ(script.Done(), 1);
        // A refusal leaves no entry behind, so the second pass of the loop is asked again.
        EXPECT_FALSE(SettingsFile().ValueExists("Application", "Accept"));
    }
    {
        ModalScript script({choose(true)});
        EXPECT_TRUE(AskLicenceAgreement());
        EXPECT_EQ(script.Done(), 1);
    }
    EXPECT_EQ(SettingsFile().ReadString("Application", "Accept", ""), "1");
    // Once acceptance is stored, the call returns true without a window.
    ModalScript none({});
    EXPECT_TRUE(AskLicenceAgreement());
    EXPECT_EQ(none.Unexpected, 0);
}

TEST(StartFlags, ParametersComparedInUpperCase) {
    struct Case {
        QStringList Params;
        uint32_t Flags;
    };
    const Case cases[] = {
        {{}, 0},
        {{"/dontsave", "/home/serwis/Dane/a.cen"}, sfDontSave | sfOtherParam},
        {{"/Instal"}, sfInstal},
        {{"/INSTAL", "/DontSave"}, sfInstal | sfDontSave},
        {{"/GET"}, sfOtherParam},
    };
    // A parameter that is not a known switch, such as a file path or "/GET", sets sfOtherParam;
    // the flags of several parameters are combined.
    for (const Case& c : cases)
        EXPECT_EQ(ParseStartupFlags(c.Params), c.Flags) << c.Params.join(' ').toStdString();
}
