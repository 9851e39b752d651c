#pragma once
// A settings file with the semantics of the Windows profile functions:
// - sections and keys are matched without regard to letter case; the first match wins;
// - every read goes to the file and every write goes straight back to it (no cache), so
//   programs and libraries sharing one file always see each other's settings;
// - a write changes only the line of its key; every other line stays byte for byte;
// - texts are Windows-1250, new lines end with CR LF, values are not escaped.
// A value enclosed in matching quotation marks is read without them, as Windows does.
#include <QString>
#include <QStringList>

#include <stdexcept>

// A settings file that could not be written.
class EIniFileException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TIniFile {
public:
    explicit TIniFile(const QString& FileName);

    const QString& FileName() const { return m_fileName; }

    QString ReadString(const QString& Section, const QString& Ident, const QString& Default) const;
    // Decimal, or hexadecimal with "$" or "0x"; Default when missing or not a 32-bit number.
    int ReadInteger(const QString& Section, const QString& Ident, int Default) const;
    // ReadInteger with Default 0 or 1, then value <> 0.
    bool ReadBool(const QString& Section, const QString& Ident, bool Default) const;

    // Writes raise EIniFileException when the file cannot be written.
    void WriteString(const QString& Section, const QString& Ident, const QString& Value);
    void WriteInteger(const QString& Section, const QString& Ident, int Value);
    void WriteBool(const QString& Section, const QString& Ident, bool Value);

    bool SectionExists(const QString& Section) const;
    bool ValueExists(const QString& Section, const QString& Ident) const;
    // The key names of a section, in file order.
    QStringList ReadSection(const QString& Section) const;
    // The names of all sections, in file order.
    QStringList ReadSections() const;
    // The "Name=Value" lines of a section, in file order.
    QStringList ReadSectionValues(const QString& Section) const;

    void DeleteKey(const QString& Section, const QString& Ident);
    void EraseSection(const QString& Section);

private:
    QString m_fileName;
};
