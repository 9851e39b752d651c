#pragma once
// What the memory-image fuzz targets share: the image text of an input and the check that
// every value decoded comes back alike when the list is encoded and decoded again. A value is
// what a reader of the list sees: the first line of its name (a table may have rows that share
// a name).
//
// Input: a flags byte, then the image: with RAW_BYTES the image's bytes (sent as their hex
// text), else the text as the device sent it.
#include "FuzzSupport.h"

#include "foundation/CommonTools.h"
#include "foundation/MAFTools.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QString>
#include <QStringList>

#include <algorithm>

namespace fuzz {

constexpr uint8_t RAW_BYTES = 0x01;
constexpr uint8_t ROUND_TRIP = 0x02; // check the decoded lines

inline QString ImageText(FuzzedDataProvider& In, uint8_t Flags) {
    const std::string rest = In.ConsumeRemainingBytesAsString();
    if (!(Flags & RAW_BYTES)) return QString::fromLatin1(rest.data(), qsizetype(rest.size()));
    QString text;
    ImageToHex(reinterpret_cast<const uint8_t*>(rest.data()), text,
               uint16_t(std::min<size_t>(rest.size(), ImageSize)));
    return text;
}

// Every name's first value in List must be the first value of that name in Again (a name
// missing from Again reads as empty).
inline void CheckFirstValues(const QStringList& List, const QStringList& Again) {
    const TListNameIndex before(List);
    const TListNameIndex after(Again);
    const auto valueOf = [](const QString& Line) {
        return QStringView(Line).mid(Line.indexOf(QLatin1Char('=')) + 1);
    };
    for (qsizetype i = 0; i < List.size(); ++i) {
        const QString& line = List[i];
        const QStringView name = QStringView(line).left(line.indexOf(QLatin1Char('=')));
        if (before.IndexOf(name) != i) continue; // not the first line of its name
        const int j = after.IndexOf(name);
        const QStringView again = j < 0 ? QStringView() : valueOf(Again[j]);
        if (valueOf(line) != again)
            Fail(QStringLiteral("%1 changed by encoding and decoding: \"%2\", then \"%3\"")
                     .arg(name, valueOf(line), again)
                     .toStdString());
    }
}

// Decodes the image of In through Recs; with ROUND_TRIP encodes and decodes the list again
// and checks the values.
inline void RunImageInput(const TDataRecs& Recs, uint8_t Flags, FuzzedDataProvider& In) {
    const QString text = ImageText(In, Flags);
    QStringList list;
    ImageToList(Recs, list, text);
    if (!(Flags & ROUND_TRIP)) return;
    QString again;
    ListToImage(Recs, list, again);
    QStringList relisted;
    ImageToList(Recs, relisted, again);
    CheckFirstValues(list, relisted);
}

} // namespace fuzz
