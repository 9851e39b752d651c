#pragma once
// The configuration list: "Name=Value" lines, names matched without regard to letter case,
// the first line with a name wins. The Add* writers append without looking for the name.
// (Folders, the settings file and configuration files: Folders.h, IniFile.h.)
#include <QString>
#include <QStringList>

#include <cstdint>

// Index of the first line named Name (letter case ignored), or -1.
int IndexOfName(const QStringList& List, const QString& Name);
// The name part of a line (before the first "="); empty for a line without "=".
QString NameOfLine(const QString& Line);

QString GetValueStr(const QStringList& List, const QString& Name, const QString& Default);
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
