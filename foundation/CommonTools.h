#pragma once
// The configuration list: "Name=Value" lines, names matched without regard to letter case,
// the first line with a name wins. The Add* writers append without looking for the name.
// (Folders, the settings file and configuration files: Folders.h, IniFile.h.)
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>

// Index of the first line named Name (letter case ignored), or -1.
int IndexOfName(const QStringList& List, const QString& Name);

// For a walk that reads one list many times without changing it (encoding a whole table):
// while it lives, IndexOfName, and with it every GetValue* reader, answers for that list from
// an index of its names built once. The list must not change while the index lives (a change
// of its length or storage is noticed, and the list is searched line by line again). Indexes
// live on the GUI thread only; an index made while one of the same list lives adds nothing.
class TListNameIndex {
public:
    explicit TListNameIndex(const QStringList& List);
    ~TListNameIndex();
    TListNameIndex(const TListNameIndex&) = delete;
    TListNameIndex& operator=(const TListNameIndex&) = delete;

    // The index of the innermost living index covering List unchanged, or nullptr.
    static const TListNameIndex* For(const QStringList& List);
    int IndexOf(QStringView Name) const { return table_->first_.value(TName{Name}, -1); }

    // A name of the list as a key: equal without regard to letter case.
    struct TName {
        QStringView Text;
        // Names equal without regard to case have as many code units.
        friend bool operator==(TName A, TName B) {
            return A.Text.size() == B.Text.size() &&
                   (A.Text == B.Text || A.Text.compare(B.Text, Qt::CaseInsensitive) == 0);
        }
        friend size_t qHash(TName Name, size_t Seed);
    };

private:
    const QStringList& list_;
    const QString* data_;
    qsizetype size_;
    QHash<TName, int> first_; // views into the list's lines: the first line of each name
    TListNameIndex* outer_;
    const TListNameIndex* table_ = this; // another index of the list, made earlier, or this one
};
// The name part of a line (before the first "="); empty for a line without "=".
QString NameOfLine(const QString& Line);

QString GetValueStr(const QStringList& List, const QString& Name, const QString& Default);
// The value of Name in place, valid while the list is unchanged; empty when the name is missing.
QStringView GetValueView(const QStringList& List, const QString& Name);
// These raise EConvertError for a present value that is not a number.
int64_t GetValueInt(const QStringList& List, const QString& Name, int64_t Default);
double GetValueFloat(const QStringList& List, const QString& Name, double Default);
bool GetValueBool(const QStringList& List, const QString& Name, bool Default);

void AddValueStr(QStringList& List, const QString& Name, const QString& Value);
void AddValueInt(QStringList& List, const QString& Name, int64_t Value);
void AddValueFloat(QStringList& List, const QString& Name, double Value);
void AddValueBool(QStringList& List, const QString& Name, bool Value);

// The string list's own Values[Name] := Value: replaces the first line with the name, appends
// a new name, and an empty value removes the line.
void SetValueStr(QStringList& List, const QString& Name, const QString& Value);

// Upper-case hex, two digits a byte, in memory order.
QString BytesToHex(const uint8_t* Bytes, int Count);
QString BytesToHex(const QByteArray& Bytes);

// Every tab replaced by four blanks.
QString TabsToSpaces(const QString& Text);
