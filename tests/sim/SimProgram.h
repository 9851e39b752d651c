#pragma once
// What the simulator programs share: the COM<n> link they serve, the line they print once
// they serve, and running until Ctrl+C or SIGTERM.
#include "PtyDevice.h"

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

namespace sim {

// Folder/COM<Number> made a link to the device's line for the object's life. A name that is
// taken is refused (std::runtime_error with the message for the user) rather than replaced,
// except a link whose line is gone (left by a simulator that was killed).
class TComLink {
public:
    TComLink(const TPtyDevice& Device, const std::filesystem::path& Folder, int Number);
    ~TComLink(); // removes the link while it still leads to this device's line
    TComLink(const TComLink&) = delete;
    TComLink& operator=(const TComLink&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
    std::filesystem::path m_target;
};

// From construction on, SIGINT, SIGTERM and SIGHUP ask the program to stop instead of ending it,
// so that the link is removed on the way out.
class TStopSignals {
public:
    TStopSignals();
    bool Requested() const;
};

// Answers on the calling thread until a stop signal arrives.
void ServeUntilStopped(TPtyDevice& Device, const TStopSignals& Stop);

// The place a simulator serves: a folder and a port number from the command line.
struct TLinkPlace {
    std::filesystem::path Folder;
    int Number = 1;
};
// Takes "FOLDER [N]"; false (Error set) for a missing folder or a number outside 1 to 255.
bool ParseLinkPlace(int Count, char** Args, TLinkPlace& Place, std::string& Error);

// The one line printed once the device serves: "<What> on <line>, linked as <link>; stop it
// with Ctrl+C", or without a link the line alone.
std::string ServingLine(const std::string& What, const TPtyDevice& Device, const TComLink* Link);

} // namespace sim
