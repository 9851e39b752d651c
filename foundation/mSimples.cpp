/*
 * Small text helpers that depend on their arguments alone, and a beep routed through one
 * process-wide hook.
 */
#include "mSimples.h"

#include "platform/Win1250.h"

#include <QApplication>

QString FormatAt(const QString& Template, const QStringList& Args) {
    QString result = Template;
    qsizetype from = 0;
    for (const QString& arg : Args) {
        const qsizetype at = result.indexOf(QLatin1Char('@'), from);
        if (at < 0) break;
        result.replace(at, 1, arg);
        // Skips the inserted text: "@-@" with "a@" and "b" first gives "a@-@", the search from 2
        // finds position 3, and the result is "a@-b".
        from = at + arg.size();
    }
    return result;
}

int32_t StrSignature(const QString& Text) {
    const QByteArray bytes = ToWin1250(Text);
    uint32_t h = static_cast<uint32_t>(bytes.size());
    for (char c : bytes)
        h += static_cast<uint8_t>(c);
    for (char c : bytes) {
        const uint8_t b = static_cast<uint8_t>(c);
        for (uint32_t k = 0; k < 8; ++k) {
            // For "A" (65), h starts at 1 + 65 = 66; bit 0 is set, giving 132 ^ 65 = 197, then bit
            // 1 is clear, giving 394 ^ 1 = 395.
            h <<= 1;
            h ^= (b >> k) & 1 ? b : k;
        }
    }
    return static_cast<int32_t>(h);
}

QString ZeroPadLeft(const QString& Text, int Count) {
    if (Count <= 0) return QString();
    // Longer text loses its front: with Count 3, "7" gives "007" and "1234" gives "234".
    const QString padded = QString(Count, QLatin1Char('0')) + Text;
    return padded.right(Count);
}

namespace {
std::function<void()>& BeepHook() {
    static std::function<void()> hook;
    return hook;
}
} // namespace

std::function<void()> SetBeepHook(std::function<void()> Hook) {
    std::function<void()> old = std::move(BeepHook());
    BeepHook() = std::move(Hook);
    return old;
}

void Beep() {
    if (BeepHook()) {
        BeepHook()();
        return;
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}
