#include "Components.h"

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

void Collect(const QObject* parent, QList<QWidget*>& out) {
    for (QObject* child : ChildrenInOrder(parent)) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow()) continue;
        if (IsComponent(w)) out.append(w);
        Collect(w, out);
    }
}

} // namespace

QList<QWidget*> FormComponents(const QWidget* Form) {
    QList<QWidget*> out;
    if (Form) Collect(Form, out);
    return out;
}

int ComponentIndex(const QWidget* Component) {
    if (!Component) return -1;
    return static_cast<int>(FormComponents(Component->window()).indexOf(Component));
}

QWidget* FindComponent(const QWidget* Form, const QString& Name) {
    for (QWidget* w : FormComponents(Form))
        if (w->objectName().compare(Name, Qt::CaseInsensitive) == 0) return w;
    return nullptr;
}
