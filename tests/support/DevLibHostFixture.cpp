/*
 * Drives a child process over its standard streams: one command line goes out, and lines are
 * collected until one carries the result. Both constructors prepare an environment and hand over
 * to Start; later calls go through Run, whose reply the other helpers check or take apart. Replies
 * carry no identifier and are matched to commands by order alone, so each must be read to its
 * result before the next command is sent.
 */
#include "DevLibHostFixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace testsupport {

namespace {
// Long enough for any command of a loaded machine; only a hung host reaches it.
constexpr int ReplyWaitMs = 60000;
} // namespace

TDevLibHost::TDevLibHost(const std::filesystem::path& Library, const std::filesystem::path& AppDir,
                         const std::filesystem::path& Protocols, const QString& Now) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TOLVERN_APP_DIR"), QString::fromStdString(AppDir.string()));
    if (!Now.isEmpty()) env.insert(QStringLiteral("TOLVERN_DEVLIB_NOW"), Now);
    Start(QStringLiteral(TOLVERN_DEVLIBHOST), Library, env, Protocols);
}

TDevLibHost::TDevLibHost(const std::filesystem::path& Library, const TCopiedInto& Copy) {
    const std::filesystem::path program = Copy.Folder / "DevLibHost";
    // Overwriting lets several hosts in turn use the same folder.
    std::filesystem::copy_file(TOLVERN_DEVLIBHOST, program,
                               std::filesystem::copy_options::overwrite_existing);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The test's own environment may carry this variable, and the child would inherit it.
    env.remove(QStringLiteral("TOLVERN_APP_DIR"));
    Start(QString::fromStdString(program.string()), Library, env, {});
}

void TDevLibHost::Start(const QString& Program, const std::filesystem::path& Library,
                        QProcessEnvironment Env, const std::filesystem::path& Protocols) {
    Env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    Env.insert(QStringLiteral("TOLVERN_DEVLIB_PAUSE_MS"), QStringLiteral("0"));
    process_.setProcessEnvironment(Env);
    // Standard output carries the replies; error output goes straight to the test's own, where a
    // sanitizer's report stays visible.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args = {QString::fromStdString(Library.string())};
    if (!Protocols.empty())
        args << QStringLiteral("--protocols") << QString::fromStdString(Protocols.string());
    process_.start(Program, args);
    if (!process_.waitForStarted()) ADD_FAILURE() << "DevLibHost did not start";
}

TDevLibHost::~TDevLibHost() {
    // A host that has already ended, as after WaitForEnd, is not judged here; that caller checks
    // the exit code itself.
    if (process_.state() == QProcess::NotRunning) return;
    process_.write("Quit\n");
    process_.closeWriteChannel();
    if (!process_.waitForFinished(ReplyWaitMs)) process_.kill();
    EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit) << "DevLibHost crashed";
    // A sanitizer's report ends it with another code.
    EXPECT_EQ(process_.exitCode(), 0) << "DevLibHost failed";
}

int TDevLibHost::WaitForEnd() {
    process_.closeWriteChannel();
    // waitForFinished also returns false for a process that is no longer running, so without the
    // state check an early normal end would count as -1.
    if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(ReplyWaitMs))
        return -1;
    if (process_.exitStatus() != QProcess::NormalExit) return -1;
    return process_.exitCode();
}

TDevLibReply TDevLibHost::Run(const QString& Command) {
    TDevLibReply reply;
    process_.write((Command + u'\n').toUtf8());
    for (;;) {
        // One read can bring half a line or several lines. Buffered lines are used up before
        // waiting, since the wait is for new data only; the time limit applies to each wait, not
        // to the whole reply.
        while (!process_.canReadLine()) {
            if (!process_.waitForReadyRead(ReplyWaitMs)) {
                ADD_FAILURE() << "no reply to " << Command.toStdString();
                reply.Result = QStringLiteral("error no reply");
                return reply;
            }
        }
        QString line = QString::fromUtf8(process_.readLine());
        if (line.endsWith(u'\n')) line.chop(1);
        // "ok" must stand alone or be followed by a space, so an event that merely begins with
        // those letters is not taken for the result.
        if (line == u"ok" || line.startsWith(QStringLiteral("ok ")) ||
            line.startsWith(QStringLiteral("error"))) {
            reply.Result = line;
            return reply;
        }
        // The failure is recorded, but reading goes on to the result; stopping here would leave
        // the rest for the next command.
        if (line.startsWith(QStringLiteral("unscripted")) ||
            line.startsWith(QStringLiteral("unclosed")))
            ADD_FAILURE() << Command.toStdString() << ": " << line.toStdString();
        reply.Events << line;
    }
}

QStringList TDevLibHost::Ok(const QString& Command) {
    const TDevLibReply reply = Run(Command);
    // EXPECT does not end the test, so the events collected are returned even after an error.
    EXPECT_TRUE(reply.Result.startsWith(QStringLiteral("ok")))
        << Command.toStdString() << ": " << reply.Result.toStdString();
    return reply.Events;
}

QString TDevLibHost::Value(const QString& Command) {
    const TDevLibReply reply = Run(Command);
    EXPECT_TRUE(reply.Result.startsWith(QStringLiteral("ok")))
        << Command.toStdString() << ": " << reply.Result.toStdString();
    return reply.Value();
}

namespace {
// The fields of "read <name> <checked> <enabled> <text>".
QStringList ReadFields(const QStringList& Events) {
    for (const QString& e : Events)
        if (e.startsWith(QStringLiteral("read "))) {
            QStringList f = e.split(u' ');
            // "read lbPackets 0 1 a b" gives "0", "1" and "a b": section keeps the spaces inside
            // the text, which split would break up.
            return {f.value(2), f.value(3), e.section(u' ', 4)};
        }
    // Three empty entries keep the callers' fixed indexes valid when there is no read line.
    return {QString(), QString(), QString()};
}
} // namespace

QString TDevLibHost::Text(const QString& Control) {
    return ReadFields(Ok(QStringLiteral("Read ") + Control))[2];
}

bool TDevLibHost::Checked(const QString& Control) {
    return ReadFields(Ok(QStringLiteral("Read ") + Control))[0] == u"1";
}

QStringList Matching(const QStringList& Events, const QString& Prefix) {
    QStringList found;
    for (const QString& e : Events)
        if (e.startsWith(Prefix)) found << e.mid(Prefix.size());
    return found;
}

QString LastStatus(const QStringList& Events) {
    const QStringList lines = Matching(Events, QStringLiteral("status "));
    // With no match the index is -1, for which value() returns an empty string.
    return lines.value(lines.size() - 1);
}

QString PacketList(TDevLibHost& Host) {
    // The script has to be in place before the action opens its window.
    Host.Ok("Modal Read lbPackets;Click bbClose");
    // The prefix includes the two flags, so a list reported with other flags than 0 and 1 gives an
    // empty string.
    return Matching(Host.Ok("ExecuteAction 1"), "read lbPackets 0 1 ").value(0);
}

QStringList FileLines(const std::filesystem::path& Path) {
    QFile file(QString::fromStdString(Path.string()));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // "a\nb\n" splits into "a", "b" and ""; only that last entry goes, so blank lines before it
    // stay. An empty file gives no lines.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

} // namespace testsupport
