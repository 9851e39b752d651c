#pragma once
// The phone book of the standalone programs in configuration lines: entry N is "cmSBOpis"N
// (its list key or event mask), "edStacja"N (the number) and "edSBNazwa"N (the description).
// The variant record gives a program's sizes.
#include <QStringList>

#include <cstdint>
#include <span>

struct TPhonePoolVariant {
    int Entries;      // RDeviceCounts.PhoneSlots
    uint32_t KeyMask; // the bits of the key kept: 0xFF a list key, 0xFFFF an event mask
    int NumberLength; // characters kept of a number
    int NameLength;   // characters kept of a description
};

struct TPhonePoolEntry {
    uint32_t Key = 0; // 0: no list, no event
    QString Number;
    QString Name;
};

// Entry N (1-based) of List; a key that is no number reads as 0 and the load goes on.
TPhonePoolEntry ReadPhoneEntry(const QStringList& List, int N, const TPhonePoolVariant& Variant);
// Appends the three lines of entry N.
void WritePhoneEntry(QStringList& List, int N, const TPhonePoolEntry& Entry);

// An entry of a pool whose entries each serve one report list (QX391, QX273).
struct TListPhoneEntry {
    bool Used = false;
    int ListKey = 0; // the report list; 0: free
    QString Number;
    QString Name;
};
// The pool from List: an entry with a key is used.
void LoadListPhones(std::span<TListPhoneEntry> Pool, const QStringList& List,
                    const TPhonePoolVariant& Variant);
// Appends the pool's lines; an entry not used as 0 with empty texts.
void SaveListPhones(std::span<const TListPhoneEntry> Pool, QStringList& List);
