#pragma once
// The report number lists over a phone pool whose entries each serve one list (QX391, QX273):
// an event's numbers, the choice of them in the number-list dialog, their release and their
// active flag. The pool's size and number length are the program's.
#include "standalone/common/NumberLists.h"
#include "standalone/common/PhonePool.h"

#include <QStringList>

#include <functional>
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
};
