// The simulator programs of the run tree as a user runs them: the link they make in the folder
// of a settings file, what they print, how they stop, and what they refuse.
#include "SimProcess.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace {

struct TProgramCase {
    const char* Name;
    // With {"--code", "1234"} the command line becomes MemSim --code 1234 FOLDER 1.
    QStringList Args; // before the folder
    const char* Says; // the start of the line it prints
};

// GoogleTest finds this overload through the argument's type and names a failing case by its
// command, such as "SerialSim panel", instead of dumping its bytes.
void PrintTo(const TProgramCase& Case, std::ostream* Out) {
    *Out << Case.Name;
    for (const QString& a : Case.Args)
        *Out << ' ' << a.toStdString();
}

class SimProgram : public ::testing::TestWithParam<TProgramCase> {
protected:
    // Each call starts another process on the same folder, so a test can run several side by side.
    // The caller owns the process, and dropping the pointer stops it.
    std::unique_ptr<TSimProcess> StartOn(const QString& Number = QStringLiteral("1")) const {
        QStringList args = GetParam().Args;
        args << QString::fromStdString(folder.path().string()) << Number;
        return std::make_unique<TSimProcess>(QLatin1String(GetParam().Name), args);
    }
    fs::path Link(int Number = 1) const { return folder / ("COM" + std::to_string(Number)); }
    // Reads where the link points without following it. With no link there the error is swallowed
    // and the path is empty, so a check on it fails instead of throwing.
    fs::path Target(int Number = 1) const {
        std::error_code ec;
        return fs::read_symlink(Link(Number), ec);
    }

    // Made anew for each test. Simulators are locals of the test body, so they are stopped before
    // this folder is removed.
    testsupport::TempDir folder;
};

TEST_P(SimProgram, ServesItsLinkUntilStopped) {
    // Each round reuses the same link name, so it also depends on the round before having cleaned
    // up. A simulator that did not handle the signal would be ended by it, and Stop would return
    // -1 instead of 0.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        auto sim = StartOn();
        const QString line = sim->FirstLine();
        EXPECT_TRUE(line.startsWith(QLatin1String(GetParam().Says))) << line.toStdString();
        EXPECT_TRUE(line.contains(
            QStringLiteral(", linked as %1;").arg(QString::fromStdString(Link().string()))))
            << line.toStdString();
        EXPECT_TRUE(line.endsWith(QLatin1String("stop it with Ctrl+C"))) << line.toStdString();
        // The link leads to a pseudo-terminal, which is what stands in for the serial port.
        ASSERT_TRUE(Target().string().starts_with("/dev/pts/")) << Target();
        EXPECT_TRUE(fs::exists(Target()));

        EXPECT_EQ(sim->Stop(signal), 0);
        // is_symlink looks at the link itself; exists would follow it and call a leftover link to
        // a closed terminal gone.
        EXPECT_FALSE(fs::is_symlink(Link()));
    }
}

TEST_P(SimProgram, ASecondOneOnTheFolderLeavesTheFirstLinkAlone) {
    auto first = StartOn();
    // The first line is printed once the simulator serves, so waiting for it makes sure the link
    // is in place before the second one starts.
    ASSERT_FALSE(first->FirstLine().isEmpty());
    const fs::path target = Target();

    auto second = StartOn();
    // The second process must end by itself; if it went on serving, ExitCode would time out, kill
    // it and return -1.
    EXPECT_EQ(second->ExitCode(), 1);
    const QString error = second->Errors();
    EXPECT_TRUE(error.contains(
        QStringLiteral("%1 is taken (a link to %2)")
            .arg(QString::fromStdString(Link().string()), QString::fromStdString(target.string()))))
        << error.toStdString();
    // The refusal must not have replaced the link: it still points to the first simulator's
    // terminal.
    EXPECT_EQ(Target(), target);

    // Another port number of the same folder is free.
    auto third = StartOn(QStringLiteral("2"));
    EXPECT_FALSE(third->FirstLine().isEmpty()) << third->Errors().toStdString();
    EXPECT_EQ(third->Stop(SIGTERM), 0);

    EXPECT_EQ(first->Stop(SIGTERM), 0);
    // The first simulator still removes its own link after the failed attempt of the second.
    EXPECT_FALSE(fs::is_symlink(Link()));
}

TEST_P(SimProgram, TakesOverALinkWhoseLineIsGone) {
    // A dangling link, such as a simulator leaves when it is killed before it can clean up. Its
    // target must not exist, hence the very high terminal number.
    fs::create_symlink("/dev/pts/999999", Link());
    auto sim = StartOn();
    EXPECT_FALSE(sim->FirstLine().isEmpty()) << sim->Errors().toStdString();
    EXPECT_NE(Target(), fs::path("/dev/pts/999999"));
    // exists follows the link, so this shows that the new target is a live terminal and not merely
    // a different name.
    EXPECT_TRUE(fs::exists(Target()));
}

