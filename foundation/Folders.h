#pragma once
// Unit CommonTools, folders and the settings file. The folders are resolved once, from the
// folder of the running program, the first time any of them is asked for (or explicitly
// with InitFolders). Every folder text ends with "/". Fixed names ("Dane", "Program",
// "Protocols", "Templates", "Devices", "TOLVERN.INI") are found without regard to letter case.
#include "foundation/IniFile.h"

#include <QString>

// The start of unit CommonTools, called once by a program's main(): the message boxes take
// the fixed Polish captions, then InitFolders with RootFolder (default: the folder of the
// running program).
void InitCommonTools(const QString& RootFolder = QString());
// The same for a host application: InitHostFolders instead of InitFolders.
void InitHostCommonTools(const QString& HostFolder = QString());

// Resolves the folders for a program whose own folder is RootFolder and opens its settings
// file; replaces what was resolved before.
void InitFolders(const QString& RootFolder);

// The folders of a host application: everything is HostFolder, the folder of the host's
// executable (TOLVERN.INI, "Protocols/", "Devices/", "Templates/" directly in it, found without
// regard to letter case; no "Program" or "Dane" look-up, no fall-back). DataDir defaults to it.
void InitHostFolders(const QString& HostFolder);
// A device library's folders are its host's.
inline void InitLibraryFolders(const QString& HostFolder) {
    InitHostFolders(HostFolder);
}

// The folder of the running program's file.
QString AppFolder();
// AppFolder() + "Dane/" when that folder exists, else AppFolder().
QString DataFolder();
// AppFolder() + "Program/" when that folder exists, else AppFolder().
QString ProgramFolder();
// ProgramFolder() + "Protocols/", "Templates/" and "Devices/" (not tested for existence).
QString ProtocolsFolder();
QString TemplatesFolder();
QString DevicesFolder();
// The "Program" folder tested anew on every call.
QString GetProgramDir();

// The program's one TOLVERN.INI object, in ProgramFolder(); every settings reader and
// writer of the program uses it.
TIniFile& SettingsFile();

// [Application] DataDir, default DataFolder(); SetDataDir writes it.
QString GetDataDir();
void SetDataDir(const QString& Folder);

// Folder + the entry named Name, matched without regard to letter case (an exact match
// first); Folder + Name when there is none. Folder ends with "/".
QString PathNoCase(const QString& Folder, const QString& Name);
// Folder + Name + "/" when a folder of that name exists (letter case ignored), else empty.
QString SubFolderNoCase(const QString& Folder, const QString& Name);
