#pragma once
// A simulator program of the run tree (dist/Sim) started as its own process, as a user starts
// it; stopped with SIGTERM when the object goes.
#include <QProcess>
#include <QString>
#include <QStringList>

class TSimProcess {
public:
    TSimProcess(const QString& Program, const QStringList& Args);
    ~TSimProcess();
    TSimProcess(const TSimProcess&) = delete;
    TSimProcess& operator=(const TSimProcess&) = delete;

    // The line it prints once it serves; empty when it ended (or said nothing) first.
    QString FirstLine();
    // Sends the signal and waits for the end; the exit code, or -1 when it did not end well.
    int Stop(int Signal);
    // Waits for it to end by itself; the exit code, or -1 when it did not.
    int ExitCode();
    QString Errors();
    QString Output();

private:
    QProcess m_process;
    QString m_output;
};
