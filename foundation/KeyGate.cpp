/*
 * Filters the key presses and focus changes of line edits. Each filter object is a child of its
 * edit and lives as long as it does. Returning true from a filter drops the key, returning false
 * lets it go on to the filters installed earlier and then to the edit. TypedKey separates typed
 * characters from control keys, which are let through.
 */
#include "foundation/KeyGate.h"

#include "foundation/ModTools.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace {

// The typed character of a key press; a null character for control keys and navigation.
QChar TypedKey(const QEvent* Event) {
    const QString text = static_cast<const QKeyEvent*>(Event)->text();
    // Backspace (8) and Return (13) have a text as well, but below 32, so they count as control
    // keys.
    if (text.isEmpty() || text[0].unicode() < 32) return {};
    return text[0];
}

} // namespace

TKeyGate::TKeyGate(QLineEdit* Edit, TRule Allowed) : QObject(Edit), m_allowed(std::move(Allowed)) {
    Edit->installEventFilter(this);
}

bool TKeyGate::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() != QEvent::KeyPress) return false;
    const QChar key = TypedKey(Event);
    if (key.isNull()) return false;
    return !m_allowed(static_cast<QLineEdit*>(Watched), key);
}

bool IsSmsTextKey(const QLineEdit*, QChar Key) {
    const char16_t c = Key.unicode();
    // The two gaps refuse "[", "\", "]", "^" and the backquote; digits and common punctuation lie
    // between the blank and "Z".
    return (c >= u' ' && c <= u'Z') || c == u'_' || (c >= u'a' && c <= u'z');
}

TOvertypeGate::TOvertypeGate(QLineEdit* Edit, QString Allowed, bool UpperCase)
    : QObject(Edit), m_allowed(std::move(Allowed)), m_upper(UpperCase) {
    InstallOverwriteKeys(Edit, m_allowed, m_upper);
    // Installed last, so it sees the keys first.
    Edit->installEventFilter(this);
}

bool TOvertypeGate::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() != QEvent::KeyPress) return false;
    auto* edit = static_cast<QLineEdit*>(Watched);
    const QChar c = TypedKey(Event);
    if (c.isNull()) return false;
    const int caret = OverwriteCaret(edit);
    const QString text = edit->text();
    // Inside the text, or when the field is full, the key is left to what InstallOverwriteKeys set
    // up.
    if (caret < text.size() || text.size() >= edit->maxLength()) return false;
    // The character is compared as typed, before it is turned to upper case.
    if (m_allowed.isEmpty() ? c.unicode() < 32 : !m_allowed.contains(c)) return true;
    edit->setText(text + (m_upper ? c.toUpper() : c));
    // With a maximum of 4 and the caret at 3, the fourth character sends the caret back to 0.
    edit->setCursorPosition(caret + 1 >= edit->maxLength() ? 0 : caret + 1);
    return true;
}

TSelectFirst::TSelectFirst(QLineEdit* Edit) : QObject(Edit) {
    Edit->installEventFilter(this);
}

bool TSelectFirst::eventFilter(QObject* Watched, QEvent* Event) {
    auto* edit = static_cast<QLineEdit*>(Watched);
    const QEvent::Type type = Event->type();
    if (type == QEvent::FocusIn || type == QEvent::MouseButtonRelease) {
        // The filter runs before the edit handles the event, which would then move the caret; the
        // timer selects once that is done.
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
