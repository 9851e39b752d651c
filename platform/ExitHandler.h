#pragma once
// The OnExit handler of a control: set once, run when the focus moves from the control to another
// control (not when another window takes it), and callable directly (the configuration transfer
// calls it with the control as sender).
#include <QWidget>

#include <functional>

using TNotifyEvent = std::function<void(QWidget* Sender)>;

// A control that does its own work on leaving before OnExit runs (a spin edit crops).
class TExitAware {
public:
    virtual ~TExitAware() = default;
    virtual void BeforeExit() = 0;
};

// Sets (or, with an empty handler, removes) the control's OnExit handler.
void SetOnExit(QWidget* Control, TNotifyEvent Handler);
bool HasOnExit(const QWidget* Control);
// Runs the handler with Control as sender; nothing when none is set.
void CallOnExit(QWidget* Control);
