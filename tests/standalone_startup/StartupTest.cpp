// The main block of the standalone programs: the agreement and the password pass before the
// main window, a refusal ends the run with 0 and no window, and the stand-in main window
// scans the protocol libraries.
#include "../settings/ModalScript.h"
#include "GateAnswers.h"
#include "StartupFixture.h"

#include "foundation/AboutBox.h"
#include "foundation/ConnWizard.h"
#include "foundation/FoundationOptions.h"
#include "foundation/IniFile.h"
#include "foundation/LicenceForm.h"
#include "foundation/LoginForm.h"
#include "foundation/MainBlock.h"
#include "foundation/tvTools.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

namespace {

// Counts hidden wizards too, because topLevelWidgets lists windows whether or not they are
// visible.
int CountWizards() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TConnWizardForm*>(w)) ++n;
    return n;
}

// The main window is gone once Run returns, so its state is copied into these fields while it is
// up and the tests check the copies. Run does not reset the fields: a test that runs twice sees
// the earlier values unless it clears them or expects a different value in each pass.
class StandaloneStartup : public StartupFixture {
protected:
    // Runs the model's main block; Shown records the main window and closes it.
    int Run(TStandaloneModel Model) {
        TStandaloneStart start;
        start.RootFolder = Root();
        // Called with the main window; whatever depends on that moment, such as the splash being
        // gone or the libraries found, has to be read here.
        start.Shown = [this](QWidget* Form) {
            shown = true;
            shownTitle = Form->windowTitle();
            splashGone = Splash.isNull();
            wizards = CountWizards();
            // A program without a wizard also passes as hidden, so only the count in wizards tells
            // the two cases apart.
            wizardHidden = ConnWizardForm.isNull() || !ConnWizardForm->isVisible();
            found = Found();
            // The zero timer closes the window from the event loop, after this callback has
            // returned. With Form as context, the call is dropped if the window is destroyed
            // first.
            QTimer::singleShot(0, Form, &QWidget::close);
        };
        return RunStandaloneMainBlock(Model, start);
    }
    // Stores the same value that a confirmed agreement leaves behind, so call it before Run in
    // tests that are not about the agreement.
    void Accepted() { SettingsFile().WriteString("Application", "Accept", "1"); }

    bool shown = false;
    bool splashGone = false;
    bool wizardHidden = false;
    // Starts at -1 so that a run that never reached Shown matches neither 0 nor 1.
    int wizards = -1;
    QString shownTitle;
    std::vector<std::string> found;
};

// No signature is stored, so the agreement is the one modal window expected: one step done, none
// unexpected. The script has to exist before Run, which returns only after the windows are
// answered.
TEST_F(StandaloneStartup, AgreementComesFirstAndIsRemembered) {
    ModalScript script({Agree});
    EXPECT_EQ(Run(TStandaloneModel::QX391), 0);
    EXPECT_EQ(script.Done(), 1);
    EXPECT_EQ(script.Unexpected, 0);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(splashGone);
    EXPECT_EQ(SettingsFile().ReadString("Application", "Accept", ""), "1");
}

