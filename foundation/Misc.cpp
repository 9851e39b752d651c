/*
 * Wraps message boxes, the application cursor and folder listing for the rest of the program. The
 * Show functions fill one TMessageRequest and hand it to RunMessageBox, with captions chosen by
 * UseDialogBoxes. The cursor is a single remembered id, not a stack: SetAppCursor returns the
 * previous one, and callers must restore in reverse order for nesting to work.
 */
#include "Misc.h"

#include "FoundationOptions.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QRegularExpression>

bool UseDialogBoxes = true;

const QString sCaptionConfirmation = QStringLiteral("Potwierdzenie");
const QString sCaptionInformation = QStringLiteral("Informacja");
const QString sCaptionWarning = QStringLiteral("Ostrzeżenie");
const QString sCaptionError = QStringLiteral("Błąd");

namespace {

// The class library's dialogs carry its own (English) captions.
QString CaptionOf(TMsgKind kind) {
    switch (kind) {
    case TMsgKind::Error:
        return UseDialogBoxes ? QStringLiteral("Error") : sCaptionError;
    case TMsgKind::Warning:
        return UseDialogBoxes ? QStringLiteral("Warning") : sCaptionWarning;
    case TMsgKind::Information:
        return UseDialogBoxes ? QStringLiteral("Information") : sCaptionInformation;
    case TMsgKind::Confirmation:
        return UseDialogBoxes ? QStringLiteral("Confirm") : sCaptionConfirmation;
    }
    return QString();
}

int Show(TMsgKind kind, const QString& message, TMsgButtons buttons,
         const QString& caption = QString()) {
    TMessageRequest request;
    request.Kind = kind;
    request.Caption = caption.isEmpty() ? CaptionOf(kind) : caption;
    request.Text = message;
    request.Buttons = buttons;
    return RunMessageBox(request);
}

// Takes the first top-level QMainWindow, and gives null while there is none.
QWidget* MainForm() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w)) return w;
    return nullptr;
}

Qt::CursorShape ShapeOf(int cursor) {
    switch (cursor) {
    case crHourGlass:
        return Qt::WaitCursor;
    case -12: // crDrag
        return Qt::DragMoveCursor;
    case -19: // crAppStart
        return Qt::BusyCursor;
    case -21: // crHandPoint
        return Qt::PointingHandCursor;
    default:
        return Qt::ArrowCursor;
    }
}

int CurrentScreenCursor = crDefault;

} // namespace

void ShowError(const QString& Message) {
    Show(TMsgKind::Error, Message, TMsgButtons::Ok);
}

void ShowWarning(const QString& Message) {
    Show(TMsgKind::Warning, Message, TMsgButtons::Ok);
}

void ShowInfo(const QString& Message) {
    Show(TMsgKind::Information, Message, TMsgButtons::Ok);
}

void ShowInformation(const QString& Message) {
    ShowInfo(Message);
}

int AskYesNoCancel(const QString& Message, const QString& Caption) {
    const int r = Show(TMsgKind::Confirmation, Message, TMsgButtons::YesNoCancel, Caption);
    // Whatever is neither Yes nor No, such as a closed box, counts as Cancel.
    return r == idYes || r == idNo ? r : idCancel;
}

int SetAppCursor(int Cursor) {
    const int previous = CurrentScreenCursor;
    CurrentScreenCursor = Cursor;
    // Without a QApplication only the id is remembered, as there is no cursor to set.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // Qt stacks override cursors, so the stack is emptied first. That leaves at most one
        // entry, and crDefault really brings back the widgets' own cursors.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        if (Cursor != crDefault) QApplication::setOverrideCursor(QCursor(ShapeOf(Cursor)));
        if (!FoundationOptions.CursorScreenOnly)
            if (QWidget* form = MainForm()) form->setCursor(QCursor(ShapeOf(Cursor)));
    }
    return previous;
}

void ProcessMessagesIdle() {
    // The id is saved before the events run and put back after them, so a cursor that an event
    // handler leaves set is replaced by the earlier one.
    const int previous = SetAppCursor(crDefault);
    QCoreApplication::processEvents();
    SetAppCursor(previous);
}

// Of Attributes, only faDirectory and faHidden change the result. Names are appended in the order
// the folder yields them, unsorted.
void ListFiles(const QString& Mask, int Attributes, QStringList& List, bool Clear) {
    if (Clear) List.clear();
    const QFileInfo maskInfo(Mask);
    QDir dir = maskInfo.dir();
    QString pattern = maskInfo.fileName();
    // As a plain wildcard "*.*" would demand a dot and miss a name like "README", so it is widened
    // to "*", as is an empty pattern.
    if (pattern.isEmpty() || pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                QRegularExpression::CaseInsensitiveOption);
    QDir::Filters filters = QDir::Files | QDir::System;
    if (Attributes & faDirectory) filters |= QDir::Dirs;
    if (Attributes & faHidden) filters |= QDir::Hidden;
    if (Attributes & faDirectory) filters |= QDir::NoDotAndDotDot;
    for (const QString& name : dir.entryList(filters, QDir::Unsorted))
        if (re.match(name).hasMatch()) List.append(name);
}
