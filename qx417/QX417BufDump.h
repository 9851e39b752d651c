#pragma once
// The QX417 program's debug line of every memory image it makes or decodes (Buf.txt), with
// the secret fields masked.
#include <QString>

// Appends Text with every byte of a secret field shown as "**", and a line end, to Buf.txt in
// the folder of the program. Returns False when the file cannot be written; never throws, so a
// read or a send goes on without its debug line.
bool DumpBuffer(const QString& Text);
// Text with the digits of the secret fields (SIM PIN, APN passwords, cipher key, user codes)
// replaced by asterisks, as far as Text reaches.
QString MaskSecrets(const QString& Text);
// The debug file; tests point it elsewhere. An empty name restores the default.
QString DumpFileName();
void SetDumpFileName(const QString& FileName);
