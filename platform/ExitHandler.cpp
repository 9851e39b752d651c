#include "ExitHandler.h"

#include "ObjectTable.h"

#include <QFocusEvent>

namespace {

class ExitFilter;

// The filter of each control that has one (a load and a save run every control's).
TObjectTable<ExitFilter*>& Filters() {
    static TObjectTable<ExitFilter*> filters;
    return filters;
}

// Child object of the control that holds its handler and watches its focus.
class ExitFilter : public QObject {
public:
    ExitFilter(QWidget* control, TNotifyEvent handler)
        : QObject(control), control_(control), handler_(std::move(handler)) {
        setObjectName(QStringLiteral("qt_onexit"));
        control->installEventFilter(this);
        Filters().Set(control, this);
    }
    ~ExitFilter() override { Filters().Remove(control_); }
    void SetHandler(TNotifyEvent handler) { handler_ = std::move(handler); }
    bool HasHandler() const { return static_cast<bool>(handler_); }
    void Run(QWidget* sender) {
        if (handler_) handler_(sender);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            // Another window taking the focus (a message box, a menu) is no exit.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                return false;
            auto* control = static_cast<QWidget*>(watched);
            if (auto* aware = dynamic_cast<TExitAware*>(control)) aware->BeforeExit();
            Run(control);
        }
        return false;
    }

private:
    QWidget* control_;
    TNotifyEvent handler_;
};

ExitFilter* FilterOf(const QWidget* control) {
    ExitFilter* const* f = Filters().Find(control);
    return f ? *f : nullptr;
}

} // namespace

void SetOnExit(QWidget* Control, TNotifyEvent Handler) {
    if (!Control) return;
    if (ExitFilter* f = FilterOf(Control))
        f->SetHandler(std::move(Handler));
    else
        new ExitFilter(Control, std::move(Handler));
}

bool HasOnExit(const QWidget* Control) {
    const ExitFilter* f = FilterOf(Control);
    return f && f->HasHandler();
}

void CallOnExit(QWidget* Control) {
    if (ExitFilter* f = FilterOf(Control)) f->Run(Control);
}
