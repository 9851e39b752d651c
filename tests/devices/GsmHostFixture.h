#pragma once
// A GSM library in DevLibHost with the AT protocol library of the run tree and the simulated
// transmitter (device type Type, version Version) as COM1, in a temporary application folder;
// its files, settings and the simulator's record.
#include "AtSim.h"
#include "tests/support/DevLibHostFixture.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <filesystem>
#include <fstream>
#include <memory>

using testsupport::LastStatus;
using testsupport::Matching;

class TGsmHostFixture : public ::testing::Test {
protected:
    TGsmHostFixture(uint8_t Type, const std::string& Version) {
        std::filesystem::create_directory_symlink(testsupport::DistDir() / "Program" / "Protocols",
                                                  App / "Protocols");
        WriteIni({"[Port]", "Port=1"});
        Sim.SetVersion(Type, Version);
        Sim.LinkAs(App.path(), 1);
        Sim.Start();
    }

    void WriteIni(const QStringList& Lines) const {
        std::ofstream out(App / "TOLVERN.INI", std::ios::binary);
        for (const QString& line : Lines)
            out << line.toStdString() << "\r\n";
    }
    QString Ini() const {
        QFile file(File("TOLVERN.INI"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QString File(const std::string& Name) const {
        return QString::fromStdString((App / Name).string());
    }
    QStringList Lines(const std::string& Name) const {
        QFile file(File(Name));
        if (!file.open(QIODevice::ReadOnly)) return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
        return lines;
    }
    void Write(const std::string& Name, const QStringList& Lines) const {
        std::ofstream out(App / Name, std::ios::binary);
        for (const QString& line : Lines)
            out << line.toStdString() << '\n';
    }
    // What the transmitter received since the last call.
    std::vector<std::string> Requests() {
        std::vector<std::string> r = Sim.Requests();
        Sim.ClearRecord();
        return r;
    }

    testsupport::TempDir App;
    sim::TAtSim Sim;
    std::unique_ptr<testsupport::TDevLibHost> host_;
};
