#pragma once
// Runs DevLibHost (DevLibHost.cpp) on one device library and talks to it line by line: a command,
// then the lines that came before its result. A modal window the host found no script for
// ("unscripted", "unclosed") fails the test.
#include <QProcess>
#include <QString>
#include <QStringList>

#include <filesystem>

namespace testsupport {

struct TDevLibReply {
    QString Result;     // "ok", "ok <value>" or "error <text>"
    QStringList Events; // enable, protocol, message, box, modal, read, action lines
    // The value after "ok " ("" for a bare "ok").
    QString Value() const { return Result.mid(3); }
};

class TDevLibHost {
public:
    // Starts the host for Library; TOLVERN_APP_DIR = AppDir (the library's TOLVERN.INI).
    // Protocols: the folder ProvideProtocol binds from (empty: dist/Program/Protocols).
    // The library's transfers pause 0 ms (TOLVERN_DEVLIB_PAUSE_MS). Now: the local moment
    // "yyyy-MM-ddTHH:mm:ss" at which the transfers' clock stands (TOLVERN_DEVLIB_NOW);
    // empty: the computer's clock.
    TDevLibHost(const std::filesystem::path& Library, const std::filesystem::path& AppDir,
                const std::filesystem::path& Protocols = {}, const QString& Now = {});
    // A copy of the host in Folder, run without TOLVERN_APP_DIR: the library finds its
    // TOLVERN.INI beside the copy.
    struct TCopiedInto {
        std::filesystem::path Folder;
    };
    TDevLibHost(const std::filesystem::path& Library, const TCopiedInto& Copy);
    ~TDevLibHost();
    TDevLibHost(const TDevLibHost&) = delete;
    TDevLibHost& operator=(const TDevLibHost&) = delete;

    TDevLibReply Run(const QString& Command);
    // Run, expecting a result that starts with "ok"; the events.
    QStringList Ok(const QString& Command);
    // The value of an "ok <value>" result.
    QString Value(const QString& Command);
    // "read <name> <checked> <enabled> <text>" of a main-window control: its text.
    QString Text(const QString& Control);
    bool Checked(const QString& Control);
    // Waits until the host has ended by itself (after "Quit keep" or "Exit"): its exit code,
    // -1 when it crashed or did not end.
    int WaitForEnd();

private:
    void Start(const QString& Program, const std::filesystem::path& Library,
               QProcessEnvironment Env, const std::filesystem::path& Protocols);

    QProcess process_;
};

// The events that start with Prefix, without it.
QStringList Matching(const QStringList& Events, const QString& Prefix);
// The last line a "Transmisja" window's status grid took ("" for none).
QString LastStatus(const QStringList& Events);
// The data-set chooser's packet list (action 1): its text.
QString PacketList(TDevLibHost& Host);
// The lines of a UTF-8 text file (none when it cannot be read), without a last empty one.
QStringList FileLines(const std::filesystem::path& Path);

} // namespace testsupport
