/*
 * Saves, loads, patches and searches scrambled configuration files in a temporary folder and
 * compares the exact bytes on disk. Expected files come from ScrambledFile, which scrambles a copy
 * of the lines, joins them with CR LF and encodes them as Windows-1250. Message boxes are answered
 * and recorded by ScriptedMessages, so the tests tell apart a refused file, which gives a message
 * and false, from one that cannot be opened or read, which throws.
 */
#include "foundation/ConfigFiles.h"
#include "foundation/LineScrambler.h"
#include "foundation/tvTools.h"

#include "ScriptedMessages.h"
#include "TestPaths.h"
#include "platform/Win1250.h"

#include <QFile>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

QString Q(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

// Gives an empty array when the file cannot be opened, so a missing file and an empty one look the
// same here.
QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A failed ASSERT leaves only this helper; the calling test runs on with the failure recorded.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The lines as a file of the suite holds them, scrambled with Key.
QByteArray ScrambledFile(const QStringList& lines, uint16_t key = InstallCode) {
    QStringList scrambled = lines;
    ScrambleLines(scrambled, key);
    return ToWin1250(scrambled.join("\r\n") + "\r\n");
}

// A regular file whose reading fails whoever runs the test: for root, who reads any file,
// a link to this process's memory file, which fails at offset 0.
void MakeUnreadableFile(const QString& path) {
    if (geteuid() == 0) {
        ASSERT_TRUE(QFile::link("/proc/self/mem", path));
    } else {
        WriteBytes(path, "x");
        ASSERT_TRUE(QFile::setPermissions(path, {}));
    }
}

// Tests address these lines by position: 0 is the marker line, 3 the device, 6 the CACode. The
// trailing blanks, the empty line and the Polish letters must survive saving and loading
// unchanged.
const QStringList Config = {"Application=Tolvern2009",
                            "ConfigID=+20261221231500123   ",
                            "CfgVersion=1",
                            "Device=26",
                            "",
                            QString::fromUtf8("InfoText0=Sklep Łódź"),
                            "CACode=1234"};

class ConfigFilesTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    QString file = Q(dir / "konfiguracja.cen");
};

} // namespace

