#pragma once
// COM port n of the suite: the entry "COM<n>" (normally a link to the real device) in the
// folder of the settings file, else /dev/ttyS<n-1>. A library whose settings file lies
// beside the loading program also looks in that program's "Program" sub-folder, where the
// libraries with the settings file there look, so that one link serves every library.
#include <cstdint>
#include <string>
#include <vector>

// The folders to look in for COM<n>, in order, for a program in ProgramFolder and a library
// that takes its settings from the "Program" sub-folder (ProgramSubfolder) or not.
std::vector<std::string> ComPortFolders(const std::string& ProgramFolder, bool ProgramSubfolder);

// The device path of COM port Number: the first COM<Number> entry of Folders (letter case
// ignored); empty for numbers outside 1 to 255, which no port has.
std::string ComPortPath(const std::vector<std::string>& Folders, int32_t Number);
std::string ComPortPath(const std::string& Folder, int32_t Number);

// The path of COM port Number for the library that runs (LibSettings).
std::string LibComPortPath(int32_t Number);
