/*
 * Checks the message functions: their captions, their kind and the numeric answers of the
 * yes/no/cancel question. Most tests replace the real boxes with scripted ones, and the last opens
 * a real Qt box and closes it from a timer.
 */
#include "ScriptedMessages.h"
#include "foundation/Misc.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Sets the shared switch for the life of a test and puts the old value back in the destructor,
// which also runs when an ASSERT leaves the test early.
struct BoolGuard {
    explicit BoolGuard(bool value) : saved(UseDialogBoxes) { UseDialogBoxes = value; }
    ~BoolGuard() { UseDialogBoxes = saved; }
    bool saved;
};

TEST(MessageBoxes, SystemBoxesCarryTheFixedCaptions) {
    BoolGuard mode(false);
    ScriptedMessages boxes;
    ShowError("e");
    ShowWarning("w");
    ShowInfo("i");
    ShowInformation("j");
    AskYesNoCancel("q");
    // A caption given by the caller takes the place of the fixed one.
    AskYesNoCancel("r", "Własny");
    ASSERT_EQ(boxes.shown.size(), 6);
    const QStringList captions = {"Błąd",       "Ostrzeżenie",   "Informacja",
                                  "Informacja", "Potwierdzenie", "Własny"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(boxes.shown[i].Caption, captions[i]) << i;
    EXPECT_EQ(boxes.shown[0].Kind, TMsgKind::Error);
    EXPECT_EQ(boxes.shown[4].Buttons, TMsgButtons::YesNoCancel);
    EXPECT_EQ(boxes.Texts(), QStringList({"e", "w", "i", "j", "q", "r"}));
}

TEST(MessageBoxes, AskYesNoCancelGivesWindowsResults) {
    // The answers are handed out in this order, one per question. idOk isn't an answer to this
    // question, so it comes back as 2, Cancel.
    ScriptedMessages boxes({idYes, idNo, idCancel, idOk});
    EXPECT_EQ(AskYesNoCancel("a"), 6);
    EXPECT_EQ(AskYesNoCancel("b"), 7);
    EXPECT_EQ(AskYesNoCancel("c"), 2);
    EXPECT_EQ(AskYesNoCancel("d"), 2); // anything else counts as closed
}

// The real box: closing it with Escape (the close box) answers Cancel.
TEST(MessageBoxes, ClosingTheRealQuestionBoxGivesCancel) {
    BoolGuard mode(false);
    // Takes out the installed handler so that a real box opens, and keeps it to be put back at the
    // end.
    const TMessageHandler unscripted = SetMessageHandler({});
    QString caption;
    // The question blocks in its own event loop until it is answered, so the closing has to be
    // queued beforehand. The timer fires inside that loop, when the box is the active modal
    // widget.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        box->close();
    });
    EXPECT_EQ(AskYesNoCancel("Zamknąć?"), 2);
    EXPECT_EQ(caption, "Potwierdzenie");
    SetMessageHandler(unscripted);
}

} // namespace
