#include "standalone/common/PhonePool.h"

#include "foundation/CommonTools.h"

TPhonePoolEntry ReadPhoneEntry(const QStringList& List, int N, const TPhonePoolVariant& Variant) {
    const QString s = QString::number(N);
    TPhonePoolEntry e;
    bool ok = false;
    const qlonglong key = GetValueStr(List, QStringLiteral("cmSBOpis") + s, QStringLiteral("0"))
                              .trimmed()
                              .toLongLong(&ok);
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
