/*
 * Moves phone pools between memory and "name=value" configuration lines. LoadListPhones fills each
 * slot through ReadPhoneEntry and SaveListPhones appends each through WritePhoneEntry, so both
 * directions share one entry format. Slot i of a span is entry i + 1 in the lines. The span's size
 * sets how many entries are handled, while the variant gives the key mask and the text lengths
 * used in reading.
 */
#include "standalone/common/PhonePool.h"

#include "foundation/CommonTools.h"

TPhonePoolEntry ReadPhoneEntry(const QStringList& List, int N, const TPhonePoolVariant& Variant) {
    const QString s = QString::number(N);
    TPhonePoolEntry e;
    bool ok = false;
    const qlonglong key = GetValueStr(List, QStringLiteral("cmSBOpis") + s, QStringLiteral("0"))
                              .trimmed()
                              .toLongLong(&ok);
    // Text that does not parse gives 0; otherwise only the masked bits stay, so 300 under mask
    // 0xFF becomes 44.
    e.Key = ok ? static_cast<uint32_t>(key) & Variant.KeyMask : 0;
    e.Name = GetValueStr(List, QStringLiteral("edSBNazwa") + s, QString()).left(Variant.NameLength);
    e.Number =
        GetValueStr(List, QStringLiteral("edStacja") + s, QString()).left(Variant.NumberLength);
    return e;
}

void WritePhoneEntry(QStringList& List, int N, const TPhonePoolEntry& Entry) {
    const QString s = QString::number(N);
    List << QStringLiteral("cmSBOpis") + s + QLatin1Char('=') + QString::number(Entry.Key);
    List << QStringLiteral("edStacja") + s + QLatin1Char('=') + Entry.Number;
    List << QStringLiteral("edSBNazwa") + s + QLatin1Char('=') + Entry.Name;
}

void LoadListPhones(std::span<TListPhoneEntry> Pool, const QStringList& List,
                    const TPhonePoolVariant& Variant) {
    for (size_t i = 0; i < Pool.size(); ++i) {
        const TPhonePoolEntry read = ReadPhoneEntry(List, static_cast<int>(i) + 1, Variant);
        TListPhoneEntry& e = Pool[i];
        e.ListKey = static_cast<int>(read.Key);
        e.Name = read.Name;
        e.Number = read.Number;
        e.Used = e.ListKey != 0;
    }
}

void SaveListPhones(std::span<const TListPhoneEntry> Pool, QStringList& List) {
    for (size_t i = 0; i < Pool.size(); ++i) {
        const TListPhoneEntry& e = Pool[i];
        // An unused slot still writes its three lines, with key 0, so it loads back as free.
        WritePhoneEntry(List, static_cast<int>(i) + 1,
                        e.Used ? TPhonePoolEntry{static_cast<uint32_t>(e.ListKey), e.Number, e.Name}
                               : TPhonePoolEntry{});
    }
}
