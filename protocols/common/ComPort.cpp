/*
 * Turns a COM port number into a device path by looking for a matching entry in the given folders,
 * in order, before falling back to the system's own serial name.
 */
#include "protocols/common/ComPort.h"

#include "protocols/common/LibTools.h"

namespace {

std::string WithSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

} // namespace

std::vector<std::string> ComPortFolders(const std::string& ProgramFolder, bool ProgramSubfolder) {
    const std::string settings = SettingsFolderOf(ProgramFolder, ProgramSubfolder);
    std::vector<std::string> folders{settings};
    const std::string sub = SettingsFolderOf(ProgramFolder, true);
    // Added only when different, so that no folder is searched twice.
    if (sub != settings) folders.push_back(sub);
    return folders;
}

std::string ComPortPath(const std::vector<std::string>& Folders, int32_t Number) {
    if (Number < 1 || Number > 255) return {};
    const std::string name = "COM" + std::to_string(Number);
    for (const std::string& folder : Folders) {
        const std::string link = EntryNoCase(WithSlash(folder), name);
        if (!link.empty()) return link;
    }
    // COM numbers start at 1 and ttyS numbers at 0, so COM3 becomes /dev/ttyS2.
    return "/dev/ttyS" + std::to_string(Number - 1);
}

std::string ComPortPath(const std::string& Folder, int32_t Number) {
    return ComPortPath(std::vector<std::string>{Folder}, Number);
}

std::string LibComPortPath(int32_t Number) {
    return ComPortPath(LibSettings().PortFolders, Number);
}
