/*
 * Keeps an editor form's modified state and closing in order: edits reach ControlChanged, which
 * records the packet and sets the flag unless a counted update lock is held.
 */
#include "Childwin.h"

#include "DevLibrary.h"
#include "foundation/ModTools.h"
#include "foundation/PlinPrn.h"
#include "platform/Errors.h"
#include "platform/ExitHandler.h"
#include "platform/Tag.h"

#include <QCloseEvent>
#include <QMdiSubWindow>

TMDIChild::TMDIChild(QWidget* Parent) : QWidget(Parent), PlinPrinter(new TPlinPrinter(this)) {
    PlinPrinter->setObjectName(QStringLiteral("PlinPrinter"));
    PlinPrinter->SetCondensed(true);
    PlinPrinter->FooterText = QStringLiteral("--- Strona %n% z %p% ---");
}

TMDIChild::~TMDIChild() = default;

bool TMDIChild::ValidateActiveEdit() {
    QWidget* active = focusWidget();
    if (!IsPlainEdit(active) || !HasOnExit(active)) return true;
    try {
        // Only EAbort means a refused value; other exceptions pass on to the caller.
        CallOnExit(active);
    } catch (const EAbort&) {
        return false;
    }
    return true;
}

void TMDIChild::ControlChanged(QObject* Sender) {
    if (IsUpdating() || !Sender || Sender == this) return;
    // The Tag may carry other bits, so only the address part names the packet.
    MarkPacketChanged(static_cast<uint32_t>(GetTag(Sender)) & tfAddressMask);
    SetDataChanged(true);
}

void TMDIChild::SetDataChanged(bool Value) {
    if (!IsUpdating()) dataChanged_ = Value;
}

void TMDIChild::EndUpdate() {
    // Locks nest: after two BeginUpdate calls, edits count again only after the second EndUpdate.
    if (updateLock_ > 0) --updateLock_;
}

// The leading :: is needed, since the plain name would find this method itself.
void TMDIChild::EnableHostActions() {
    ::EnableHostActions(Flags);
}

void TMDIChild::closeEvent(QCloseEvent* Event) {
    // Set before the deferred deletion, so IsClosed already tells the truth while the object still
    // exists.
    closed_ = true;
    Event->accept();
    // The form goes with its sub-window (a second deferred deletion of a closing sub-window
    // is dropped when the first one runs).
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (sub)
        sub->deleteLater();
    else
        deleteLater();
}
