// A stand-in for a program that the launcher starts. It writes its arguments, each followed
// by a NUL, to the file named by TOLVERN_STANDIN_ARGS, and what it was started with to the
// file named by TOLVERN_STANDIN_STATE: "program <argv[0]>", "cwd <folder>", "fd <n> <target>" for
// each of its own descriptors, "parent-fd <n> <target>" for each of its parent's and "parent-map
// <file>" for each file its parent has mapped ("parent-readable" once the parent could be read).
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The descriptors of /proc/<Pid>/fd with their targets, without the one that lists them.
void ListDescriptors(std::ostream& Out, const std::string& Pid, const char* Label) {
    const fs::path folder = fs::path("/proc") / Pid / "fd";
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return;
    std::set<std::pair<int, std::string>> found;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        const std::string target = fs::read_symlink(it->path(), error).string();
        if (error) continue;
        found.insert({std::stoi(it->path().filename().string()), target});
    }
    for (const auto& entry : found) {
        // The listing's own descriptor is a directory of /proc.
        if (Label[0] == 'f' && entry.second.rfind("/proc/", 0) == 0) continue;
        Out << Label << ' ' << entry.first << ' ' << entry.second << '\n';
    }
}

} // namespace

int main(int argc, char** argv) {
    if (const char* path = std::getenv("TOLVERN_STANDIN_ARGS")) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (int i = 1; i < argc; ++i)
            out << argv[i] << '\0';
    }
    if (const char* path = std::getenv("TOLVERN_STANDIN_STATE")) {
        // Gathered before the file opens, so that its descriptor is not among them.
        std::ostringstream out;
        out << "program " << argv[0] << '\n';
        out << "cwd " << fs::current_path().string() << '\n';
        ListDescriptors(out, "self", "fd");
        const std::string parent = std::to_string(getppid());
        std::ifstream maps("/proc/" + parent + "/maps");
        if (maps) out << "parent-readable\n";
        std::set<std::string> files;
        for (std::string line; std::getline(maps, line);) {
            const size_t slash = line.find('/');
            if (slash != std::string::npos) files.insert(line.substr(slash));
        }
        for (const std::string& file : files)
            out << "parent-map " << file << '\n';
        ListDescriptors(out, parent, "parent-fd");
        std::ofstream(path, std::ios::trunc) << out.str();
    }
    return 0;
}
