#pragma once
// Acts on the next modal window once it is up: polls activeModalWidget() from the event
// loop that exec() runs, then calls the action with the window.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

template <typename Form> void WhenModal(std::function<void(Form*)> Action, int Tries = 200) {
    QTimer::singleShot(0, [Action, Tries] {
        if (auto* form = qobject_cast<Form*>(QApplication::activeModalWidget())) {
            Action(form);
            return;
        }
        if (Tries > 0) WhenModal<Form>(Action, Tries - 1);
    });
}
