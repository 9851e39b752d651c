/*
 * Counts this process's descriptors on a path by comparing the target of each link in
 * /proc/self/fd; an unreadable directory gives 0.
 */
#include "CableLibrary.h"

#include <filesystem>

namespace testsupport {

size_t OpenDescriptors(const std::string& Path) {
    size_t count = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        std::error_code linkError;
        if (std::filesystem::read_symlink(entry.path(), linkError) == Path) ++count;
    }
    return count;
}

} // namespace testsupport
