#pragma once
// Acts on the next modal window once it is up: polls activeModalWidget() from the event
// loop that exec() runs (every 10 ms, for up to 10 s), then calls the action with it.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

template <typename Form>
void WhenModal(std::function<void(Form*)> Action, int Tries = 1000, int DelayMs = 0) {
    QTimer::singleShot(DelayMs, [Action, Tries] {
        if (auto* form = qobject_cast<Form*>(QApplication::activeModalWidget())) {
            Action(form);
            return;
        }
        if (Tries > 0) WhenModal<Form>(Action, Tries - 1, 10);
    });
}
