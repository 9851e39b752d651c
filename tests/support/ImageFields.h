#pragma once
// Whether the values of a memory-access program's configuration list fit their device
// fields: each row's value, encoded into the memory image and decoded again, reads the same.
#include "foundation/CommonTools.h"
#include "foundation/MAFTools.h"

#include <QStringList>

#include <exception>
#include <vector>

namespace badfiles {

// The rows of DataRecs whose value in List does not come back from the image, as
// "name=value->decoded"; a list that cannot be encoded at all gives one line saying so.
inline QStringList ImageMisfits(const QStringList& List) {
    std::vector<uint8_t> image(ImageSize, 0);
    try {
        EncodeImage(DataRecs, List, image.data());
    } catch (const std::exception& e) {
        return {QStringLiteral("not encodable: ") + QString::fromUtf8(e.what())};
    }
    QStringList misfits;
    const QString none = QStringLiteral("\x01");
    for (const TDataRec& rec : DataRecs) {
        const QString value = GetValueStr(List, rec.Name, none);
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

} // namespace badfiles