TEST_F(ConfigFilesTest, SavedFileHoldsScrambledLettersAndLoadsBack) {
    QStringList list = Config;
    ASSERT_TRUE(SaveConfigFile(file, list));
    const QByteArray bytes = ReadBytes(file);
    // The 23 characters of the marker line come out as 46 letters, two for each.
    EXPECT_TRUE(bytes.startsWith("BEAHAHMGJGDGBGEHJGPGOGNDEFPGMGGHFGCHOGCDADADJD\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), Config.size());
    const QByteArray letters = QByteArray(bytes).replace("\r\n", "");
    for (const char c : letters)
        ASSERT_TRUE(c >= 'A' && c <= '_');
    EXPECT_EQ(bytes, ScrambledFile(Config));
    // the list passed in now holds the scrambled lines
    EXPECT_EQ(list.join("\r\n") + "\r\n", QString::fromLatin1(bytes));

    QStringList loaded;
    ScriptedMessages boxes;
    EXPECT_TRUE(LoadConfigFile(file, loaded));
    EXPECT_EQ(loaded, Config);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(ConfigFilesTest, SavingKeepsThePreviousVersionInTheBackup) {
    QStringList first = Config;
    ASSERT_TRUE(SaveConfigFile(file, first));
    const QByteArray firstBytes = ReadBytes(file);
    // Two rounds, so that the second has to replace an existing backup: after it the backup holds
    // Device=27 and the file Device=28.
    for (const char* device : {"Device=27", "Device=28"}) {
        const QByteArray before = ReadBytes(file);
        QStringList next = Config;
        next[3] = device;
        ASSERT_TRUE(SaveConfigFile(file, next));
        EXPECT_EQ(ReadBytes(Q(dir / "konfiguracja.bak")), before);
        EXPECT_EQ(ReadBytes(file),
                  ScrambledFile(QStringList(Config).replaceInStrings("Device=26", device)));
    }
}

TEST_F(ConfigFilesTest, BackupNames) {
    // Only the extension of the last path part is replaced: the dot in the folder "/d.x" does not
    // count, and a name without an extension gets one. A name already ending in .bak maps to
    // itself.
    const std::pair<const char*, const char*> cases[] = {
        {"/d/a.cen", "/d/a.bak"},
        {"/d/a.b.CEN", "/d/a.b.bak"},
        {"/d.x/a", "/d.x/a.bak"},
        {"/d/a.bak", "/d/a.bak"},
    };
    for (const auto& [name, backup] : cases)
        EXPECT_EQ(BackupFileName(name), backup);
}

TEST_F(ConfigFilesTest, AFileEndingInBakIsSavedWithoutDeletingIt) {
    for (const char* name : {"stara.bak", "STARA.BAK"}) {
        const QString bak = Q(dir / name);
        QStringList first = Config;
        ASSERT_TRUE(SaveConfigFile(bak, first));
        // The second save is the one that finds a file to back up. For "stara.bak" the backup name
        // is the file's own name, so clearing away an old backup would delete the file itself.
        QStringList second = Config;
        second[3] = "Device=27";
        ScriptedMessages boxes;
        ASSERT_TRUE(SaveConfigFile(bak, second));
        EXPECT_TRUE(boxes.shown.isEmpty());
        QStringList loaded;
        ASSERT_TRUE(LoadConfigFile(bak, loaded));
        EXPECT_EQ(loaded[3], "Device=27");
    }
}

TEST_F(ConfigFilesTest, WhenTheBackupCannotBeMadeTheUserDecides) {
    WriteBytes(file, "old");
    // a folder where the backup should go: it can be neither deleted nor replaced
    std::filesystem::create_directories(dir / "konfiguracja.bak" / "x");
    struct Case {
        int Answer;
        bool Saved;
    };
    // Yes comes last because it overwrites the file; the two refusals before it expect the content
    // "old" still in place. Cancel counts as No.
    for (const Case c : {Case{idNo, false}, Case{idCancel, false}, Case{idYes, true}}) {
        ScriptedMessages boxes({c.Answer});
        QStringList list = Config;
        EXPECT_EQ(SaveConfigFile(file, list), c.Saved);
        ASSERT_EQ(boxes.Texts(), QStringList({"Nie mogę utworzyć kopii dotychczasowej "
                                              "konfiguracji. Czy kontynuować zapis?"}));
        EXPECT_EQ(ReadBytes(file), c.Saved ? ScrambledFile(Config) : QByteArray("old"));
        EXPECT_EQ(list == Config, !c.Saved); // scrambled only when written
    }
}

TEST_F(ConfigFilesTest, AFileThatCannotBeWrittenRaisesTheSystemsReason) {
    QStringList list = Config;
    const QString nowhere = Q(dir / "brak" / "a.cen");
    try {
        SaveConfigFile(nowhere, list);
        FAIL() << "no error";
    } catch (const EFileStreamError& e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(nowhere)) << e.what();
        EXPECT_TRUE(QString::fromStdString(e.what()).contains("No such file")) << e.what();
    }
    EXPECT_THROW(LoadConfigLines(nowhere, list, ConfigMarker), EFileStreamError);
}

TEST_F(ConfigFilesTest, AnythingButAConfigurationFileOfTheSuiteIsRefused) {
    struct Case {
        const char* What;
        QByteArray Bytes;
        // With an empty marker another product name passes, but plain text, lines scrambled with
        // another key and an empty file are still refused.
        bool AnyMarker; // LoadConfigLines without a marker
    };
    QStringList host3 = Config;
    host3[0] = "Application=TolvernIII";
    QStringList lower = Config;
    lower[0] = "Application=tolvern2009";
    const Case cases[] = {
        {"plain text", "Application=Tolvern2009\r\nDevice=26\r\n", false},
        {"another code", ScrambledFile(Config, 0x1234), false},
        {"another product", ScrambledFile(host3), true},
        {"marker in another case", ScrambledFile(lower), true},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        WriteBytes(file, c.Bytes);
        ScriptedMessages boxes;
        QStringList list;
        EXPECT_FALSE(LoadConfigFile(file, list)) << c.What;
        EXPECT_EQ(boxes.Texts(), QStringList({"Niewłaściwy format pliku " + file})) << c.What;
        EXPECT_EQ(LoadConfigLines(file, list, QString()), c.AnyMarker) << c.What;
    }
    WriteBytes(file, ScrambledFile(host3));
    QStringList list;
    EXPECT_TRUE(LoadConfigFile(file, list, "TolvernIII"));
}

TEST_F(ConfigFilesTest, AnUnreadableFileRaises) {
    MakeUnreadableFile(file);
    QStringList list;
    EXPECT_THROW(LoadConfigFile(file, list), EFileStreamError);
}

// The 32-bit value is stored as four characters, lowest byte first: 0x36373839 gives the bytes 39
// 38 37 36, which read "9876". The name is matched without regard to letter case, so "cacode"
// replaces the CACode line; the other lines stay as they were, and the previous file goes to the
// backup.
TEST_F(ConfigFilesTest, StoreRawConfigValuePatchesOneLine) {
    QStringList list = Config;
    ASSERT_TRUE(SaveConfigFile(file, list));
    const QByteArray before = ReadBytes(file);
    // "9876" packed first character lowest
    ASSERT_TRUE(StoreRawConfigValue(file, "cacode", 0x36373839));
    QStringList loaded;
    ASSERT_TRUE(LoadConfigFile(file, loaded));
    QStringList expected = Config;
    expected[6] = "cacode=9876"; // in place, under the name as given
    EXPECT_EQ(loaded, expected);
    EXPECT_EQ(ReadBytes(Q(dir / "konfiguracja.bak")), before);

    // a missing name is appended, raw bytes as they are
    ASSERT_TRUE(StoreRawConfigValue(file, "Code2", 0x00FF4100));
    ASSERT_TRUE(LoadConfigFile(file, loaded));
    // 0x00FF4100 becomes 00 41 FF 00; the explicit length 4 is needed because a C string would end
    // at the first zero byte.
    EXPECT_EQ(loaded.last(), "Code2=" + FromWin1250(QByteArray("\x00\x41\xFF\x00", 4)));
}

TEST_F(ConfigFilesTest, StoreRawConfigValueLeavesAForeignFileAlone) {
    // Plain text does not load as a configuration, so the call must stop before it writes the file
    // or makes a backup.
    WriteBytes(file, "[Application]\r\n");
    ScriptedMessages boxes;
    EXPECT_FALSE(StoreRawConfigValue(file, "CACode", 0x31323334));
    EXPECT_EQ(boxes.Texts(), QStringList({"Niewłaściwy format pliku " + file}));
    EXPECT_EQ(ReadBytes(file), "[Application]\r\n");
    EXPECT_FALSE(QFile::exists(Q(dir / "konfiguracja.bak")));
}

class FindConfigTest : public ::testing::Test {
protected:
    // With device code 26 only plus.cen and minus.Cen can be found. Each other readable file fails
    // for a single reason: old.CEN its CfgVersion, other.cen its device, bad.cen a device that is
    // no number, hidden.cen its folder starting with a dot, plus.txt its extension and host3.cen
    // its marker. A second difference in one of them would hide whether its rule still works.
    void SetUp() override {
        SetProgramDeviceCode(26);
        Put("a/old.CEN", {"CfgVersion=2", "Device=26", "ConfigID=+2026"});
        Put("a/b/plus.cen", {"CfgVersion=1", "Device=26", "ConfigID=+20261221"});
        Put("minus.Cen", {"CfgVersion=1", "Device=26", "ConfigID=-20261222"});
        Put("other.cen", {"CfgVersion=1", "Device=27", "ConfigID=Abc"});
        Put("bad.cen", {"CfgVersion=1", "Device=x26", "ConfigID=Abc"});
        Put(".ukryty/hidden.cen", {"CfgVersion=1", "Device=26", "ConfigID=Abc"});
        Put("plus.txt", {"CfgVersion=1", "Device=26", "ConfigID=Abc"});
        Put("host3.cen", {"CfgVersion=1", "Device=26", "ConfigID=Abc"}, "TolvernIII");
        for (const char* name : {"n1.cen", "a/n2.cen", "a/b/n3.cen"})
            MakeUnreadableFile(Q(dir / name));
    }
    void Put(const std::string& name, QStringList lines, const QString& marker = ConfigMarker) {
        std::filesystem::create_directories((dir / name).parent_path());
        lines.prepend("Application=" + marker);
        WriteBytes(Q(dir / name), ScrambledFile(lines));
    }
    QString Find(const QString& prefix) {
        // The start value "unset" shows whether a failed search really clears its output: the
        // check below ties a false result to an empty name.
        QString found = "unset";
        const bool result = FindConfigByID(Q(dir.path()), prefix, found);
        EXPECT_EQ(result, !found.isEmpty());
        return found;
    }
    testsupport::TempDir dir;
};

TEST_F(FindConfigTest, FindsTheDevicesFileByPrefix) {
    const QString root = Q(dir.path()) + "/";
    EXPECT_EQ(Find("+2026"), root + "a/b/plus.cen");
    EXPECT_EQ(Find("-"), root + "minus.Cen");
    const QString any = Find("");
    // An empty prefix matches both files of device 26, and the test does not rely on which one the
    // search meets first.
    EXPECT_TRUE(any == root + "a/b/plus.cen" || any == root + "minus.Cen") << any.toStdString();
    // case counts, the whole prefix must match, other devices and versions never match
    for (const char* none : {"abc", "Abc", "+20261221X", "+2027"})
        EXPECT_EQ(Find(none), "") << none;
    SetProgramDeviceCode(27);
    EXPECT_EQ(Find("A"), root + "other.cen");
    QString found;
    EXPECT_TRUE(FindConfigByID(root, "A", found)); // a trailing "/" is taken off
    EXPECT_EQ(found, root + "other.cen");
}

TEST_F(FindConfigTest, UnreadableFilesArePassedOver) {
    // no match: every file is visited, the unreadable ones included
    EXPECT_EQ(Find("nothing"), "");
    // With minus.Cen gone, no readable file has an ID starting with "-" until late.cen is added;
    // that one is found although the unreadable files are still there.
    QFile::remove(Q(dir / "minus.Cen"));
    EXPECT_EQ(Find("-"), "");
    Put("z/late.cen", {"CfgVersion=1", "Device=26", "ConfigID=-late"});
    EXPECT_EQ(Find("-"), Q(dir / "z" / "late.cen"));
}
