/*
 * Checks how the program, data and settings folders are found below a root folder: by name in any
 * letter case, with the root itself as the fallback. InitFolders sets program-wide state that the
 * other functions read, so it has to run first for each new root. Settings are then read from and
 * written to TOLVERN.INI in the program folder.
 */
#include "foundation/Folders.h"

#include "TestPaths.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QString Q(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

} // namespace

TEST(Folders, DaneAndProgramBesideTheProgramOrItsOwnFolder) {
    struct Case {
        std::vector<const char*> Present;
        const char* Data;    // expected data folder below the root ("" = the root)
        const char* Program; // expected "Program" folder below the root
    };
    const Case cases[] = {
        {{"Dane", "Program"}, "Dane/", "Program/"},
        {{}, "", ""},
        {{"PROGRAM"}, "", "PROGRAM/"},
        {{"dane", "program"}, "dane/", "program/"},
        {{"Danex", "Program.ini"}, "", ""},
    };
    for (const Case& c : cases) {
        testsupport::TempDir root;
        for (const char* name : c.Present) {
            // A name with a dot becomes an empty file, so "Program.ini" must not be taken for the
            // program folder; "Danex" likewise must not pass for "Dane".
            if (std::string(name).find('.') != std::string::npos)
                QFile(Q(root / name)).open(QIODevice::WriteOnly); // a file, not a folder
            else
                std::filesystem::create_directory(root / name);
        }
        InitFolders(Q(root.path()));
        const QString r = Q(root.path()) + "/";
        EXPECT_EQ(AppFolder(), r);
        EXPECT_EQ(DataFolder(), r + c.Data);
        EXPECT_EQ(ProgramFolder(), r + c.Program);
        EXPECT_EQ(GetProgramDir(), r + c.Program);
        // No settings file exists yet, so its standard spelling is expected, after the folder name
        // as it is spelled on disk.
        EXPECT_EQ(SettingsFile().FileName(), r + c.Program + "TOLVERN.INI");
        EXPECT_EQ(ProtocolsFolder(), r + c.Program + "Protocols/");
        EXPECT_EQ(TemplatesFolder(), r + c.Program + "Templates/");
    }
}

TEST(Folders, FixedNamesAreFoundInAnyLetterCase) {
    testsupport::TempDir root;
    std::filesystem::create_directories(root / "program" / "PROTOCOLS");
    std::filesystem::create_directories(root / "program" / "templates");
    QFile(Q(root / "program" / "Tolvern.ini")).open(QIODevice::WriteOnly);
    InitFolders(Q(root.path()));
    const QString p = Q(root / "program") + "/";
    EXPECT_EQ(SettingsFile().FileName(), p + "Tolvern.ini");
    EXPECT_EQ(ProtocolsFolder(), p + "PROTOCOLS/");
    EXPECT_EQ(TemplatesFolder(), p + "templates/");
    // Devices was not created, so its standard spelling is used; the names above take the spelling
    // found on disk.
    EXPECT_EQ(DevicesFolder(), p + "Devices/");
}

TEST(Folders, GetProgramDirLooksAgainEveryTime) {
    testsupport::TempDir root;
    InitFolders(Q(root.path()));
    EXPECT_EQ(GetProgramDir(), Q(root.path()) + "/");
    std::filesystem::create_directory(root / "Program");
    EXPECT_EQ(GetProgramDir(), Q(root / "Program") + "/");
    EXPECT_EQ(ProgramFolder(), Q(root.path()) + "/"); // resolved once
}

TEST(Folders, DataDirIsASetting) {
    testsupport::TempDir root;
    std::filesystem::create_directory(root / "Dane");
    std::filesystem::create_directory(root / "Program");
    InitFolders(Q(root.path()));
    // Without a stored DataDir the data folder found on disk is the answer; SetDataDir then
    // creates the entry that overrides it.
    EXPECT_EQ(GetDataDir(), Q(root / "Dane") + "/");
    SetDataDir("/srv/konfiguracje/");
    EXPECT_EQ(GetDataDir(), "/srv/konfiguracje/");
    QFile f(Q(root / "Program" / "TOLVERN.INI"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "[Application]\r\nDataDir=/srv/konfiguracje/\r\n");
}
