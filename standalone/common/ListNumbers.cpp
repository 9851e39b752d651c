/*
 * Shares one pool of phone entries among several number lists, each entry belonging to the list in
 * its ListKey or, with key 0, to none. Edit offers the numbers in use through the dialog and
 * writes the choice back into the list's own and free entries; Clear and SetUsed change a list's
 * entries directly. The widget methods take the key from the edit's tag and keep text, button and
 * switch in step with the pool. Changed entries are reported through MarkChanged, which must be
 * set before these calls.
 */
#include "standalone/common/ListNumbers.h"

#include "foundation/MAFTools.h"
#include "foundation/Misc.h"
#include "foundation/ModConsts.h"
#include "platform/Tag.h"
#include "standalone/common/ReportRules.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

QStringList TListNumbers::Numbers(int Key) const {
    QStringList numbers;
    for (const TListPhoneEntry& e : Pool)
        if (e.ListKey == Key) numbers << e.Number;
    return numbers;
}

bool TListNumbers::Edit(int Key, bool Used, QStringList& Chosen) const {
    // Starts as the whole pool and loses one for each entry of another list, leaving own plus free
    // entries: a pool of 10 with 3 held by others gives 7.
    int capacity = static_cast<int>(Pool.size());
    int mine = 0;
    TObjectStrings items;
    for (const TListPhoneEntry& e : Pool) {
        if (e.ListKey == 0) continue;
        const QString text =
            ((e.Number + QLatin1Char('=')).left(NumberLength + 1) + e.Name).left(NumberLength + 20);
        // Entries of different lists with the same number and name become one dialog line, so the
        // user does not see it twice.
        qsizetype at = -1;
        for (qsizetype i = 0; i < items.size() && at < 0; ++i)
            if (items[i].Text == text) at = i;
        if (at < 0) {
            items.append({text, 0});
            at = items.size() - 1;
        }
        // A line offered for another list is chosen as well when this list holds it.
        if (e.ListKey == Key) {
            items[at].Object = 1;
            ++mine;
        } else {
            --capacity;
        }
    }
    // A list that already has numbers may still open the dialog on a full pool, to swap or release
    // them; only a list with none is turned away.
    if (mine == 0 && capacity <= 0) {
        ShowError(QStringLiteral("Osiągnięto maksymalną liczbę numerów telefonów."));
        return false;
    }
    if (!StandaloneNumbers::EditNumberList(items, capacity, Kind)) return false;
    QStringList numbers, names;
    for (const TObjectString& item : items) {
        // The first "=" parts number from name: "123=Alarm" gives "123" and "Alarm".
        const qsizetype eq = item.Text.indexOf(QLatin1Char('='));
        numbers << (eq < 0 ? item.Text : item.Text.left(eq)).left(NumberLength);
        names << (eq < 0 ? QString() : item.Text.mid(eq + 1)).left(19);
    }
    Chosen.clear();
    qsizetype next = 0;
    for (int n = 1; n <= static_cast<int>(Pool.size()); ++n) {
        TListPhoneEntry& e = Pool[static_cast<size_t>(n - 1)];
        // An entry of another list keeps its key and number; only its name follows the dialog,
        // matched by number.
        if (RenameEverywhere && e.ListKey != Key && e.ListKey != 0) {
            const qsizetype same = numbers.indexOf(e.Number);
            if (same >= 0 && e.Name != names[same]) {
                e.Name = names[same];
                MarkChanged(n);
            }
        }
        // Own and free entries are filled in pool order. Once the chosen numbers run out, the
        // list's remaining entries are set free.
        if (e.ListKey != Key && e.ListKey != 0) continue;
        if (next < numbers.size()) {
            e.ListKey = Key;
            e.Number = numbers[next];
            e.Name = names[next];
            e.Used = Used;
            ++next;
            Chosen << e.Number;
            MarkChanged(n);
        } else if (e.ListKey == Key) {
            e.ListKey = 0;
            e.Used = false;
            MarkChanged(n);
        }
    }
    return true;
}

void TListNumbers::Clear(int Key) const {
    for (int n = 1; n <= static_cast<int>(Pool.size()); ++n) {
        TListPhoneEntry& e = Pool[static_cast<size_t>(n - 1)];
        if (e.ListKey != Key) continue;
        e.Number.clear();
        e.Used = false;
        e.ListKey = 0;
        MarkChanged(n);
    }
}

void TListNumbers::SetUsed(int Key, bool Used) const {
    for (int n = 1; n <= static_cast<int>(Pool.size()); ++n) {
        TListPhoneEntry& e = Pool[static_cast<size_t>(n - 1)];
        // Entries that already have the flag are skipped, so MarkChanged reports real changes
        // only.
        if (e.ListKey != Key || e.Used == Used) continue;
        e.Used = Used;
        MarkChanged(n);
    }
}

int TListNumbers::KeyOf(const QLineEdit* NumbersEdit) {
    // The key is the low byte of the tag: 0x0305 gives list 5.
    return GetTag(NumbersEdit) & 0xFF;
}

void TListNumbers::SetGlyph(QPushButton* Button, bool Several) {
    Button->setProperty("Glyph", Several ? 1 : 0);
    Button->setText(Several ? QStringLiteral("..+") : QStringLiteral("..."));
}

void TListNumbers::Refresh(QLineEdit* NumbersEdit, const QLineEdit* CodeEdit, QCheckBox* Switch,
                           QPushButton* Button) const {
    const QStringList numbers = Numbers(KeyOf(NumbersEdit));
    if (Switch) Switch->setChecked(!numbers.isEmpty() || (CodeEdit && !CodeEdit->text().isEmpty()));
    NumbersEdit->setText(numbers.join(QStringLiteral(", ")));
    SetGlyph(Button, numbers.size() > 1);
}

bool TListNumbers::EditNumbers(QLineEdit* NumbersEdit, bool Used, QPushButton* Button) const {
    QStringList numbers;
    // On cancel or a full pool the edit and the button keep what they show.
    if (!Edit(KeyOf(NumbersEdit), Used, numbers)) return false;
    NumbersEdit->setText(numbers.join(QStringLiteral(", ")));
    SetGlyph(Button, numbers.size() > 1);
    return true;
}

void TListNumbers::ClearNumbers(QLineEdit* NumbersEdit, QPushButton* Button) const {
    Clear(KeyOf(NumbersEdit));
    NumbersEdit->clear();
    SetGlyph(Button, false);
}

void TListNumbers::ApplySwitch(const QCheckBox* Switch, QPushButton* Button, QLineEdit* NumbersEdit,
                               QLineEdit* CodeEdit) const {
    CodeEdit->setEnabled(Switch->isChecked());
    ApplyDefaultText(CodeEdit, DefaultValues);
    Button->setEnabled(Switch->isChecked());
    NumbersEdit->setEnabled(Switch->isChecked());
    if (!Switch->isChecked()) ClearNumbers(NumbersEdit, Button);
    // Reads the button after it was set above. isEnabled is also false under a disabled parent, so
    // the numbers then become inactive even with the switch on.
    SetUsed(KeyOf(NumbersEdit), Button->isEnabled());
}
