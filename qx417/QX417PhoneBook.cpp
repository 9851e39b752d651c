// The phone book of the editor: its entries cleared, their change marks, and the phone book's
// lines in a configuration list with the corrections made on loading.
#include "QX417Defs.h"
#include "QX417Form.h"

#include "foundation/CommonTools.h"
#include "foundation/Misc.h"
#include "foundation/ModTools.h"

#include <QCheckBox>
#include <QCoreApplication>

namespace {

// Moves the phone book between memory and a list of named values. In memory each entry holds the
// set of list indexes it belongs to; in the list each index holds the set of entries, so saving
// and loading both swap rows and columns. Entries are numbered from 1, while the array and the
// flag bits start at 0. Loading clears the book, sets the flags, and then takes the numbers in
// ascending order, because a duplicate is merged into an earlier entry.
constexpr int ListIndexCount = 67; // list indexes 0 to 66 are stored; 67 never is
constexpr int NumberLength = 13;
constexpr int DescriptionLength = 19;

// Decides whether an entry is in use. A number without a single flag counts as unused, and saving
// writes it out blank.
bool HasAnyFlag(const TPhoneEntry& Entry) {
    return !Entry.MonitoringSet.IsEmpty() || !Entry.UserSet.IsEmpty() || !Entry.RightsSet.IsEmpty();
}

} // namespace

// E runs from 1 to PhoneBookSize; 0 would wrap to a huge index. The change mark goes too, so the
// clearing itself does not count as a change.
void TFDevice::ClearPhoneEntry(int E) {
    TPhoneEntry& entry = PhoneBook[static_cast<size_t>(E - 1)];
    entry.Changed = false;
    entry.Number.clear();
    entry.Description.clear();
    entry.MonitoringSet.ClearAll();
    entry.UserSet.ClearAll();
    entry.RightsSet.ClearAll();
}

void TFDevice::ClearChangeMarks() {
    ClearChangedPackets();
    for (TPhoneEntry& entry : PhoneBook)
        entry.Changed = false;
}

void TFDevice::SaveFormToList(QStringList& List) {
    const TBusyCursor busy;
    show();
    QCoreApplication::processEvents();
    const TUpdateLock lock(this);

    // Must come first: the copies below read the trigger values out of List, and the fixed values
    // for user code 1 overwrite what the controls stored.
    SaveControls(this, List);
    // The return notification always equals the trigger notification.
    auto copy = [&List](const QString& To, const QString& From) {
        // If the trigger key is missing, the return key is set to an empty string.
        SetValueStr(List, To, GetValueStr(List, From, QString()));
    };
    for (int n = 1; n <= 14; ++n) {
        const QString i = QString::number(n);
        copy(QStringLiteral("cmWeRRMonP_") + i, QStringLiteral("cmWeRRMonA_") + i);
        copy(QStringLiteral("cmWeRRClnP_") + i, QStringLiteral("cmWeRRClnA_") + i);
    }
    for (int m = 1; m <= 4; ++m) {
        const QString i = QString::number(m);
        copy(QStringLiteral("cmWyRRMonP_") + i, QStringLiteral("cmWyRRMonA_") + i);
        copy(QStringLiteral("cmWyRRClnP_") + i, QStringLiteral("cmWyRRClnA_") + i);
    }
    for (int j = 0; j < ListIndexCount; ++j) {
        // One pair of sets for each list index, with a bit for each entry. If entry 3 is set for
        // index 5, bit 2 of vMonitoring5 is set.
        TFlagCollection monitoring(PhoneBookSize), user(PhoneBookSize);
        for (int e = 1; e <= PhoneBookSize; ++e) {
            const TPhoneEntry& entry = PhoneBook[static_cast<size_t>(e - 1)];
            if (entry.MonitoringSet.IsSet(j)) monitoring.SetFlag(e - 1);
            if (entry.UserSet.IsSet(j)) user.SetFlag(e - 1);
        }
        AddValueStr(List, QStringLiteral("vMonitoring") + QString::number(j), monitoring.GetHex());
        AddValueStr(List, QStringLiteral("vClient") + QString::number(j), user.GetHex());
    }
    for (int e = 1; e <= PhoneBookSize; ++e) {
        const TPhoneEntry& entry = PhoneBook[static_cast<size_t>(e - 1)];
        const bool used = HasAnyFlag(entry);
        const QString i = QString::number(e);
        AddValueStr(List, QStringLiteral("edStacja") + i, used ? entry.Number : QString());
        AddValueStr(List, QStringLiteral("edSBNazwa") + i, used ? entry.Description : QString());
        AddValueStr(List, QStringLiteral("vUprawnieniaSB") + i,
                    used ? entry.RightsSet.GetHex() : QStringLiteral("0"));
    }
    // User code 1 always belongs to partition 1 with every right.
    SetValueStr(List, QStringLiteral("cmKbPart_1"), QStringLiteral("0"));
    for (const char* right : {"cbKbU_1", "cbKbR_1", "cbKbB_1", "cbKbZ_1"})
        SetValueStr(List, QLatin1String(right), QStringLiteral("1"));
}

