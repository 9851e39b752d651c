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
            [this](int) { OnControlChange(nullptr); }};
}

void TFDevice::EditEventNumbers(QLineEdit* NumbersEdit, bool UsedValue, QPushButton* Button) {
    if (!Lists().EditNumbers(NumbersEdit, UsedValue, Button)) return;
    SetModified(true);
    SetConfigValid(false);
}
