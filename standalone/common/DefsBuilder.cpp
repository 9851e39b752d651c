/*
 * Expands compact tables into the lists that device definitions are made of: a numbered family
 * becomes one memory row per member, a key with a count becomes "key=value" lines. Both functions
 * walk their input in order, so the output follows the order written.
 */
#include "standalone/common/DefsBuilder.h"

TDataRecs BuildDataRecs(std::initializer_list<TRowFamily> Families) {
    TDataRecs r;
    for (const TRowFamily& f : Families) {
        const int first = f.First == OneRow ? 1 : f.First;
        const int last = f.First == OneRow ? 1 : f.Last;
        for (int n = first; n <= last; ++n) {
            TDataRec rec;
            rec.Name = QString::fromLatin1(f.Key);
            if (f.First != OneRow) rec.Name += QString::number(n);
            rec.Kind = f.Kind;
            // Member n lies (n - first) steps past the family's address: First 3, Last 5, Address
            // 100 and Step 2 give 100, 102 and 104. The sum is cut to 16 bits.
            rec.Address = static_cast<uint16_t>(f.Address + (n - first) * f.Step);
            rec.Param1 = f.Param1;
            rec.Param2 = f.Param2;
            r.push_back(rec);
        }
    }
    return r;
}

void AddFactoryValues(QStringList& Lines, std::initializer_list<TFactoryValue> Values) {
    for (const TFactoryValue& v : Values) {
        const QString key = QString::fromLatin1(v.Key);
        const QString value = QString::fromUtf8(v.Value);
        // A count of 0 writes the bare key once; a count of 3 writes Key1, Key2 and Key3 with one
        // value.
        if (v.Count == 0) {
            Lines << key + QLatin1Char('=') + value;
            continue;
        }
        for (int n = 1; n <= v.Count; ++n)
            Lines << key + QString::number(n) + QLatin1Char('=') + value;
    }
}

// clang-format off
const TDeviceOptions GsmReportModes = {
    {"Brak", 0}, {"CLIP", 1}, {"CLIP+SMS", 2}, {"CLIP/SMS", 3}, {"SMS", 4},
};
const TDeviceOptions GprsReportModes = {
    {"Brak", 0}, {"Tylko GPRS", 16}, {"GPRS/CLIP", 17}, {"GPRS/CLIP+SMS", 18},
    {"GPRS/CLIP/SMS", 19}, {"GPRS/SMS", 20}, {"GPRS+CLIP", 9}, {"GPRS+CLIP+SMS", 10},
    {"GPRS+CLIP/SMS", 11}, {"GPRS+SMS", 12}, {"Tylko CLIP", 1}, {"Tylko CLIP+SMS", 2},
    {"Tylko CLIP/SMS", 3}, {"Tylko SMS", 4},
};
// clang-format on
