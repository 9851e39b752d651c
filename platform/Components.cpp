#include "Components.h"

#include <QChildEvent>
#include <QHash>
#include <QSet>
#include <QStackedWidget>

namespace {

// A stack raises the page it shows to the end of its children, so its pages are taken in
// their index order: the component order must not depend on the page last shown.
QObjectList ChildrenInOrder(const QObject* parent) {
    QObjectList children = parent->children();
    auto* stack = qobject_cast<const QStackedWidget*>(parent);
    if (!stack) return children;
    QObjectList ordered;
    for (int i = 0; i < stack->count(); ++i)
        ordered.append(stack->widget(i));
    for (QObject* child : children)
        if (!ordered.contains(child)) ordered.append(child);
    return ordered;
}

bool IsComponent(const QWidget* w) {
    const QString name = w->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// The components of one form, walked once and walked again only after the widget tree or a
// name in it changed: every widget of the walk reports its children coming and going, its
// change of parent or window state, its raising (which reorders its parent's children) and
// its renaming.
class TComponentIndex : public QObject {
public:
    explicit TComponentIndex(const QWidget* Form) : form_(Form) {}

    const QList<QWidget*>& Components() {
        if (dirty_) Rebuild();
        return components_;
    }

    QWidget* Find(const QString& Name) {
        if (dirty_) Rebuild();
        return byName_.value(Name.toCaseFolded());
    }

    int IndexOf(const QWidget* Component) {
        if (dirty_) Rebuild();
        return position_.value(Component, -1);
    }

    uint64_t Stamp() {
        if (dirty_) Rebuild();
        return stamp_;
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        switch (Event->type()) {
        case QEvent::ChildAdded:
            if (static_cast<QChildEvent*>(Event)->child()->isWidgetType()) dirty_ = true;
            break;
        // A child on its way out may no longer tell that it is a widget.
        case QEvent::ChildRemoved:
        case QEvent::ParentChange:
            dirty_ = true;
            break;
        case QEvent::ZOrderChange:
            if (!qobject_cast<QStackedWidget*>(Watched->parent())) dirty_ = true;
            break;
        default:
            break;
        }
        return false;
    }

private:
    void MarkDirty() { dirty_ = true; }

    void Watch(QWidget* w) {
        w->installEventFilter(this);
        connect(w, &QObject::objectNameChanged, this, &TComponentIndex::MarkDirty,
                Qt::UniqueConnection);
    }

    void Collect(const QObject* parent) {
        for (QObject* child : ChildrenInOrder(parent)) {
            if (!child->isWidgetType()) continue;
            auto* w = static_cast<QWidget*>(child);
            if (w->isWindow()) continue;
            Watch(w);
            if (IsComponent(w)) {
                position_.insert(w, static_cast<int>(components_.size()));
                components_.append(w);
                const QString key = w->objectName().toCaseFolded();
                if (!byName_.contains(key)) byName_.insert(key, w);
            }
            Collect(w);
        }
    }

    void Rebuild() {
        components_.clear();
        byName_.clear();
        position_.clear();
        Watch(const_cast<QWidget*>(form_));
        Collect(form_);
        dirty_ = false;
        stamp_ = ++LastStamp();
    }

    static uint64_t& LastStamp() {
        static uint64_t last = 0;
        return last;
    }

    const QWidget* form_;
    bool dirty_ = true;
    uint64_t stamp_ = 0;
    QList<QWidget*> components_;
    QHash<QString, QWidget*> byName_; // case-folded name: the first component with it
    QHash<const QWidget*, int> position_;
};

// The index of each form looked at, dropped when its form goes.
QHash<const QWidget*, TComponentIndex*>& Indexes() {
    static QHash<const QWidget*, TComponentIndex*> indexes;
    return indexes;
}

TComponentIndex& IndexOfForm(const QWidget* Form) {
    TComponentIndex*& index = Indexes()[Form];
    if (!index) {
        index = new TComponentIndex(Form);
        QObject::connect(Form, &QObject::destroyed, index, [Form] { delete Indexes().take(Form); });
    }
    return *index;
}

} // namespace

QList<QWidget*> FormComponents(const QWidget* Form) {
    return Form ? IndexOfForm(Form).Components() : QList<QWidget*>();
}

uint64_t FormComponentsStamp(const QWidget* Form) {
    return Form ? IndexOfForm(Form).Stamp() : 0;
}

int ComponentIndex(const QWidget* Component) {
    if (!Component) return -1;
    return IndexOfForm(Component->window()).IndexOf(Component);
}

QWidget* FindComponent(const QWidget* Form, const QString& Name) {
    return Form ? IndexOfForm(Form).Find(Name) : nullptr;
}
