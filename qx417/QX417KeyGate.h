#pragma once
// Key rules of the editor's edits: a key the rule refuses is dropped silently.
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>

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
