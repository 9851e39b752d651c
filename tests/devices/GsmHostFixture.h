#pragma once
// A GSM library in DevLibHost with the AT protocol library of the run tree and the simulated
// transmitter (device type Type, version Version) as COM1, in a temporary application folder;
// its files, settings and the simulator's record.
#include "AtSim.h"
#include "LibraryFiles.h"
#include "foundation/ConfigFiles.h"
#include "tests/support/DevLibHostFixture.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

using libraryfiles::DeviceHeld;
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
    QStringList Lines(const std::string& Name) const { return testsupport::FileLines(App / Name); }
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

    // Lines as the host keeps them: a configuration file with its marker "Application=" +
    // Application first, opened again and written to reopened.txt; that file's path.
    QString Reopened(QStringList Lines, const QString& Application) const {
        const QString marker = QStringLiteral("Application=") + Application;
        Lines.prepend(marker);
        EXPECT_TRUE(SaveConfigFile(File("edited.CEN"), Lines));
        QStringList reopened;
        EXPECT_TRUE(LoadConfigLines(File("edited.CEN"), reopened, Application));
        EXPECT_EQ(reopened.value(0), marker);
        Write("reopened.txt", reopened);
        return File("reopened.txt");
    }
    // The box of a failed send asking to repeat it.
    static QString RepeatQuestion() {
        return QString::fromUtf8(
            "box Potwierdzenie: Nie wszystkie dane zostały poprawnie przesłane do centralki.\\r"
            "Powtórzyć transmisję?");
    }
    // The write commands of a whole send of the QX539, in the order of its group table.
    static QStringList WholeSendGroups() {
        return {"AT+PZWE",       "AT+PZWY",       "AT+PZSB",       "AT+PZGSM",
                "AT+PZ_IN",      "AT+PZCSMS",     "AT+PZPIN",      "AT+PZSMS",
                "AT+PZGPRS",     "AT+PZAPNNAMEA", "AT+PZAPNNAMEB", "AT+PZAPNUSERA",
                "AT+PZAPNUSERB", "AT+PZAPNPASSA", "AT+PZAPNPASSB", "AT+PZSZYFR"};
    }

    testsupport::TempDir App;
    sim::TAtSim Sim;
    std::unique_ptr<testsupport::TDevLibHost> host_;
};