// Replaces the whole phone book with the list's contents. Keys that are absent count as no flags
// and an empty number, so an incomplete list still loads.
void TFDevice::LoadFormFromList(const QStringList& List) {
    activateWindow();
    show();
    const TBusyCursor busy;
    ProcessMessagesIdle();

    LoadControls(this, List);
    // The phone book's values are read by name from the same list.
    const TListNameIndex names(List);
    for (int e = 1; e <= PhoneBookSize; ++e)
        ClearPhoneEntry(e);
    for (int j = 0; j < ListIndexCount; ++j) {
        TFlagCollection monitoring(PhoneBookSize), user(PhoneBookSize);
        monitoring.SetHex(GetValueStr(List, QStringLiteral("vMonitoring") + QString::number(j),
                                      QStringLiteral("0")));
        user.SetHex(
            GetValueStr(List, QStringLiteral("vClient") + QString::number(j), QStringLiteral("0")));
        for (int e = 1; e <= PhoneBookSize; ++e) {
            TPhoneEntry& entry = PhoneBook[static_cast<size_t>(e - 1)];
            // The reverse of saving: bit 2 of vMonitoring5 gives entry 3 the flag 5. The flags are
            // in place before any number is read, so the loop below can merge or drop them.
            if (monitoring.IsSet(e - 1)) entry.MonitoringSet.SetFlag(j);
            if (user.IsSet(e - 1)) entry.UserSet.SetFlag(j);
        }
    }
    bool duplicates = false, emptyNumbers = false;
    for (int e = 1; e <= PhoneBookSize; ++e) {
        TPhoneEntry& entry = PhoneBook[static_cast<size_t>(e - 1)];
        const QString i = QString::number(e);
        const QString number = GetValueStr(List, QStringLiteral("edStacja") + i, QString());
        // Set before the search for duplicates, so that the rights are merged along with the other
        // flags.
        entry.RightsSet.SetHex(
            GetValueStr(List, QStringLiteral("vUprawnieniaSB") + i, QStringLiteral("0")));
        TPhoneEntry* earlier = nullptr;
        // Empty numbers are left out of the comparison; otherwise all blank entries would be
        // merged into the first one.
        if (!number.isEmpty())
            for (int f = 1; f < e && !earlier; ++f)
                if (PhoneBook[static_cast<size_t>(f - 1)].Number == number)
                    earlier = &PhoneBook[static_cast<size_t>(f - 1)];
        // If entries 2 and 5 share a number, entry 2 gains the flags of 5 and keeps its own
        // description, and entry 5 is emptied.
        if (earlier) {
            earlier->MonitoringSet.Merge(entry.MonitoringSet);
            earlier->UserSet.Merge(entry.UserSet);
            earlier->RightsSet.Merge(entry.RightsSet);
            ClearPhoneEntry(e);
            duplicates = true;
            continue;
        }
        entry.Number = number.left(NumberLength);
        entry.Description =
            GetValueStr(List, QStringLiteral("edSBNazwa") + i, QString()).left(DescriptionLength);
        // Flags without a number have nobody to notify, so the entry is cleared and the user is
        // told. A blank entry without flags is normal and raises no warning.
        if (entry.Number.isEmpty() && HasAnyFlag(entry)) {
            emptyNumbers = true;
            ClearPhoneEntry(e);
        }
    }
    // Both kinds of correction are collected over the whole loop and shown in a single warning.
    if (duplicates || emptyNumbers) {
        QString text = QStringLiteral("W danych konfiguracyjnych wykryto błędy:\r");
        if (duplicates)
            text += QStringLiteral(
                "  - powtarzające się numery telefonów -> nadmiarowe pozycje zostały skorygowane");
        if (emptyNumbers)
            text += QStringLiteral("\r  - puste numery telefonów -> pozycje zostały usunięte");
        ShowWarning(text);
    }
}
