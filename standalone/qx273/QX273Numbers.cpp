// The QX273 notification number lists: the 36-entry phone pool, each entry carrying the key of
// the report list it belongs to, shown as the read-only numbers edits beside their buttons.
#include "standalone/qx273/QX273Form.h"

#include "platform/Tag.h"
#include "standalone/common/ListNumbers.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

TListNumbers TFDevice::Lists() {
    // Numbers of 19 characters; a name edited reaches the number's entries of every list.
    return {PhoneBook, 19, StandaloneNumbers::TNumberListKind::QX273, true,
            [this](int N) { MarkPhoneEventChanged(N); }};
}

int TFDevice::ListKey(const QLineEdit* NumbersEdit) {
    return GetTag(NumbersEdit) & 0xFF;
}

void TFDevice::MarkPhoneEventChanged(int N) {
    (void)N;
    if (IsUpdating()) return;
    SetModified(true);
    SetConfigValid(false);
}

void TFDevice::SetNumbersGlyph(QPushButton* Button, bool Several) {
    Button->setProperty("Glyph", Several ? 1 : 0);
    Button->setText(Several ? QStringLiteral("..+") : QStringLiteral("..."));
}

void TFDevice::RefreshNumberList(QLineEdit* NumbersEdit, QLineEdit* CodeEdit, QCheckBox* Switch,
                                 QPushButton* Button) {
    const QStringList numbers = Lists().Numbers(ListKey(NumbersEdit));
    if (Switch) Switch->setChecked(!numbers.isEmpty() || (CodeEdit && !CodeEdit->text().isEmpty()));
    NumbersEdit->setText(numbers.join(QStringLiteral(", ")));
    SetNumbersGlyph(Button, numbers.size() > 1);
}

void TFDevice::EditEventNumbers(QLineEdit* NumbersEdit, bool UsedValue, QPushButton* Button) {
    QStringList numbers;
    if (!Lists().Edit(ListKey(NumbersEdit), UsedValue, numbers)) return;
    NumbersEdit->setText(numbers.join(QStringLiteral(", ")));
    SetNumbersGlyph(Button, numbers.size() > 1);
    SetModified(true);
    SetConfigValid(false);
}

void TFDevice::ClearEventNumbers(QLineEdit* NumbersEdit, QPushButton* Button) {
    Lists().Clear(ListKey(NumbersEdit));
    NumbersEdit->clear();
    SetNumbersGlyph(Button, false);
}

void TFDevice::SetListEntriesUsed(int Key, bool Used) {
    Lists().SetUsed(Key, Used);
}
