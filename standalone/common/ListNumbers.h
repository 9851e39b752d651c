#pragma once
// The report number lists over a phone pool whose entries each serve one list (QX391, QX273):
// an event's numbers, the choice of them in the number-list dialog, their release and their
// active flag. The pool's size and number length are the program's.
#include "standalone/common/NumberLists.h"
#include "standalone/common/PhonePool.h"

#include <QStringList>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
#include <span>

struct TListNumbers {
    std::span<TListPhoneEntry> Pool;
    int NumberLength = 13;
    StandaloneNumbers::TNumberListKind Kind = StandaloneNumbers::TNumberListKind::QX391;
    // A name edited in the dialog reaches every entry holding that number (QX273).
    bool RenameEverywhere = false;
    // Entry N (1-based) changed.
    std::function<void(int N)> MarkChanged;

    // The numbers of list Key in entry order.
    QStringList Numbers(int Key) const;
    // The dialog over the pool's lines; on OK Chosen holds list Key's numbers and true.
    // False on cancel or when the pool is full (the message shown).
    bool Edit(int Key, bool Used, QStringList& Chosen) const;
    // Frees the entries of list Key, their numbers emptied.
    void Clear(int Key) const;
    // The active flag of list Key's entries.
    void SetUsed(int Key, bool Used) const;

    // ---- the numbers edits (their tags carry the list key) and their buttons ----
    static int KeyOf(const QLineEdit* NumbersEdit);
    // Glyph 1 on a button whose list has several numbers, else 0.
    static void SetGlyph(QPushButton* Button, bool Several);
    // The edit shows its list's numbers; a Switch is on when there are numbers or a code.
    void Refresh(QLineEdit* NumbersEdit, const QLineEdit* CodeEdit, QCheckBox* Switch,
                 QPushButton* Button) const;
    // The dialog for the edit's list; true when its numbers changed.
    bool EditNumbers(QLineEdit* NumbersEdit, bool Used, QPushButton* Button) const;
    void ClearNumbers(QLineEdit* NumbersEdit, QPushButton* Button) const;
    // A report switch: its code and numbers follow it, the numbers released when it is off.
    void ApplySwitch(const QCheckBox* Switch, QPushButton* Button, QLineEdit* NumbersEdit,
                     QLineEdit* CodeEdit) const;
};
