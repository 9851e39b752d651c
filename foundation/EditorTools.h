#pragma once
// What the memory-access editors (QX417 and the standalone programs) share: the command-line
// walk, the configuration identifier, the update lock, the enabling at the end of an
// operation and the commit of the focused edit.
#include <QString>
#include <QStringList>

class QWidget;

// What the command line asks for.
struct TCommandLine {
    enum TMode { None, Read, Remote };
    QString FileName; // a configuration file to open, or empty
    TMode Mode = None;
    bool ExtendedReport = false; // "/SUN"
    bool NoOpen = false;         // "/NOOPEN"
};
// Walks the parameters in order: the first file name, "/GET", "/RCONNECT" or "/NEW" ends the
// walk; "/SUN" and "/NOOPEN" only set their flag; "/INSTAL" and "/DONTSAVE" are passed over.
// Any parameter that is none of these switches (letter case ignored) is a file name.
TCommandLine WalkCommandLine(const QStringList& Params);

// A configuration identifier: Prefix and the local time "yyyymmddnnsszzz", fitted to Length.
QString MakeTempConfigID(const QString& Prefix, int Length);
// Text cut or padded with blanks to Length characters.
QString FitConfigID(const QString& Text, int Length);

// BeginUpdate at creation, EndUpdate at the end of the scope.
template <class TForm> class TUpdateLock {
public:
    explicit TUpdateLock(TForm* Form) : form_(Form) { form_->BeginUpdate(); }
    ~TUpdateLock() { form_->EndUpdate(); }
    TUpdateLock(const TUpdateLock&) = delete;
    TUpdateLock& operator=(const TUpdateLock&) = delete;

private:
    TForm* form_;
};

// Enables the form at the end of the scope, also on an exception.
class TEnableAtEnd {
public:
    explicit TEnableAtEnd(QWidget* Form) : form_(Form) {}
    ~TEnableAtEnd();
    TEnableAtEnd(const TEnableAtEnd&) = delete;
    TEnableAtEnd& operator=(const TEnableAtEnd&) = delete;

private:
    QWidget* form_;
};

// Runs the exit handler of the focused edit of Form; false when it aborted.
bool CommitActiveEdit(QWidget* Form);
