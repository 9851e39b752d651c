#pragma once
// Unit CommonTools, configuration files ("*.CEN"): configuration lists whose every line is
// scrambled with the installation code and its line number, each line ended by CR LF.
#include "foundation/FoundationOptions.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <stdexcept>

// The scramble key of the configuration files. It is 0 in every program of the suite, so
// that the launcher and the hosts read the files of all programs.
inline constexpr uint16_t InstallCode = 0;

// The program's marker, the value of "Application" in its files (FoundationOptions).
inline const QString& ConfigMarker = FoundationOptions.ConfigMarker;

// A file that could not be opened, read, created or written; the text names the file and
// gives the system's reason.
class EFileStreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads FileName whole into List (split at CR, LF or CR LF) and unscrambles every line.
// With a Marker, true when "Application" equals it (letter case counts); without one, true
// when List has an "Application" line. List keeps the unscrambled lines in every case.
// A file that cannot be read raises EFileStreamError.
bool LoadConfigLines(const QString& FileName, QStringList& List, const QString& Marker = QString());

// LoadConfigLines with Marker; when it fails, the error box "Niewłaściwy format pliku <file>".
bool LoadConfigFile(const QString& FileName, QStringList& List,
                    const QString& Marker = ConfigMarker);

// The backup of FileName: its extension replaced by ".bak".
QString BackupFileName(const QString& FileName);

// Keeps the existing file as its backup (asking whether to go on when that fails), then
// scrambles List in place and writes it, CR LF after every line. False when the user
// stopped at the question; nothing is written then. A file that cannot be written raises
// EFileStreamError and leaves the old file or its backup as it was.
bool SaveConfigFile(const QString& FileName, QStringList& List);
