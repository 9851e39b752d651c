#pragma once
// A device library in DevLibHost, in a temporary application folder that binds the protocol
// libraries of the run tree and sets COM1 in its TOLVERN.INI; the folder's files. The GSM and
// the panel fixtures add their simulated device.
#include "LibraryFiles.h"
#include "foundation/ConfigFiles.h"
#include "tests/support/DevLibHostFixture.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <filesystem>
#include <fstream>
#include <memory>

class TLibraryHostFixture : public ::testing::Test {
protected:
    TLibraryHostFixture() {
        std::filesystem::create_directory_symlink(testsupport::DistDir() / "Program" / "Protocols",
                                                  App / "Protocols");
        WriteIni({"[Port]", "Port=1"});
    }

    // The library of the run tree loaded (interface 4), its protocol handler set and its form
    // created; with Defaults the form holds the default configuration ("LoadConfig -").
    // Protocols and Now as TDevLibHost takes them.
    testsupport::TDevLibHost& StartLibrary(const std::string& Library, bool Defaults,
                                           const std::filesystem::path& Protocols = {},
                                           const QString& Now = {}) {
        host_ = std::make_unique<testsupport::TDevLibHost>(testsupport::DeviceLibrary(Library),
                                                           App.path(), Protocols, Now);
        EXPECT_EQ(host_->Value("Load"), "1 4");
        host_->Ok("SetProtocolHandler");
        host_->Ok("CreateLibForm");
        if (Defaults) host_->Ok("LoadConfig -");
        return *host_;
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
    // The configuration of Host saved anew to Name; its lines.
    QStringList Saved(testsupport::TDevLibHost& Host, const std::string& Name = "saved.txt") {
        std::filesystem::remove(App / Name);
        EXPECT_EQ(Host.Value("SaveConfig " + File(Name)), "1");
        return Lines(Name);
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
    // A whole send through the chooser (its Chooser commands) that fails and asks to repeat
    // it, answered Answer ("Yes" or "No"): the question is asked and the result is Result.
    void ExpectRepeatAsked(testsupport::TDevLibHost& Host, const QString& Chooser,
                           const QString& Answer, const QString& Result) {
        Host.Ok("Modal " + Chooser);
        Host.Ok("Modal Click " + Answer);
        const testsupport::TDevLibReply send = Host.Run("SendAll");
        EXPECT_EQ(send.Result, Result);
        EXPECT_TRUE(send.Events.contains(RepeatQuestion())) << send.Events.join('\n').toStdString();
    }

    testsupport::TempDir App;
    std::unique_ptr<testsupport::TDevLibHost> host_;
};
