/*
 * Keeps the radio buttons, their integer objects and the button group's ids in step: an item's
 * index is its place in both lists and its id in the group. The group therefore answers which item
 * is selected, and its toggle signal is the source of Clicked, except when the selection is
 * cleared.
 */
#include "RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

TRadioGroup::TRadioGroup(QWidget* parent)
    : QGroupBox(parent), group_(new QButtonGroup(this)), layout_(new QVBoxLayout(this)) {
    group_->setExclusive(true);
    // Moving the selection toggles two buttons, one off and one on; reporting only the second
    // gives one Clicked per change.
    connect(group_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) emit Clicked();
    });
}

void TRadioGroup::SetItems(const QStringList& items) {
    Clear();
    for (const QString& text : items)
        AddItem(text);
}

void TRadioGroup::AddItem(const QString& text, int64_t object) {
    auto* button = new QRadioButton(text, this);
    // The id is the list's size before the append, which is the new item's index.
    group_->addButton(button, static_cast<int>(buttons_.size()));
    layout_->addWidget(button);
    buttons_.append(button);
    objects_.append(object);
}

// Removes a selected button along with the selection, without a Clicked.
void TRadioGroup::Clear() {
    for (QRadioButton* b : buttons_) {
        group_->removeButton(b);
        delete b;
    }
    buttons_.clear();
    objects_.clear();
}

QString TRadioGroup::ItemText(int index) const {
    return index >= 0 && index < Count() ? buttons_[index]->text() : QString();
}

int64_t TRadioGroup::ItemObject(int index) const {
    return index >= 0 && index < Count() ? objects_[index] : 0;
}

void TRadioGroup::SetItemObject(int index, int64_t object) {
    if (index >= 0 && index < Count()) objects_[index] = object;
}

QRadioButton* TRadioGroup::Button(int index) const {
    return index >= 0 && index < Count() ? buttons_[index] : nullptr;
}

int TRadioGroup::ItemIndex() const {
    // Gives -1 when no button is checked, which matches the meaning of no selection.
    return group_->checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    // As the class library does: below -1 is -1, past the items is the last item.
    index = std::clamp(index, -1, Count() - 1);
    // Selecting the current item again reports nothing. In an empty group each index is clamped to
    // -1 and ends here.
    if (index == ItemIndex()) return;
    if (index >= 0 && index < Count()) {
        buttons_[index]->setChecked(true);
        return;
    }
    // An exclusive group cannot uncheck its button directly.
    group_->setExclusive(false);
    // These toggles are all to unchecked, which the connected handler ignores, so Clicked is
    // emitted by hand below.
    for (QRadioButton* b : buttons_)
        b->setChecked(false);
    group_->setExclusive(true);
    emit Clicked();
}
