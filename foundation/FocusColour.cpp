/*
 * Colours a check box while it has the focus. The filter is a child of its box and is deleted with
 * it; events pass through unchanged.
 */
#include "foundation/FocusColour.h"

#include <QCheckBox>
#include <QEvent>
#include <QPalette>

TFocusColour::TFocusColour(QCheckBox* Box) : QObject(Box) {
    Box->installEventFilter(this);
}

bool TFocusColour::eventFilter(QObject* Watched, QEvent* Event) {
    auto* box = static_cast<QCheckBox*>(Watched);
    if (Event->type() == QEvent::FocusIn) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, QColor(0x008000));
        box->setPalette(palette);
        // Without this the box would not paint the new Window colour.
        box->setAutoFillBackground(true);
    } else if (Event->type() == QEvent::FocusOut) {
        box->setAutoFillBackground(false);
        // The box must have a parent widget.
        box->setPalette(box->parentWidget()->palette());
    }
    return false;
}
