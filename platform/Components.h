#pragma once
// A form's components: its named descendant widgets in component order (depth first, each
// parent's children in creation order). Qt's own inner widgets ("qt_" names) are not
// components.
#include <QList>
#include <QWidget>

#include <cstdint>
#include <utility>

QList<QWidget*> FormComponents(const QWidget* Form);
// A number that changes whenever the form's components change (added, removed, reordered or
// renamed): what is derived from them stays valid while it stays.
uint64_t FormComponentsStamp(const QWidget* Form);
// Position of Component among FormComponents of its window (-1 when it is none of them).
int ComponentIndex(const QWidget* Component);
// The component named Name (letter case ignored), or nullptr.
QWidget* FindComponent(const QWidget* Form, const QString& Name);

// Control with its object name set to Name (the control's name on its form); returns Control.
template <typename T> T* Named(T* Control, const char* Name) {
    Control->setObjectName(QString::fromLatin1(Name));
    return Control;
}
// A new control of class W, built from Arguments, with its object name set to Name.
template <typename W, typename... Args> W* Named(const char* Name, Args&&... Arguments) {
    return Named(new W(std::forward<Args>(Arguments)...), Name);
}
