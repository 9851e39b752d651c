#pragma once
// Key rules of the editors' edits: a key the rule refuses is dropped silently.
#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;

// Watches one edit; Allowed gets the edit and the typed character (control keys and
// navigation pass without asking).
class TKeyGate : public QObject {
public:
    using TRule = std::function<bool(const QLineEdit* Edit, QChar Key)>;
    TKeyGate(QLineEdit* Edit, TRule Allowed);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TRule m_allowed;
};

// The characters the device sends by SMS: the blank to "Z", the underscore, "a" to "z".
bool IsSmsTextKey(const QLineEdit*, QChar Key);

// Overtype for fixed-length codes (OverwriteKeyPress); at the end of a text shorter than the
// field an allowed character is appended, so that an empty code can be typed.
class TOvertypeGate : public QObject {
public:
    TOvertypeGate(QLineEdit* Edit, QString Allowed, bool UpperCase);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QString m_allowed;
    bool m_upper;
};

// Entering or clicking a code edit selects its first character, and after each key the
// character at the caret is selected, so that the next digit visibly replaces it.
class TSelectFirst : public QObject {
public:
    explicit TSelectFirst(QLineEdit* Edit);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};
