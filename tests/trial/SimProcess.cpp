/*
 * Runs a simulator as a child process, gathers what it prints and brings it to an end. FirstLine
 * and Output add to the same buffer, so text read by one is still there for the other, while
 * Errors hands out just what arrived since its last call. Stop and the destructor end in ExitCode,
 * which waits and reports a crash or a timeout as -1.
 */
#include "SimProcess.h"

#include "TestPaths.h"

#include <csignal>

namespace {
// Bounds every wait, so that a simulator that hangs fails the test instead of stalling it.
constexpr int kWaitMs = 20000;
} // namespace

TSimProcess::TSimProcess(const QString& Program, const QStringList& Args) {
    const auto path = testsupport::DistDir() / "Sim" / Program.toStdString();
    m_process.start(QString::fromStdString(path.string()), Args);
    m_process.waitForStarted(kWaitMs);
}

TSimProcess::~TSimProcess() {
    if (m_process.state() != QProcess::NotRunning) Stop(SIGTERM);
}

QString TSimProcess::FirstLine() {
    // Output may arrive in pieces, so reading goes on until a newline is in, the process ends or
    // one wait brings nothing.
    while (!m_output.contains(QLatin1Char('\n')) && m_process.state() == QProcess::Running &&
           m_process.waitForReadyRead(kWaitMs))
        m_output += QString::fromUtf8(m_process.readAllStandardOutput());
    m_output += QString::fromUtf8(m_process.readAllStandardOutput());
    return m_output.section(QLatin1Char('\n'), 0, 0);
}

int TSimProcess::Stop(int Signal) {
    // A process that has ended has id 0, and kill with 0 would signal the test's own process
    // group.
    if (m_process.state() == QProcess::Running) ::kill(m_process.processId(), Signal);
    return ExitCode();
}

int TSimProcess::ExitCode() {
    if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(kWaitMs)) {
        // A killed process cannot linger, so the second wait collects it before -1 is returned.
        m_process.kill();
        m_process.waitForFinished(kWaitMs);
        return -1;
    }
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

QString TSimProcess::Errors() {
    return QString::fromUtf8(m_process.readAllStandardError());
}

QString TSimProcess::Output() {
    m_output += QString::fromUtf8(m_process.readAllStandardOutput());
    return m_output;
}
