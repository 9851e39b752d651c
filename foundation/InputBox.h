#pragma once
// The standard input box: a caption, a prompt and one line of text with OK and Cancel, behind
// one replaceable hook so that tests type the answer.
#include <QString>

#include <functional>

struct TInputRequest {
    QString Caption, Prompt, Value; // Value: the proposed text
};
// Returns true for OK with the typed text in Value, false for Cancel.
using TInputBoxHook = std::function<bool(const TInputRequest& Request, QString& Value)>;

// Installs Hook (an empty one restores the box) and returns the previous one.
TInputBoxHook SetInputBoxHook(TInputBoxHook Hook);

// Shows the box with Value proposed; on OK Value holds the text and the result is true.
bool InputQuery(const QString& Caption, const QString& Prompt, QString& Value);
