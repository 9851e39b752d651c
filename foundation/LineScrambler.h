#pragma once
// Unit mSimples, the line scrambler of the configuration files. Every byte of a line
// becomes two letters between "A" and "_", so the scrambled text keeps its line breaks.
// The key is the installation code; the index is the line's number in the file, from 0.
// This hides the text from a casual look only; it is no protection.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

QByteArray ScrambleBytes(const QByteArray& Line, uint16_t Key, uint16_t Index);
// The inverse of ScrambleBytes; a last unpaired character is dropped.
QByteArray UnscrambleBytes(const QByteArray& Line, uint16_t Key, uint16_t Index);

// The same on text lines, whose characters stand for their Windows-1250 bytes.
QString ScrambleLine(const QString& Line, uint16_t Key, uint16_t Index);
QString UnscrambleLine(const QString& Line, uint16_t Key, uint16_t Index);

// Every line of List replaced in place, line i scrambled with index i.
void ScrambleLines(QStringList& List, uint16_t Key);
void UnscrambleLines(QStringList& List, uint16_t Key);
