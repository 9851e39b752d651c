/*
 * Gives a simulated line a COM name in a folder, keeps it answering until a stop signal, and reads
 * that folder and number from the command line. The link's object removes its name when it is
 * destroyed, so a tidy end needs a normal return: the signal handler merely sets a shared flag,
 * and the serving loop returns once it sees it. The stop-signal object has to exist before serving
 * starts, since until then a signal ends the process with the link still in place.
 */
#include "SimProgram.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace sim {

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnStopSignal(int) {
    g_stop = 1;
}

// A link whose target no longer exists: its simulator is gone.
bool IsStaleLink(const std::filesystem::path& Path) {
    struct stat st {};
    // stat() follows the link where lstat() does not, and ENOENT tells a missing target from one
    // that merely cannot be reached.
    return lstat(Path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && stat(Path.c_str(), &st) != 0 &&
           errno == ENOENT;
}

} // namespace

TComLink::TComLink(const TPtyDevice& Device, const std::filesystem::path& Folder, int Number)
    : m_path(Folder / ("COM" + std::to_string(Number))), m_target(Device.SlavePath()) {
    std::error_code ec;
    if (!std::filesystem::is_directory(Folder, ec))
        throw std::runtime_error("there is no folder " + Folder.string());
    for (int attempt = 0;; ++attempt) {
        // symlink() never replaces a name: of two simulators started together one wins.
        if (symlink(m_target.c_str(), m_path.c_str()) == 0) return;
        if (errno != EEXIST) throw std::runtime_error("cannot link " + m_path.string());
        // A stale name is cleared once at most: if another process takes it before the second
        // symlink(), the refusal below follows instead of a loop.
        if (attempt == 0 && IsStaleLink(m_path) && unlink(m_path.c_str()) == 0) continue;
        const auto old = std::filesystem::read_symlink(m_path, ec);
        // Left by a simulator that was killed, on the number this line now has.
        if (!ec && old == m_target) return;
        throw std::runtime_error(
            m_path.string() + " is taken" +
            (ec ? std::string() : " (a link to " + old.string() + ")") +
            ": another simulator serves it, or it is a link of your own. Stop that simulator, "
            "or remove " +
            m_path.string() + " when nothing serves it, or give another port number.");
    }
}

TComLink::~TComLink() {
    std::error_code ec;
    if (std::filesystem::read_symlink(m_path, ec) == m_target && !ec)
        std::filesystem::remove(m_path, ec);
}

TStopSignals::TStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP})
        sigaction(s, &action, nullptr);
}

bool TStopSignals::Requested() const {
    return g_stop != 0;
}

void ServeUntilStopped(TPtyDevice& Device, const TStopSignals& Stop) {
    while (!Stop.Requested())
        Device.Poll(200);
}

bool ParseLinkPlace(int Count, char** Args, TLinkPlace& Place, std::string& Error) {
    if (Count < 1 || Count > 2) {
        Error = "give the folder of the settings file and, optionally, the port number";
        return false;
    }
    Place.Folder = Args[0];
    if (Count == 2) {
        char* end = nullptr;
        const long n = std::strtol(Args[1], &end, 10);
        // Empty text fails on end, "3x" on the character left over, and a number too big for long
        // comes back as LONG_MAX, above 255.
        if (end == Args[1] || *end || n < 1 || n > 255) {
            Error = std::string("the port number is 1 to 255, not ") + Args[1];
            return false;
        }
        Place.Number = static_cast<int>(n);
    }
    return true;
}

std::string ServingLine(const std::string& What, const TPtyDevice& Device, const TComLink* Link) {
    std::string line = What + " on " + Device.SlavePath();
    if (Link) line += ", linked as " + Link->Path().string();
    return line + "; stop it with Ctrl+C";
}

} // namespace sim
