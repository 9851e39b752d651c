/*
 * Asks for one line of text, through the installed hook or, when there is none, through a modal Qt
 * dialog over the active window.
 */
#include "foundation/InputBox.h"

#include <QApplication>
#include <QInputDialog>

namespace {

TInputBoxHook inputBox;

bool DefaultInputBox(const TInputRequest& Request, QString& Value) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("InputBox"));
    dialog.setWindowTitle(Request.Caption);
    dialog.setLabelText(Request.Prompt);
    dialog.setTextValue(Request.Value);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Anuluj"));
    // Cancel leaves Value as the caller passed it.
    if (dialog.exec() != QDialog::Accepted) return false;
    Value = dialog.textValue();
    return true;
}

} // namespace

TInputBoxHook SetInputBoxHook(TInputBoxHook Hook) {
    TInputBoxHook previous = std::move(inputBox);
    inputBox = std::move(Hook);
    return previous;
}

bool InputQuery(const QString& Caption, const QString& Prompt, QString& Value) {
    // The request holds its own copy of Value, so a hook can fill Value and still read the
    // proposed text.
    const TInputRequest request{Caption, Prompt, Value};
    return inputBox ? inputBox(request, Value) : DefaultInputBox(request, Value);
}
