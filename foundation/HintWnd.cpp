/*
 * Shows the help text of a control in a small modal dialog. ShowHintWindow gets the text from
 * HintTextFor, which climbs from the control through its parents, puts it in the label and runs
 * the dialog. A mouse press, Return, Enter or Escape closes it, whether the event reaches the
 * dialog or the edit below the label.
 */
#include "foundation/HintWnd.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
// Colour 8454143 of the suite's palette (0x80FFFF, stored blue-green-red).
const QColor HintBackground(0xFF, 0xFF, 0x80);
} // namespace

THintWnd::THintWnd(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("HintWnd"));
    setWindowTitle(QStringLiteral("Pomoc"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, HintBackground);
    pal.setColor(QPalette::Base, HintBackground);
    setPalette(pal);
    setAutoFillBackground(true);

    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    // A text edit gets its mouse presses through its viewport and its keys itself, so both need
    // the filter; otherwise they would not reach the dialog's own handlers.
    Memo->viewport()->installEventFilter(this);
    Memo->installEventFilter(this);
    stHint = new QLabel(this);
    stHint->setObjectName(QStringLiteral("stHint"));
    stHint->setWordWrap(true);
    stHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(stHint);
    layout->addWidget(Memo, 1);
}

void THintWnd::SetHintText(const QString& Text) {
    stHint->setText(Text);
}

bool THintWnd::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::MouseButtonPress) {
        accept();
        return true;
    }
    if (Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

void THintWnd::mousePressEvent(QMouseEvent*) {
    accept();
}

void THintWnd::keyPressEvent(QKeyEvent* Event) {
    const int key = Event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
        accept();
    else
        QDialog::keyPressEvent(Event);
}

QString HintTextFor(const QWidget* Control) {
    for (const QWidget* w = Control; w; w = w->parentWidget()) {
        const QString hint = w->toolTip();
        if (hint.isEmpty()) continue;
        // A hint of one blank ends the climb: the control gets the no-help text and not the hint
        // of a parent.
        if (hint == QStringLiteral(" "))
            return QStringLiteral("\r") +
                   QString::fromUtf8("Dla tego elementu nie jest dostępna dodatkowa pomoc");
        return QStringLiteral("\r") + hint;
    }
    // Reached for a null control too: the loop does not run and the text is the carriage return
    // alone.
    return QStringLiteral("\r");
}

void ShowHintWindow(QWidget* Focused) {
    THintWnd wnd(Focused ? Focused->window() : nullptr);
    wnd.SetHintText(HintTextFor(Focused));
    wnd.exec();
}
