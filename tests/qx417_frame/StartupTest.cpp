// The main block: the agreement and the password pass before the editor exists, and a refusal
// ends the program without one.
#include "../settings/ModalScript.h"
#include "FrameFixture.h"
#include "GateAnswers.h"

#include "foundation/AboutBox.h"
#include "foundation/Folders.h"
#include "foundation/LicenceForm.h"
#include "foundation/LoginForm.h"
#include "foundation/tvTools.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

// Gives a step for ModalScript. Text is captured by value, because the step runs after this
// function has returned.
std::function<void(QWidget*)> Password(const QString& Text) {
    return [Text](QWidget* w) {
        auto* login = qobject_cast<TLoginForm*>(w);
        ASSERT_NE(login, nullptr);
        login->edPassword->setText(Text);
        login->btOK->click();
    };
}

class Startup : public FrameFixture {
protected:
    // The base runs first, since it sets up the test's own program folder. Only the signature of
    // the password is stored, and the login has to match it.
    void SetUp() override {
        FrameFixture::SetUp();
        SettingsFile().WriteString("Users", "Signature", PasswordSignature("tajne"));
        options.RootFolder = RootPath("");
    }

    // Runs the main block; Shown records the window and ends the loop.
    int Run() {
        options.Shown = [this](TFDevice* Form) {
            shownVisible = Form->isVisible();
            splashGone = Splash.isNull();
            shownTitle = Form->windowTitle();
            // Without a change the close asks one question, so the single idYes below is enough.
            Form->Modified = false;
            // Closing is put off to the event loop, so it happens after this callback has
            // returned. The form then closes itself and Run comes back.
            QTimer::singleShot(0, [Form] {
                ScriptedMessages yes({idYes});
                Form->close();
            });
        };
        return RunMainBlock(options);
    }

    TMainBlockOptions options;
    // False unless the callback runs, so a false value after Run means that no window was shown.
    bool shownVisible = false;
    bool splashGone = false;
    QString shownTitle;
};

TEST_F(Startup, ShowsTheMainWindowOnceTheAgreementAndThePasswordPass) {
    ModalScript script({Agree, Password("tajne")});
    options.Params = {"/NEW", "41"};
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(script.Done(), 2);
    EXPECT_EQ(script.Unexpected, 0);
    EXPECT_TRUE(shownVisible);
    EXPECT_TRUE(splashGone);
    EXPECT_EQ(shownTitle, QStringLiteral("Tolvern QX-417"));
    // The accepted agreement is remembered.
    EXPECT_EQ(SettingsFile().ReadString("Application", "Accept", ""), QStringLiteral("1"));
}

TEST_F(Startup, RefusedAgreementEndsWithoutTheEditor) {
    ModalScript script({Refuse});
    // A refusal also returns 0, so the exit code cannot tell it from a normal end; the checks
    // below do.
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(script.Done(), 1);
    EXPECT_FALSE(shownVisible);
    EXPECT_EQ(FDevice, nullptr);
    EXPECT_TRUE(Splash.isNull());
}

TEST_F(Startup, CancelledLoginEndsWithoutTheEditor) {
    ModalScript script({Agree, [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); }});
    EXPECT_EQ(Run(), 0);
    // Both dialogs were answered: the agreement passed and the login alone stopped the start.
    EXPECT_EQ(script.Done(), 2);
    EXPECT_FALSE(shownVisible);
    EXPECT_EQ(FDevice, nullptr);
    EXPECT_TRUE(Splash.isNull());
}

} // namespace
