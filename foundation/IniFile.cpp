/*
 * Reads and edits a settings file as a list of lines. Each call loads the file with ReadLines,
 * finds its place with FindSection and FindKey and, for a change, puts the whole list back with
 * WriteLines. ParseLine alone decides what a line is, so reads and writes agree on it. The object
 * keeps only the file name, so nothing carries over from one call to the next.
 */
#include "foundation/IniFile.h"

#include "platform/Convert.h"
#include "platform/Win1250.h"

#include <QFile>
#include <QSaveFile>

#include <cstdint>
#include <vector>

namespace {

// One line of the file as it stands: its text and the line break that ended it.
struct TIniLine {
    QString Text;
    // Empty when the file ends without a line break; kept so that WriteLines can put back the same
    // bytes.
    QByteArray Eol;
};
using TIniLines = std::vector<TIniLine>;

// Other covers blank lines, comments and lines with no name before "="; lookups pass over them and
// writes keep them.
enum class TLineKind { Other, Section, Key };

struct TParsedLine {
    TLineKind Kind = TLineKind::Other;
    QString Name;  // section or key name, trimmed
    QString Value; // key value, trimmed
};

const QByteArray NewLineBreak = "\r\n";

// Splits at the first "=", so " Path = a=b " gives the name "Path" and the value "a=b". The value
// keeps its quotation marks; the readers remove them with Unquoted.
TParsedLine ParseLine(const QString& text) {
    TParsedLine p;
    const QString t = text.trimmed();
    if (t.startsWith(u'[')) {
        const qsizetype close = t.indexOf(u']');
        p.Kind = TLineKind::Section;
        // "[Main]" has its bracket at 5, so mid(1, 4) gives "Main". Without a closing bracket, the
        // length -1 takes the rest of the line.
        p.Name = t.mid(1, close < 0 ? -1 : close - 1).trimmed();
    } else if (!t.startsWith(u';')) {
        const qsizetype eq = t.indexOf(u'=');
        // A line that starts with "=" has no name and stays Other.
        if (eq > 0) {
            p.Kind = TLineKind::Key;
            p.Name = t.left(eq).trimmed();
            p.Value = t.mid(eq + 1).trimmed();
        }
    }
    return p;
}

bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString Unquoted(const QString& value) {
    // Takes off one pair only. The size test keeps a value that is a single quotation mark from
    // being taken for a pair.
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == u'"' || value.front() == u'\''))
        return value.mid(1, value.size() - 2);
    return value;
}

[[noreturn]] void RaiseWriteError(const QString& fileName, const QString& reason) {
    throw EIniFileException(
        QStringLiteral("Nie można zapisać pliku \"%1\". %2").arg(fileName, reason).toStdString());
}

// A missing or unreadable file reads as an empty one; before a write, a file that exists
// but cannot be read is an error (writing would lose its other lines).
TIniLines ReadLines(const QString& fileName, bool forWrite = false) {
    TIniLines lines;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        if (forWrite && f.exists()) RaiseWriteError(fileName, f.errorString());
        return lines;
    }
    const QByteArray bytes = f.readAll();
    if (forWrite && f.error() != QFileDevice::NoError) RaiseWriteError(fileName, f.errorString());
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        qsizetype next = end;
        // CR LF counts as one break of two characters, a lone CR or LF as one. In "a" CR LF "b",
        // end is 1 and next is 3. At the end of the bytes next stays at end and the break is
        // empty.
        if (next < bytes.size())
            next +=
                (bytes[next] == '\r' && next + 1 < bytes.size() && bytes[next + 1] == '\n') ? 2 : 1;
        lines.push_back({FromWin1250(bytes.mid(start, end - start)), bytes.mid(end, next - end)});
        start = next;
    }
    return lines;
}

void WriteLines(const QString& fileName, const TIniLines& lines) {
    QByteArray bytes;
    for (const TIniLine& line : lines)
        bytes += ToWin1250(line.Text) + line.Eol;
    QSaveFile f(fileName);
    // QSaveFile writes a temporary file and puts it in place on commit, so a failed write leaves
    // the old file. The fallback writes straight into the file where the folder does not let a
    // temporary one be created.
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        RaiseWriteError(fileName, f.errorString());
}

// The range [First, End) of the lines of the first section named Section; First is its
// header. First is -1 when there is no such section.
struct TSectionRange {
    qsizetype First = -1;
    qsizetype End = -1;
};

TSectionRange FindSection(const TIniLines& lines, const QString& section) {
    TSectionRange r;
    for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
        const TParsedLine p = ParseLine(lines[i].Text);
        if (p.Kind != TLineKind::Section) continue;
        if (r.First >= 0) return {r.First, i};
        if (SameName(p.Name, section)) r.First = i;
    }
    if (r.First >= 0) r.End = qsizetype(lines.size());
    return r;
}

qsizetype FindKey(const TIniLines& lines, const TSectionRange& r, const QString& ident) {
    // The test of First makes the search of a missing section return -1 without touching a line.
    for (qsizetype i = r.First + 1; r.First >= 0 && i < r.End; ++i) {
        const TParsedLine p = ParseLine(lines[i].Text);
        if (p.Kind == TLineKind::Key && SameName(p.Name, ident)) return i;
    }
    return -1;
}

