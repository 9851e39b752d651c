/*
 * Appends memory-image text to a debug file after the secret digits have been starred out.
 * DumpBuffer runs each text through MaskSecrets, whose spans are looked up by row name in the
 * QX417 table once and then kept. The file name is the shared override, or Buf.txt beside the
 * executable while that is empty; since the file is reopened for each line, a new name applies
 * from the next one.
 */
#include "QX417BufDump.h"

#include "QX417Defs.h"

#include <QFile>

#include <filesystem>
#include <system_error>

namespace {

QString& DumpFileOverride() {
    static QString name;
    return name;
}

QString ExecutableFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return QString();
    return QString::fromStdString(exe.parent_path().string()) + QLatin1Char('/');
}

// Bytes of the secret fields: their rows' names and how many bytes each row covers.
struct TSecretSpan {
    int First;
    int Count;
};

int FieldBytes(const TDataRec& r) {
    switch (r.Kind) {
    case 10:
    case 18:
        // Param2 counts digits here, packed two to a byte and rounded up: a 4-digit edKbKod_ row
        // covers 2 bytes.
        return (r.Param2 + 1) / 2;
    default:
        return r.Param2;
    }
}

bool IsSecretRow(const QString& Name) {
    static const QStringList fixed = {QStringLiteral("edPIN"), QStringLiteral("edHasloAPN1"),
                                      QStringLiteral("edHasloAPN2"), QStringLiteral("edCipherKey")};
    if (fixed.contains(Name, Qt::CaseInsensitive)) return true;
    if (!Name.startsWith(QStringLiteral("edKbKod_"), Qt::CaseInsensitive)) return false;
    bool ok = false;
    const int n = Name.mid(8).toInt(&ok);
    return ok && n >= 1 && n <= 20;
}

// Taken from the QX417 table itself, so the masking holds before the program-wide copy exists.
const QList<TSecretSpan>& SecretSpans() {
    static const QList<TSecretSpan> spans = [] {
        QList<TSecretSpan> found;
        for (const TDataRec& r : QX417DataRecs())
            if (IsSecretRow(r.Name)) found.append({r.Address, FieldBytes(r)});
        return found;
    }();
    return spans;
}

} // namespace

QString DumpFileName() {
    const QString& o = DumpFileOverride();
    return o.isEmpty() ? ExecutableFolder() + QStringLiteral("Buf.txt") : o;
}

void SetDumpFileName(const QString& FileName) {
    DumpFileOverride() = FileName;
}

QString MaskSecrets(const QString& Text) {
    QString line = Text;
    for (const TSecretSpan& s : SecretSpans()) {
        // The text holds two digits a byte from address 0, so edPIN at 0x0B6D, 4 bytes long, masks
        // characters 5850 to 5857. A text that ends earlier gives a shortened or empty loop.
        const qsizetype from = 2 * s.First;
        const qsizetype to = std::min<qsizetype>(2 * (s.First + s.Count), line.size());
        for (qsizetype i = from; i < to; ++i)
            line[i] = QLatin1Char('*');
    }
    return line;
}

bool DumpBuffer(const QString& Text) {
    try {
        QFile file(DumpFileName());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
        const QByteArray line = MaskSecrets(Text).toLatin1() + "\r\n";
        return file.write(line) == line.size();
    } catch (...) {
        return false;
    }
}
