#pragma once
// Whether the values of a memory-access program's configuration list fit their device
// fields: each row's value, encoded into the memory image and decoded again, reads the same.
#include "foundation/CommonTools.h"
#include "foundation/MAFTools.h"
#include "platform/Errors.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace badfiles {

// The rows of DataRecs whose value in List does not come back from the image, as
// "name=value->decoded". A row whose value cannot be encoded at all is no misfit: a send
// refuses it with a message that names the field.
inline QStringList ImageMisfits(const QStringList& List) {
    std::vector<uint8_t> image(ImageSize, 0);
    QStringList list = List;
    for (const TDataRec& rec : DataRecs) {
        try {
            EncodeImage(TDataRecs{rec}, list, image.data());
        } catch (const EConvertError&) {
            list.removeIf([&rec](const QString& l) { return l.section(u'=', 0, 0) == rec.Name; });
        }
    }
    QStringList misfits;
    std::fill(image.begin(), image.end(), 0);
    EncodeImage(DataRecs, list, image.data());
    const QString none = QStringLiteral("\x01");
    for (const TDataRec& rec : DataRecs) {
        const QString value = GetValueStr(list, rec.Name, none);
        if (value == none) continue;
        QStringList decoded;
        DecodeField(decoded, image.data(), rec);
        const QString back = GetValueStr(decoded, rec.Name, none);
        bool numbers = false, second = false;
        const qlonglong a = value.toLongLong(&numbers), b = back.toLongLong(&second);
        if (numbers && second ? a == b : value == back) continue;
        misfits << rec.Name + u'=' + value + QStringLiteral("->") + back;
    }
    return misfits;
}

// The smallest number past what a number row of Rec's kind holds; empty for other kinds.
inline QString PastField(const TDataRec& Rec) {
    switch (Rec.Kind) {
    case dkBit:
        return QStringLiteral("2");
    case dkBitField:
        return QString::number(1LL << Rec.Param2);
    case dkByte:
        return QStringLiteral("256");
    case dkWord:
        return QStringLiteral("65536");
    case dkWordMinus1:
        return QStringLiteral("65537");
    case dkDecimalText:
        return Rec.Param2 > 0 && Rec.Param2 < 18 ? u'1' + QString(Rec.Param2, u'0') : QString();
    default:
        return QString();
    }
}

// Saved with every number row's value just past its field.
inline QStringList PastFields(const QStringList& Saved) {
    QStringList lines;
    for (const QString& line : Saved) {
        const TDataRec* rec = FindDataRec(DataRecs, line.section(u'=', 0, 0));
        const QString past = rec ? PastField(*rec) : QString();
        lines << (past.isEmpty() ? line : rec->Name + u'=' + past);
    }
    return lines;
}

} // namespace badfiles