TEST_F(StandaloneStartup, RefusedAgreementEndsWithoutLoginWindowOrSplash) {
    // With a password stored, a login would be due if the run went on, which gives the check for
    // no unexpected window its force.
    SettingsFile().WriteString("Users", "Signature", PasswordSignature("abc"));
    ModalScript script({Refuse});
    // QX652 is a model that does have a wizard, so the null ConnWizardForm below shows that the
    // run ended before creating it.
    EXPECT_EQ(Run(TStandaloneModel::QX652), 0);
    EXPECT_EQ(script.Done(), 1);
    EXPECT_EQ(script.Unexpected, 0); // no login window
    EXPECT_FALSE(shown);
    EXPECT_TRUE(Splash.isNull());
    EXPECT_TRUE(ConnWizardForm.isNull());
    // The default comes back, so a refusal is not remembered.
    EXPECT_EQ(SettingsFile().ReadString("Application", "Accept", ""), "");
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(StandaloneStartup, LoginShowsOnlyThePasswordAndKeepsAWrongOneOut) {
    Accepted();
    // The stored scheme: settings files written so far rely on it.
    ASSERT_EQ(PasswordSignature("abc"), "415806301");
    SettingsFile().WriteString("Users", "Signature", "415806301");
    bool stayed = false;
    // Two steps for one run: the first enters a wrong password, the second is reached only if the
    // login still asks afterwards. An ASSERT in a step leaves just that step, not the test.
    ModalScript script({[](QWidget* w) {
                            auto* login = qobject_cast<TLoginForm*>(w);
                            ASSERT_NE(login, nullptr);
                            EXPECT_EQ(login->windowTitle(), "Logowanie");
                            // isVisible is true only while the window itself is on screen, so the
                            // panels have to be checked inside the step.
                            EXPECT_FALSE(login->paUser->isVisible());
                            EXPECT_TRUE(login->paPassword->isVisible());
                            EXPECT_FALSE(login->paNewPass->isVisible());
                            EXPECT_EQ(login->paProxy, nullptr);
                            EXPECT_EQ(login->edPassword->maxLength(), 16);
                            login->edPassword->setText("x");
                            login->btOK->click();
                        },
                        [&stayed](QWidget* w) {
                            auto* login = qobject_cast<TLoginForm*>(w);
                            ASSERT_NE(login, nullptr);
                            stayed = true;
                            login->edPassword->setText("abc");
                            login->btOK->click();
                        }});
    EXPECT_EQ(Run(TStandaloneModel::QX391), 0);
    EXPECT_TRUE(stayed);
    // Exactly one message: the wrong password gives it and the right one adds none.
    EXPECT_EQ(boxes.Texts(), QStringList{"Nieprawidłowe hasło"});
    EXPECT_TRUE(shown);
    EXPECT_EQ(shownTitle, "Tolvern QX-391");
}

TEST_F(StandaloneStartup, CancelledLoginEndsWithoutAMessage) {
    Accepted();
    SettingsFile().WriteString("Users", "Signature", PasswordSignature("abc"));
    // Rejecting the dialog ends the run quietly, unlike a wrong password, which shows a message.
    ModalScript script({[](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); }});
    EXPECT_EQ(Run(TStandaloneModel::QX273), 0);
    EXPECT_EQ(script.Done(), 1);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(Splash.isNull());
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(StandaloneStartup, WithoutAKeyOrWithTheEmptySignatureThereIsNoLogin) {
    Accepted();
    // The order matters, because settings last from pass to pass: "" writes nothing and tests the
    // missing key, then "0" tests the value stored for an empty password.
    for (const char* signature : {"", "0"}) {
        if (*signature) SettingsFile().WriteString("Users", "Signature", signature);
        // An empty script expects no modal window, so a login would be counted in Unexpected.
        ModalScript script({});
        // Run only ever sets this to true; without the reset, the second pass would succeed on the
        // result of the first.
        shown = false;
        ProtLibraries.clear();
        EXPECT_EQ(Run(TStandaloneModel::QX658), 0);
        EXPECT_EQ(script.Unexpected, 0) << signature;
        EXPECT_TRUE(shown) << signature;
    }
}

TEST_F(StandaloneStartup, TitlesAndTheHiddenWizardPerProgram) {
    Accepted();
    const struct {
        TStandaloneModel Model;
        const char* Title;
        int Wizards;
    } cases[] = {{TStandaloneModel::QX391, "Tolvern QX-391", 0},
                 {TStandaloneModel::QX652, "Tolvern QX-652", 1},
                 {TStandaloneModel::QX658, "Tolvern QX-658", 1},
                 {TStandaloneModel::QX273, "Tolvern QX-273", 1}};
    for (const auto& c : cases) {
        // The list is global and outlives a run, so each pass starts it empty.
        ProtLibraries.clear();
        EXPECT_EQ(Run(c.Model), 0);
        EXPECT_EQ(shownTitle, c.Title);
        EXPECT_EQ(wizards, c.Wizards) << c.Title;
        EXPECT_TRUE(wizardHidden) << c.Title;
        EXPECT_EQ(ProgramDeviceCode(), DeviceRecord.DeviceCode);
        // The wizard goes with the program.
        EXPECT_EQ(CountWizards(), 0);
    }
}

TEST_F(StandaloneStartup, TheMainWindowScansTheRunTreeForInterface4) {
    Accepted();
    // The link takes the place of the protocols folder, so Put must not be called before it: that
    // would create a real folder under the same name.
    std::filesystem::create_directory_symlink(testsupport::DistDir() / "Program" / "Protocols",
                                              Protocols());
    EXPECT_EQ(Run(TStandaloneModel::QX391), 0);
    // The whole list is compared, so a library of another interface that slipped through would
    // fail the test.
    EXPECT_EQ(found, std::vector<std::string>{"Memwire4.so"});
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(StandaloneStartup, ProgramOptionsPerModel) {
    const struct {
        TStandaloneModel Model;
        bool SetsValue, Raw, ScreenCursor, RemoteIP;
    } cases[] = {{TStandaloneModel::QX391, false, false, false, false},
                 {TStandaloneModel::QX652, false, false, false, false},
                 {TStandaloneModel::QX658, true, true, true, true},
                 {TStandaloneModel::QX273, true, false, false, false}};
    for (const auto& c : cases) {
        // Each pass initialises over the options of the previous one. QX273 follows QX658, so its
        // false values also show that options switched on for one model are switched off again for
        // the next.
        InitStandaloneProgram(c.Model, Root());
        EXPECT_TRUE(FoundationOptions.DefaultValueFromFieldDefaults);
        EXPECT_EQ(FoundationOptions.AddValueSetsValue, c.SetsValue);
        EXPECT_EQ(FoundationOptions.EditValuesRaw, c.Raw);
        EXPECT_EQ(FoundationOptions.CursorScreenOnly, c.ScreenCursor);
        EXPECT_EQ(ConnWizardOptions.RemoteIPForTCP, c.RemoteIP);
    }
}

} // namespace