// Inserts a line before index At; the line before it gets a line break if it had none.
void InsertLine(TIniLines& lines, qsizetype at, const QString& text) {
    // Without this break the new text would run on in the same line as the old last one.
    if (at > 0 && lines[at - 1].Eol.isEmpty()) lines[at - 1].Eol = NewLineBreak;
    lines.insert(lines.begin() + at, {text, NewLineBreak});
}

} // namespace

TIniFile::TIniFile(const QString& FileName) : m_fileName(FileName) {}

QString TIniFile::ReadString(const QString& Section, const QString& Ident,
                             const QString& Default) const {
    const TIniLines lines = ReadLines(m_fileName);
    const qsizetype i = FindKey(lines, FindSection(lines, Section), Ident);
    return i < 0 ? Default : Unquoted(ParseLine(lines[i].Text).Value);
}

int TIniFile::ReadInteger(const QString& Section, const QString& Ident, int Default) const {
    const std::optional<int64_t> value = TryStrToInt64(ReadString(Section, Ident, QString()));
    // The value is checked as 64 bits before it is narrowed: 4294967295 gives Default, not a
    // wrapped -1.
    if (!value || *value < INT32_MIN || *value > INT32_MAX) return Default;
    return int(*value);
}

bool TIniFile::ReadBool(const QString& Section, const QString& Ident, bool Default) const {
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString& Section, const QString& Ident, const QString& Value) {
    TIniLines lines = ReadLines(m_fileName, true);
    const TSectionRange r = FindSection(lines, Section);
    if (r.First < 0) {
        // A new section goes to the end of the file. The size is taken again for the second call,
        // so that the key lands below its header.
        InsertLine(lines, qsizetype(lines.size()), QLatin1Char('[') + Section + QLatin1Char(']'));
        InsertLine(lines, qsizetype(lines.size()), Ident + QLatin1Char('=') + Value);
    } else if (const qsizetype i = FindKey(lines, r, Ident); i >= 0) {
        // The name keeps the spelling of the file, but the blanks around it go: " Port = 5" set to
        // 7 becomes "Port=7".
        lines[i].Text = ParseLine(lines[i].Text).Name + QLatin1Char('=') + Value;
    } else {
        // After the last non-blank line of the section, so that a blank line before the
        // next section stays where it is.
        qsizetype at = r.End;
        // Stops at the header at the latest. With the header at 0, a key at 1, a blank line at 2
        // and the next section at 3, at goes from 3 to 2 and the key is put before the blank line.
        while (at - 1 > r.First && lines[at - 1].Text.trimmed().isEmpty())
            --at;
        InsertLine(lines, at, Ident + QLatin1Char('=') + Value);
    }
    WriteLines(m_fileName, lines);
}

void TIniFile::WriteInteger(const QString& Section, const QString& Ident, int Value) {
    WriteString(Section, Ident, QString::number(Value));
}

void TIniFile::WriteBool(const QString& Section, const QString& Ident, bool Value) {
    WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::SectionExists(const QString& Section) const {
    return FindSection(ReadLines(m_fileName), Section).First >= 0;
}

bool TIniFile::ValueExists(const QString& Section, const QString& Ident) const {
    const TIniLines lines = ReadLines(m_fileName);
    return FindKey(lines, FindSection(lines, Section), Ident) >= 0;
}

QStringList TIniFile::ReadSection(const QString& Section) const {
    QStringList names;
    // ParseLine splits at the first "=", so a name cannot contain one and the cut here gives the
    // whole name.
    for (const QString& line : ReadSectionValues(Section))
        names << line.left(line.indexOf(u'='));
    return names;
}

QStringList TIniFile::ReadSections() const {
    QStringList names;
    for (const TIniLine& line : ReadLines(m_fileName)) {
        const TParsedLine p = ParseLine(line.Text);
        if (p.Kind == TLineKind::Section) names << p.Name;
    }
    return names;
}

QStringList TIniFile::ReadSectionValues(const QString& Section) const {
    const TIniLines lines = ReadLines(m_fileName);
    const TSectionRange r = FindSection(lines, Section);
    QStringList values;
    for (qsizetype i = r.First + 1; r.First >= 0 && i < r.End; ++i) {
        const TParsedLine p = ParseLine(lines[i].Text);
        // A key that stands twice in the section is listed twice, while ReadString gives its first
        // value only.
        if (p.Kind == TLineKind::Key) values << p.Name + QLatin1Char('=') + Unquoted(p.Value);
    }
    return values;
}

void TIniFile::DeleteKey(const QString& Section, const QString& Ident) {
    TIniLines lines = ReadLines(m_fileName, true);
    const qsizetype i = FindKey(lines, FindSection(lines, Section), Ident);
    // With nothing to delete, the file is not rewritten.
    if (i < 0) return;
    lines.erase(lines.begin() + i);
    WriteLines(m_fileName, lines);
}

void TIniFile::EraseSection(const QString& Section) {
    TIniLines lines = ReadLines(m_fileName, true);
    const TSectionRange r = FindSection(lines, Section);
    if (r.First < 0) return;
    // The comments and blank lines up to the next header go with the section.
    lines.erase(lines.begin() + r.First, lines.begin() + r.End);
    WriteLines(m_fileName, lines);
}
