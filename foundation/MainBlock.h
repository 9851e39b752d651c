#pragma once
// The main block of the standalone programs: the splash, the agreement and password gates,
// the main form and the message loop.
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;
class TAboutBox;

// The start-up splash while it exists.
extern QPointer<TAboutBox> Splash;

struct TMainBlock {
    QString Title;
    // How long a hint stays up unless the mouse moves on, in ms.
    int HintHidePause = 10000;
    // The gates before the main form, each reporting its own refusal (empty: the agreement,
    // then the password).
    std::function<bool()> Gates;
    // Creates the main form (its creation may scan the protocol libraries).
    std::function<QWidget*()> CreateMainForm;
    // Runs right after the main form exists, before the splash goes (may be empty).
    std::function<void(QWidget* MainForm)> AfterMainForm;
    // Runs once the main form is shown and the splash is gone (tests; may be empty).
    std::function<void(QWidget* MainForm)> Shown;
};

// Runs the block in the existing application object and returns the exit code: 0, also when
// a gate refuses (the splash is freed and nothing more is said).
int RunProgramMainBlock(const TMainBlock& Block);
