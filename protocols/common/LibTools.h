#pragma once
// What every protocol library keeps of the shared tools: the folder of the program that
// loaded it, its settings file TOLVERN.INI and its identity record.
#include "foundation/ProtIface.h"
#include "protocols/common/IniReader.h"

#include <string>
#include <vector>

// The folder of the program that loaded the library, ending with "/". The environment
// variable TOLVERN_APP_DIR, when set, names it instead (tests and trial set-ups).
std::string LoadingProgramFolder();

// Folder + the entry named Name, matched without regard to letter case (an exact match
// first); empty when there is none. Folder ends with "/".
std::string EntryNoCase(const std::string& Folder, const std::string& Name);

// Where the library looks for TOLVERN.INI: the program's folder, or, with
// ProgramSubfolder, its "Program" sub-folder when that exists (letter case ignored).
std::string SettingsFolderOf(const std::string& ProgramFolder, bool ProgramSubfolder);

// The library's settings, resolved once when it loads (InitLibSettings, called from a
// static initialiser of the library's body).
struct TLibSettings {
    std::string Folder; // ends with "/"
    TIniReader File;
    std::vector<std::string> PortFolders; // where COM<n> is looked for (ComPort.h)
};

void InitLibSettings(bool ProgramSubfolder);
const TLibSettings& LibSettings();

// kind 2 (protocol library) and the interface version.
TLibraryIdInfo ProtocolLibraryId(uint32_t InterfaceVersion);
