#pragma once
// Message boxes with the suite's fixed captions, the busy cursor and the file lister.
#include "platform/MessageBox.h"

#include <QString>
#include <QStringList>
#include <Qt>

// true: the class library's message dialogs; false: the system message box with the fixed
// Polish captions. The settings unit switches it off when the program starts.
extern bool UseDialogBoxes;

extern const QString sCaptionConfirmation; // "Potwierdzenie"
extern const QString sCaptionInformation;  // "Informacja"
extern const QString sCaptionWarning;      // "Ostrzeżenie"
extern const QString sCaptionError;        // "Błąd"

void ShowError(const QString& Message);
void ShowWarning(const QString& Message);
void ShowInfo(const QString& Message);
void ShowInformation(const QString& Message); // the same box as ShowInfo
// 6 Yes, 7 No, 2 Cancel or closed. An empty Caption gives "Potwierdzenie".
int AskYesNoCancel(const QString& Message, const QString& Caption = QString());

// Cursor ids of the class library; the hourglass is the busy cursor.
constexpr int crDefault = 0;
constexpr int crHourGlass = -11;

// Sets the application's cursor (and the main form's, unless the program's copy sets only the
// screen cursor) and returns the previous one, which the caller passes back to restore it.
int SetAppCursor(int Cursor);

// The hourglass for a scope, restored also when an error passes through.
class TBusyCursor {
public:
    TBusyCursor() : previous_(SetAppCursor(crHourGlass)) {}
    ~TBusyCursor() { SetAppCursor(previous_); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;

private:
    int previous_;
};

// Sets a flag for the lifetime of the object (re-entry guards).
class TFlagScope {
public:
    explicit TFlagScope(bool& Flag) : m_flag(Flag) { m_flag = true; }
    ~TFlagScope() { m_flag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& m_flag;
};
// With the default cursor meanwhile, lets the application process its pending events.
void ProcessMessagesIdle();

// Entry attributes for ListFiles.
constexpr int faReadOnly = 0x01;
constexpr int faHidden = 0x02;
constexpr int faDirectory = 0x10;
constexpr int faArchive = 0x20;
constexpr int faAnyFile = 0x3F;

// Adds the names (without folder) of the entries matching Mask ("folder/*.cen"; letter case
// ignored) whose kind Attributes admits: plain files always, folders with faDirectory,
// hidden entries with faHidden. Clears List first when Clear.
void ListFiles(const QString& Mask, int Attributes, QStringList& List, bool Clear);
