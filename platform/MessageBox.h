#pragma once
// Every message box of the suite goes through one replaceable handler, so that tests can
// answer the boxes and record their texts.
#include <QString>

#include <functional>

enum class TMsgKind { Error, Warning, Information, Confirmation };

// Button sets and the results they give (the Windows message-box ids).
enum class TMsgButtons { Ok, YesNoCancel, YesNo, OkCancel };
constexpr int idOk = 1;
constexpr int idCancel = 2;
constexpr int idYes = 6;
constexpr int idNo = 7;

struct TMessageRequest {
    TMsgKind Kind = TMsgKind::Information;
    QString Caption;
    QString Text;
    TMsgButtons Buttons = TMsgButtons::Ok;
};

using TMessageHandler = std::function<int(const TMessageRequest&)>;

// Installs a handler (an empty one restores the default) and returns the previous one.
TMessageHandler SetMessageHandler(TMessageHandler handler);

// Shows the box through the installed handler and returns the pressed button's id.
int RunMessageBox(const TMessageRequest& request);

// The default handler: a modal QMessageBox. Closing it without a button gives idCancel
// (idOk for a box with only an OK button).
int DefaultMessageHandler(const TMessageRequest& request);
