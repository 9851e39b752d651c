#include "foundation/ConfigFiles.h"

#include "foundation/CommonTools.h"
#include "foundation/LineScrambler.h"
#include "foundation/Misc.h"
#include "foundation/mSimples.h"
#include "platform/Win1250.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString ApplicationKey = QStringLiteral("Application");

[[noreturn]] void RaiseStreamError(const char* what, const QString& fileName,
                                   const QString& reason) {
    throw EFileStreamError(FormatAt(QString::fromUtf8(what), {fileName, reason}).toStdString());
}

// The lines of a text as a string list takes them: a line ends at CR, LF or CR LF, and a
// break at the very end starts no further line.
QStringList SplitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        lines << text.mid(start, end - start);
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() &&
            text[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

} // namespace

bool LoadConfigLines(const QString& FileName, QStringList& List, const QString& Marker) {
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        RaiseStreamError("Nie można otworzyć pliku \"@\". @", FileName, f.errorString());
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        RaiseStreamError("Błąd odczytu pliku \"@\". @", FileName, f.errorString());
    List = SplitLines(FromWin1250(bytes));
    UnscrambleLines(List, InstallCode);
    if (Marker.isEmpty()) return IndexOfName(List, ApplicationKey) >= 0;
    return GetValueStr(List, ApplicationKey, QString()) == Marker;
}

bool LoadConfigFile(const QString& FileName, QStringList& List, const QString& Marker) {
    if (LoadConfigLines(FileName, List, Marker)) return true;
    ShowError(FormatAt(QStringLiteral("Niewłaściwy format pliku @"), {FileName}));
    return false;
}

QString BackupFileName(const QString& FileName) {
    const qsizetype dot = FileName.lastIndexOf(u'.');
    if (dot < 0 || dot < FileName.lastIndexOf(u'/')) return FileName + QStringLiteral(".bak");
    return FileName.left(dot) + QStringLiteral(".bak");
}

bool SaveConfigFile(const QString& FileName, QStringList& List) {
    const QFileInfo existing(FileName);
    const QString backup = BackupFileName(FileName);
    // A file that itself ends in ".bak" is its own backup: renaming it there would first
    // delete the only copy, so it is saved without one.
    if (existing.exists() && !existing.isDir() &&
        backup.compare(FileName, Qt::CaseInsensitive) != 0) {
        QFile::remove(backup);
        if (!QFile::rename(FileName, backup) &&
            AskYesNoCancel(QStringLiteral("Nie mogę utworzyć kopii dotychczasowej konfiguracji. "
                                          "Czy kontynuować zapis?")) != idYes)
            return false;
    }
    ScrambleLines(List, InstallCode);
    QByteArray bytes;
    for (const QString& line : List)
        bytes += ToWin1250(line) + "\r\n";
    // Written beside the file and put in its place at the end, so that a failed write
    // leaves the file as it was.
    QSaveFile f(FileName);
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly))
        RaiseStreamError("Nie można utworzyć pliku \"@\". @", FileName, f.errorString());
    if (f.write(bytes) != bytes.size() || !f.commit())
        RaiseStreamError("Błąd zapisu pliku \"@\". @", FileName, f.errorString());
    return true;
}
