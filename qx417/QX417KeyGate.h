#pragma once
// Key rules of the editor's edits: a key the rule refuses is dropped silently.
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QTimer>

#include "foundation/ModTools.h"

#include <algorithm>
#include <functional>

// Watches one edit; Allowed gets the edit and the typed character (control keys and
// navigation pass without asking).
class TKeyGate : public QObject {
public:
    using TRule = std::function<bool(const QLineEdit* Edit, QChar Key)>;
    TKeyGate(QLineEdit* Edit, TRule Allowed) : QObject(Edit), m_allowed(std::move(Allowed)) {
        Edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(Event);
        const QString text = key->text();
        if (text.isEmpty() || text[0].unicode() < 32) return false;
        return !m_allowed(static_cast<QLineEdit*>(Watched), text[0]);
    }

private:
    TRule m_allowed;
};

// The characters the device sends by SMS: the blank to "Z", the underscore, "a" to "z".
inline bool IsSmsTextKey(const QLineEdit*, QChar Key) {
    const char16_t c = Key.unicode();
    return (c >= u' ' && c <= u'Z') || c == u'_' || (c >= u'a' && c <= u'z');
}

// Overtype for fixed-length codes (OverwriteKeyPress); at the end of a text shorter than the
// field an allowed character is appended, so that an empty code can be typed.
class TOvertypeGate : public QObject {
public:
    TOvertypeGate(QLineEdit* Edit, QString Allowed, bool UpperCase)
        : QObject(Edit), m_allowed(std::move(Allowed)), m_upper(UpperCase) {
        InstallOverwriteKeys(Edit, m_allowed, m_upper);
        // Installed last, so it sees the keys first.
        Edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() != QEvent::KeyPress) return false;
        auto* edit = static_cast<QLineEdit*>(Watched);
        const QString typed = static_cast<QKeyEvent*>(Event)->text();
        if (typed.isEmpty() || typed[0].unicode() < 32) return false;
        const QChar c = typed[0];
        const int caret = OverwriteCaret(edit);
        const QString text = edit->text();
        if (caret < text.size() || text.size() >= edit->maxLength()) return false;
        if (m_allowed.isEmpty() ? c.unicode() < 32 : !m_allowed.contains(c)) return true;
        edit->setText(text + (m_upper ? c.toUpper() : c));
        edit->setCursorPosition(caret + 1 >= edit->maxLength() ? 0 : caret + 1);
        return true;
    }

private:
    QString m_allowed;
    bool m_upper;
};

// Entering or clicking a code edit selects its first character, and after each key the
// character at the caret is selected, so that the next digit visibly replaces it.
class TSelectFirst : public QObject {
public:
    explicit TSelectFirst(QLineEdit* Edit) : QObject(Edit) { Edit->installEventFilter(this); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        auto* edit = static_cast<QLineEdit*>(Watched);
        const QEvent::Type type = Event->type();
        if (type == QEvent::FocusIn || type == QEvent::MouseButtonRelease) {
            QTimer::singleShot(0, edit, [edit] {
                if (edit->text().trimmed().isEmpty()) edit->setCursorPosition(0);
                edit->setSelection(0, 1);
            });
        } else if (type == QEvent::KeyPress) {
            QTimer::singleShot(0, edit, [edit] {
                const int caret = OverwriteCaret(edit);
                if (caret < edit->text().size()) edit->setSelection(caret, 1);
            });
        }
        return false;
    }
};
