#include "Win1250.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

namespace {

// Qt's converter (ICU) maps all 256 bytes of Windows-1250 one to one, so files round-trip.
// Opening it costs far more than converting a short text, so its mapping is taken once into a
// table; a character outside the table goes to the converter itself.
struct TCodePage {
    std::array<char16_t, 256> Chars{};
    QHash<char16_t, char> Bytes;
    bool OneToOne = false;

    TCodePage() {
        QByteArray all(256, '\0');
        for (int i = 0; i < 256; ++i)
            all[i] = static_cast<char>(i);
        QStringDecoder dec("windows-1250", QStringDecoder::Flag::Stateless);
        const QString text = dec.decode(all);
        OneToOne = text.size() == 256;
        if (!OneToOne) return;
        for (int i = 0; i < 256; ++i) {
            Chars[i] = text[i].unicode();
            Bytes.insert(Chars[i], static_cast<char>(i));
        }
    }
};

const TCodePage& CodePage() {
    static const TCodePage page;
    return page;
}

} // namespace

QString FromWin1250(const QByteArray& bytes) {
    const TCodePage& page = CodePage();
    if (!page.OneToOne) {
        QStringDecoder dec("windows-1250", QStringDecoder::Flag::Stateless);
        return dec.decode(bytes);
    }
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(page.Chars[static_cast<uint8_t>(bytes[i])]);
    return text;
}

QByteArray ToWin1250(const QString& text) {
    const TCodePage& page = CodePage();
    if (page.OneToOne) {
        QByteArray bytes(text.size(), Qt::Uninitialized);
        qsizetype i = 0;
        for (; i < text.size(); ++i) {
            const auto found = page.Bytes.constFind(text[i].unicode());
            if (found == page.Bytes.cend()) break;
            bytes[i] = *found;
        }
        if (i == text.size()) return bytes;
    }
    QStringEncoder enc("windows-1250", QStringEncoder::Flag::Stateless);
    return enc.encode(text);
}
