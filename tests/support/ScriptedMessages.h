#pragma once
// Answers the suite's message boxes in a test and records them. While an object lives, every
// box is recorded and answered with the next scripted answer (idOk / idCancel when none is left).
#include "platform/MessageBox.h"

#include <QList>
#include <QString>

#include <deque>
#include <functional>

class ScriptedMessages {
public:
    explicit ScriptedMessages(std::deque<int> answers = {}) : answers_(std::move(answers)) {
        previous_ = SetMessageHandler([this](const TMessageRequest& r) {
            shown.append(r);
            if (onText_ && r.Text == onTextText_) return onText_();
            if (!answers_.empty()) {
                const int a = answers_.front();
                answers_.pop_front();
                return a;
            }
            return r.Buttons == TMsgButtons::Ok ? idOk : idCancel;
        });
    }
    ~ScriptedMessages() { SetMessageHandler(std::move(previous_)); }
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    void Answer(int id) { answers_.push_back(id); }
    // Every box with exactly Text is answered by what Answer returns, after it ran.
    void OnText(const QString& Text, std::function<int()> Answer) {
        onTextText_ = Text;
        onText_ = std::move(Answer);
    }
    QStringList Texts() const {
        QStringList t;
        for (const auto& r : shown)
            t.append(r.Text);
        return t;
    }

    QList<TMessageRequest> shown;

private:
    std::deque<int> answers_;
    QString onTextText_;
    std::function<int()> onText_;
    TMessageHandler previous_;
};
