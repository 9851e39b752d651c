#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace fuzz {

namespace {

// In memory where the system has it: the readers' files are written for every input, and
// saving flushes them to the disk.
class TFolder {
public:
    TFolder() {
        const std::filesystem::path shm = "/dev/shm";
        const auto base =
            std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        std::string name = (base / "tolvern-fuzz-XXXXXX").string();
        if (!mkdtemp(name.data())) Fail("no temporary folder");
        m_path = name;
    }
    ~TFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace

const std::filesystem::path& Folder() {
    static const TFolder folder;
    return folder.Path();
}

std::filesystem::path WriteFile(const std::string& Name, const uint8_t* Data, size_t Size) {
    const std::filesystem::path path = Folder() / Name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
    if (!out.flush()) Fail("cannot write " + path.string());
    return path;
}

void Fail(const std::string& What) {
    std::fprintf(stderr, "fuzz rule broken: %s\n", What.c_str());
    std::abort();
}

} // namespace fuzz

// The font library keeps what it allocates while the first texts are laid out, until the
// application that asked ends (the library hosts keep theirs to the end of the process).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
