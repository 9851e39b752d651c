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
    TDevLibHost(const std::filesystem::path& Library, const std::filesystem::path& AppDir,
                const std::filesystem::path& Protocols = {});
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

private:
    QProcess process_;
};

} // namespace testsupport
