#pragma once
// Answers the modal windows a test opens: each time the event loop finds a modal window
// shown, the next step runs on it. A window left open after the last step is rejected and
// counted in Unexpected, so a missing or surplus window fails the test instead of hanging it.
#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>
#include <vector>

class ModalScript {
public:
    using TStep = std::function<void(QWidget* Window)>;

    explicit ModalScript(std::vector<TStep> steps) : m_steps(std::move(steps)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
        m_timer.start(0);
    }

    int Done() const { return m_next; }
    int Unexpected = 0;

private:
    void Tick() {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || !window->isVisible()) return;
        if (m_next < m_steps.size()) {
            m_steps[m_next++](window);
        } else if (auto* dialog = qobject_cast<QDialog*>(window)) {
            ++Unexpected;
            dialog->reject();
        }
    }

    std::vector<TStep> m_steps;
    size_t m_next = 0;
    QTimer m_timer;
};
