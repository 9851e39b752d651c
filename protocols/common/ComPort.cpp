#include "protocols/common/ComPort.h"

#include "protocols/common/LibTools.h"

std::string ComPortPath(const std::string& SettingsFolder, int32_t Number) {
    if (Number < 1 || Number > 255) return {};
    std::string folder = SettingsFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    const std::string link = EntryNoCase(folder, "COM" + std::to_string(Number));
    if (!link.empty()) return link;
    return "/dev/ttyS" + std::to_string(Number - 1);
}
