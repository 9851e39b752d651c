// The phone book of the editor and its number lists: the registry of the number-list edits,
// how a list is shown, and the phone book's lines in a configuration list.
#include "QX417Defs.h"
#include "QX417Form.h"

#include "foundation/CommonTools.h"
#include "foundation/Misc.h"
#include "foundation/ModTools.h"
#include "platform/Tag.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int ListIndexCount = 67; // list indexes 0 to 66 are stored; 67 never is
constexpr int NumberLength = 13;
constexpr int DescriptionLength = 19;

TFlagCollection& SetOf(TPhoneEntry& Entry, int Set) {
    return Set == 0 ? Entry.MonitoringSet : Set == 1 ? Entry.UserSet : Entry.RightsSet;
}

bool HasAnyFlag(const TPhoneEntry& Entry) {
    return !Entry.MonitoringSet.IsEmpty() || !Entry.UserSet.IsEmpty() || !Entry.RightsSet.IsEmpty();
}

// The busy cursor for a scope, restored also when an error passes through.
class TBusyCursor {
public:
    TBusyCursor() : previous_(SetAppCursor(crHourGlass)) {}
    ~TBusyCursor() { SetAppCursor(previous_); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;

private:
    int previous_;
};

} // namespace

void TFDevice::RegisterNumberList(int Set, QWidget* Numbers, QWidget* Code, QWidget* Box,
                                  QWidget* Button) {
    NumberLists.append({Set, qobject_cast<QLineEdit*>(Numbers), qobject_cast<QLineEdit*>(Code),
                        qobject_cast<QCheckBox*>(Box), qobject_cast<QPushButton*>(Button)});
}

void TFDevice::RegisterNumberLists() {
    NumberLists.clear();
    auto c = [this](const QString& Name) { return Ctl(Name); };
    auto m = [this](const char* Key, int N) {
        return Ctl(QLatin1String(Key) + QLatin1Char('_') + QString::number(N));
    };
    const struct {
        const char* Numbers;
        const char* Box;
        const char* Button;
    } rights[] = {{"edSBNumZdalny1", nullptr, "bbZdalny1"},
                  {"edSBNumZdalny2", nullptr, "bbZdalny2"},
                  {"edSBNumOdsylanieSMS1", nullptr, "bbOdsylanieSMS1"},
                  {"edSBNumOdsylanieSMS2", nullptr, "bbOdsylanieSMS2"},
                  {"edSBNumNasluch", "cbNasluch", "bbNasluch"},
                  {"edSBNumRetransmSMS", "cbRetransmSMS", "bbRetransmSMS"},
                  {"edSBNumDownloading", nullptr, "bbDownloading"}};
    for (const auto& r : rights)
        RegisterNumberList(2, c(QLatin1String(r.Numbers)), nullptr,
                           r.Box ? c(QLatin1String(r.Box)) : nullptr, c(QLatin1String(r.Button)));
    RegisterNumberList(0, c(QStringLiteral("edSBNumTest")), c(QStringLiteral("edSBKod8")), nullptr,
                       c(QStringLiteral("bbTest")));
    for (int n = 1; n <= 31; ++n) {
        RegisterNumberList(0, m("edEvSBMon", n), n < 31 ? m("edEvSMS", n) : nullptr, nullptr,
                           m("bbEvMon", n));
        RegisterNumberList(1, m("edEvSBCLn", n), nullptr, nullptr, m("bbEvCln", n));
    }
    for (int n = 1; n <= 14; ++n) {
        RegisterNumberList(0, m("edSBNumA", n), m("edSBLongWeA", n), m("cbWeA", n), m("bbWeA", n));
        RegisterNumberList(0, m("edSBNumP", n), m("edSBLongWeP", n), m("cbWeP", n), m("bbWeP", n));
        RegisterNumberList(1, m("edSBClnNumA", n), nullptr, m("cbClnWeA", n), m("bbClnWeA", n));
        RegisterNumberList(1, m("edSBClnNumP", n), nullptr, m("cbClnWeP", n), m("bbClnWeP", n));
    }
    for (int n = 1; n <= 4; ++n) {
        RegisterNumberList(0, m("edSBNWyA", n), m("edSBLongWyA", n), m("cbWyA", n), m("bbWyA", n));
        RegisterNumberList(0, m("edSBNWyP", n), m("edSBLongWyP", n), m("cbWyP", n), m("bbWyP", n));
        RegisterNumberList(1, m("edSBClnNumWyA", n), nullptr, m("cbClnWyA", n), m("bbClnWyA", n));
        RegisterNumberList(1, m("edSBClnNumWyP", n), nullptr, m("cbClnWyP", n), m("bbClnWyP", n));
        RegisterNumberList(2, m("edWyNum", n), nullptr, nullptr, m("bbWyNum", n));
    }
}

void TFDevice::ShowNumberList(const TNumberListRow& Row) {
    if (!Row.Numbers) return;
    const int index = GetTag(Row.Numbers) & 0xFF;
    QString first, all;
    int count = 0;
    for (TPhoneEntry& entry : PhoneBook) {
        if (!SetOf(entry, Row.Set).IsSet(index)) continue;
        if (count == 0)
            first = entry.Number;
        else
            all += QLatin1Char('\r');
        all += entry.Number;
        ++count;
    }
    if (Row.Box) {
        const QSignalBlocker quiet(Row.Box);
        Row.Box->setChecked(count > 0 || (Row.Code && !Row.Code->text().isEmpty()));
    }
    Row.Numbers->setText(first);
    Row.Numbers->setToolTip(all);
    // The button's glyph follows the count (none, one, several).
    if (Row.Button) Row.Button->setProperty("NumberCount", count);
}

void TFDevice::RefreshNumberLists() {
    for (const TNumberListRow& row : NumberLists)
        ShowNumberList(row);
}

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
    BeginUpdate();
    struct TUnlock {
        TFDevice* Form;
        ~TUnlock() { Form->EndUpdate(); }
    } unlock{this};

    SaveControls(this, List);
    // The return notification always equals the trigger notification.
    auto copy = [&List](const QString& To, const QString& From) {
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

void TFDevice::LoadFormFromList(const QStringList& List) {
    activateWindow();
    show();
    const TBusyCursor busy;
    ProcessMessagesIdle();

    LoadControls(this, List);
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
            if (monitoring.IsSet(e - 1)) entry.MonitoringSet.SetFlag(j);
            if (user.IsSet(e - 1)) entry.UserSet.SetFlag(j);
        }
    }
    bool duplicates = false, emptyNumbers = false;
    for (int e = 1; e <= PhoneBookSize; ++e) {
        TPhoneEntry& entry = PhoneBook[static_cast<size_t>(e - 1)];
        const QString i = QString::number(e);
        const QString number = GetValueStr(List, QStringLiteral("edStacja") + i, QString());
        entry.RightsSet.SetHex(
            GetValueStr(List, QStringLiteral("vUprawnieniaSB") + i, QStringLiteral("0")));
        TPhoneEntry* earlier = nullptr;
        if (!number.isEmpty())
            for (int f = 1; f < e && !earlier; ++f)
                if (PhoneBook[static_cast<size_t>(f - 1)].Number == number)
                    earlier = &PhoneBook[static_cast<size_t>(f - 1)];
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
        if (entry.Number.isEmpty() && HasAnyFlag(entry)) {
            emptyNumbers = true;
            ClearPhoneEntry(e);
        }
    }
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