TEST_P(SimProgram, LeavesAnEntryOfItsOwnAlone) {
    // Two entries that are not leftovers: under COM1 a link whose target exists but is no
    // terminal, under COM2 a plain file. Both must block the start.
    fs::create_symlink("/dev/null", Link(1));
    std::ofstream(Link(2)) << "a file";
    for (const int number : {1, 2}) {
        auto sim = StartOn(QString::number(number));
        EXPECT_EQ(sim->ExitCode(), 1);
        EXPECT_TRUE(sim->Errors().contains(QLatin1String("is taken")));
    }
    // The link must keep its target and the file must still be a file, not a link put in its
    // place.
    EXPECT_EQ(Target(1), fs::path("/dev/null"));
    EXPECT_TRUE(fs::is_regular_file(Link(2)));
}

// Every TEST_P above runs once for each of these three commands. The expected texts stop at "on "
// because what follows differs from run to run.
INSTANTIATE_TEST_SUITE_P(
    Programs, SimProgram,
    ::testing::Values(TProgramCase{"MemSim", {}, "MemSim: QX417 device (factory access code) on "},
                      TProgramCase{"MemSim",
                                   {QStringLiteral("--code"), QStringLiteral("1234")},
                                   "MemSim: QX417 device (access code from --code) on "},
                      TProgramCase{"SerialSim",
                                   {QStringLiteral("panel")},
                                   "SerialSim: an alarm panel of the panel protocol on "}));

TEST(SimPrograms, HelpListsTheOptions) {
    struct TCase {
        const char* Name;
        QStringList Args;
        QStringList Lists;
    };
    const TCase cases[] = {
        {"MemSim",
         {QStringLiteral("--help")},
         {"--profile NAME", "QX417", "--code XXXX", "--fault KIND", "wrong-code", "--delay MS",
          "--cut-after N", "Ctrl+C"}},
        {"SerialSim", {QStringLiteral("--help")}, {"panel", "at", "byte", "Ctrl+C"}},
        {"netdevice-sim",
         {QStringLiteral("--help")},
         {"--profile NAME", "QX417", "--code XXXX", "--tcp", "--key HEX", "Ctrl+C"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSimProcess sim(QLatin1String(c.Name), c.Args);
        // Waiting for the end first means that Output then reads the complete help text.
        EXPECT_EQ(sim.ExitCode(), 0);
        const QString text = sim.Output();
        for (const QString& item : c.Lists)
            EXPECT_TRUE(text.contains(item)) << item.toStdString();
    }
}

// Covers bad values, unknown names, a missing value and surplus arguments. Each must end the
// program with code 2 and a message naming the problem.
TEST(SimPrograms, RefuseArgumentsTheyCannotServe) {
    testsupport::TempDir folder;
    const QString dir = QString::fromStdString(folder.path().string());
    const struct {
        const char* Name;
        QStringList Args;
        const char* Says;
    } cases[] = {
        {"MemSim", {"--code", "12", dir}, "the access code is 4 characters"},
        {"MemSim", {"--profile", "QX999", dir}, "no profile QX999"},
        {"MemSim", {"--fault", "noise", dir}, "no fault noise"},
        {"MemSim", {"--code"}, "--code wants a value"},
        {"MemSim", {"--colour", "red", dir}, "no option --colour"},
        {"MemSim", {dir, "0"}, "the port number is 1 to 255, not 0"},
        {"MemSim", {dir, "1", "2"}, "give the folder of the settings file"},
        {"SerialSim", {"modem", dir}, "give the kind of device"},
        {"netdevice-sim", {"--code", "12345"}, "the access code is 4 characters"},
        {"netdevice-sim", {"--profile", "QX999"}, "no profile QX999"},
    };
    for (const auto& c : cases) {
        // Several cases share a program name, so the trace shows the arguments instead.
        SCOPED_TRACE(c.Args.join(' ').toStdString());
        TSimProcess sim(QLatin1String(c.Name), c.Args);
        EXPECT_EQ(sim.ExitCode(), 2);
        EXPECT_TRUE(sim.Errors().contains(QLatin1String(c.Says)));
    }
    // Most of the cases name this folder, so its being empty shows that no refused run made a link
    // first.
    EXPECT_TRUE(fs::is_empty(folder.path()));

    // These arguments are well formed but the folder is not there, which gives code 1, as a taken
    // link does, and not the 2 of a wrong command line.
    TSimProcess noFolder(QStringLiteral("MemSim"), {dir + QStringLiteral("/none")});
    EXPECT_EQ(noFolder.ExitCode(), 1);
    EXPECT_TRUE(noFolder.Errors().contains(QStringLiteral("there is no folder %1/none").arg(dir)));
}

TEST(SimPrograms, NetworkDeviceSaysWhereItListens) {
    TSimProcess sim(QStringLiteral("netdevice-sim"), {QStringLiteral("--tcp")});
    const QString line = sim.FirstLine();
    // The port number is left out of the comparison: the text is checked up to "port " and again
    // from the semicolon on.
    EXPECT_TRUE(line.startsWith(
        QLatin1String("netdevice-sim: QX417 device (factory access code) on tcp 127.0.0.1 port ")))
        << line.toStdString();
    EXPECT_TRUE(line.endsWith(QLatin1String("; stop it with Ctrl+C"))) << line.toStdString();
    EXPECT_EQ(sim.Stop(SIGTERM), 0);
}

} // namespace
