#include "Win1250.h"

#include <QStringDecoder>
#include <QStringEncoder>

// Qt's converter (ICU) maps all 256 bytes of Windows-1250 one to one, so files round-trip.
QString FromWin1250(const QByteArray& bytes) {
    QStringDecoder dec("windows-1250", QStringDecoder::Flag::Stateless);
    return dec.decode(bytes);
}

QByteArray ToWin1250(const QString& text) {
    QStringEncoder enc("windows-1250", QStringEncoder::Flag::Stateless);
    return enc.encode(text);
}
