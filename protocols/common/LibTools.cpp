/*
 * Works out where the running program lives and keeps one process-wide settings object built from
 * that place. The program folder leads to the settings folder, which leads to the settings file
 * and the port folders. LibSettings builds the object on first use if InitLibSettings has not run
 * yet. A later InitLibSettings replaces it, so a reference obtained earlier must not be kept
 * across that call.
 */
#include "protocols/common/LibTools.h"

#include "protocols/common/ComPort.h"

#include <cstdlib>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::unique_ptr<TLibSettings> g_settings;

std::string WithSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

std::string LoadingProgramFolder() {
    if (const char* dir = std::getenv("TOLVERN_APP_DIR"); dir && *dir) return WithSlash(dir);
    std::string exe(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", exe.data(), exe.size() - 1);
    // readlink adds no terminating zero, so its count sets the length of the path. A failure falls
    // back to the current folder.
    if (n <= 0) return "./";
    exe.resize(static_cast<size_t>(n));
    const size_t slash = exe.rfind('/');
    return slash == std::string::npos ? "./" : exe.substr(0, slash + 1);
}

std::string EntryNoCase(const std::string& Folder, const std::string& Name) {
    struct stat st {};
    // lstat does not follow links, so a link whose target is missing still counts as an entry.
    if (lstat((Folder + Name).c_str(), &st) == 0) return Folder + Name;
    DIR* dir = opendir(Folder.c_str());
    if (!dir) return {};
    std::string found;
    while (const dirent* entry = readdir(dir)) {
        if (SameTextNoCase(entry->d_name, Name)) {
            found = Folder + entry->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

std::string SettingsFolderOf(const std::string& ProgramFolder, bool ProgramSubfolder) {
    const std::string folder = WithSlash(ProgramFolder);
    if (ProgramSubfolder) {
        const std::string sub = EntryNoCase(folder, "Program");
        if (!sub.empty() && IsFolder(sub)) return WithSlash(sub);
    }
    return folder;
}

void InitLibSettings(bool ProgramSubfolder) {
    const std::string program = LoadingProgramFolder();
    const std::string folder = SettingsFolderOf(program, ProgramSubfolder);
    std::string file = EntryNoCase(folder, "TOLVERN.INI");
    // A missing file still gets a path, so that reads fall back to their defaults.
    if (file.empty()) file = folder + "TOLVERN.INI";
    g_settings.reset(
        new TLibSettings{folder, TIniReader(file), ComPortFolders(program, ProgramSubfolder)});
}

const TLibSettings& LibSettings() {
    if (!g_settings) InitLibSettings(false);
    return *g_settings;
}

TLibraryIdInfo ProtocolLibraryId(uint32_t InterfaceVersion) {
    TLibraryIdInfo info{};
    info.Kind = LIB_KIND_PROTOCOL;
    info.Version = InterfaceVersion;
    return info;
}
