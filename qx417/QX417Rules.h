#pragma once
// Small control operations shared by the page rules of outputs, events, keypads, schedule and
// settings.
#include "foundation/ModTools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace qx417rules {

inline bool Checked(const QWidget* W) {
    auto* box = qobject_cast<const QCheckBox*>(W);
    return box && box->isChecked();
}

// A hidden check box is unchecked.
inline void Show(QWidget* W, bool Visible) {
    if (!W) return;
    W->setVisible(Visible);
    if (!Visible)
        if (auto* box = qobject_cast<QCheckBox*>(W)) box->setChecked(false);
}

// A disabled check box is unchecked.
inline void Enable(QWidget* W, bool Enabled) {
    if (!W) return;
    W->setEnabled(Enabled);
    if (!Enabled)
        if (auto* box = qobject_cast<QCheckBox*>(W)) box->setChecked(false);
}

// The value of the selected item of a choice control storing values, or Default.
inline int Value(const QWidget* W, int Default = 0) {
    int64_t v = 0;
    auto* combo = qobject_cast<const QComboBox*>(W);
    return combo && GetComboObject(combo, v) ? static_cast<int>(v) : Default;
}

} // namespace qx417rules
