/*
 * Tests TIniFile against exact file bytes: tolerant reading of files that other tools wrote, and
 * writing that changes one entry and leaves the other lines alone. Section and key names match in
 * any letter case, and the first match counts. A TIniFile is expected to keep no copy of the
 * content between calls, so the tests write the file behind its back and the next call has to see
 * it.
 */
#include "foundation/IniFile.h"

#include "TestPaths.h"
#include "platform/Win1250.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray ReadBytes(const std::filesystem::path& path) {
    QFile f(QString::fromStdString(path.string()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const std::filesystem::path& path, const QByteArray& bytes) {
    QFile f(QString::fromStdString(path.string()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class IniFileTest : public ::testing::Test {
protected:
    // Members are built in this order, each from the one before; ini is bound to a path where no
    // file exists yet.
    testsupport::TempDir dir;
    std::filesystem::path path = dir / "TOLVERN.INI";
    TIniFile ini{QString::fromStdString(path.string())};
};

// A file as another tool leaves it: CR LF and a stray LF, mixed-case names, blanks around
// "=", a comment, Windows-1250 text, no line break at the end.
const QByteArray ForeignFile = "; ustawienia\r\n"
                               "[application]\r\n"
                               "dataDIR = /home/serwis/Dane\r\n"
                               "Opis=" +
                               ToWin1250(QString::fromUtf8("Zażółć gęślą jaźń")) +
                               "\r\n"
                               "\r\n"
                               "[USERS]\r\n"
                               "Signature=21457\n"
                               "[Port]\r\n"
                               "port=3";

} // namespace

// Lookups ignore letter case, but ReadSections and ReadSection return names as the file spells
// them. The last entry, port=3, has to be read although no line break ends it.
TEST_F(IniFileTest, ReadsAFileOfAnotherTool) {
    WriteBytes(path, ForeignFile);
    EXPECT_EQ(ini.ReadString("Application", "DataDir", "x"), "/home/serwis/Dane");
    EXPECT_EQ(ini.ReadString("APPLICATION", "opis", ""), QString::fromUtf8("Zażółć gęślą jaźń"));
    EXPECT_EQ(ini.ReadInteger("Users", "SIGNATURE", 0), 21457);
    EXPECT_EQ(ini.ReadInteger("port", "Port", 1), 3);
    EXPECT_EQ(ini.ReadString("Users", "Missing", "def"), "def");
    EXPECT_EQ(ini.ReadString("Missing", "Port", "def"), "def");
    EXPECT_EQ(ini.ReadSections(), QStringList({"application", "USERS", "Port"}));
    EXPECT_EQ(ini.ReadSection("Application"), QStringList({"dataDIR", "Opis"}));
}

TEST_F(IniFileTest, WritingOneKeyKeepsEveryOtherLine) {
    struct Case {
        const char* Section;
        const char* Ident;
        QString Value;
        QByteArray Expected;
    };
    const QByteArray polish = ToWin1250(QString::fromUtf8("Zażółć gęślą jaźń"));
    const Case cases[] = {
        // an existing key keeps its spelling and place
        {"Users", "SIGNATURE", "0",
         QByteArray(ForeignFile).replace("Signature=21457\n", "Signature=0\n")},
        // a new key goes after the section's last entry, before its blank line
        {"Application", "Accept", "1",
         QByteArray(ForeignFile).replace("\r\n\r\n[USERS]", "\r\nAccept=1\r\n\r\n[USERS]")},
        // a new key in the last section ends the unterminated last line first
        {"PORT", "Timeout", "5", ForeignFile + "\r\nTimeout=5\r\n"},
        // a new section goes to the end; Windows-1250 values are written as such
        {"Dev", "Name", QString::fromUtf8("Zażółć gęślą jaźń"),
         ForeignFile + "\r\n[Dev]\r\nName=" + polish + "\r\n"},
    };
    for (const Case& c : cases) {
        // Starts again from the same bytes, so no case sees the edit of another.
        WriteBytes(path, ForeignFile);
        ini.WriteString(c.Section, c.Ident, c.Value);
        EXPECT_EQ(ReadBytes(path), c.Expected) << c.Section << " " << c.Ident;
        EXPECT_EQ(ini.ReadString(c.Section, c.Ident, "?"), c.Value);
    }
}

TEST_F(IniFileTest, FirstMatchWins) {
    WriteBytes(path, "[A]\r\nKey=first\r\nkey=second\r\n[a]\r\nOther=1\r\n");
    EXPECT_EQ(ini.ReadString("a", "KEY", ""), "first");
    // only the first section of a name counts
    EXPECT_EQ(ini.ReadString("A", "Other", "none"), "none");
    // The first Key line gets the new value and keeps its spelling; the duplicate stays as it is.
    ini.WriteString("A", "key", "new");
    EXPECT_EQ(ReadBytes(path), "[A]\r\nKey=new\r\nkey=second\r\n[a]\r\nOther=1\r\n");
}

TEST_F(IniFileTest, ValuesAndNumbers) {
    WriteBytes(path, "[S]\r\nQuoted=\" a b \"\r\nSingle='x'\r\nHalf=\"x\r\nHex=$1F\r\n"
                     "CHex=0x10\r\nBad=12a\r\nNeg=-7\r\nBig=4294967296\r\nEmpty=\r\n");
    // A matching pair of quotes is taken off and the blanks inside survive; a lone quote stays
    // part of the value. Empty= is a present key, so it gives an empty string and not the default.
    EXPECT_EQ(ini.ReadString("S", "Quoted", ""), " a b ");
    EXPECT_EQ(ini.ReadString("S", "Single", ""), "x");
    EXPECT_EQ(ini.ReadString("S", "Half", ""), "\"x");
    EXPECT_EQ(ini.ReadString("S", "Empty", "def"), "");
    // $1F is 16 + 15 = 31, and 0x10 is 16. The default 99 stands in for 12a, for an empty value
    // and for 4294967296, which is 2^32 and does not fit a 32-bit int.
    const std::pair<const char*, int> ints[] = {{"Hex", 31}, {"CHex", 16}, {"Bad", 99},
                                                {"Neg", -7}, {"Big", 99},  {"Empty", 99}};
    for (const auto& [key, value] : ints)
        EXPECT_EQ(ini.ReadInteger("S", key, 99), value) << key;
    // Booleans are read as numbers: -7 is not zero, so true; 12a is no number, so the default
    // false applies.
    EXPECT_TRUE(ini.ReadBool("S", "Neg", false));
    EXPECT_FALSE(ini.ReadBool("S", "Bad", false));
    EXPECT_TRUE(ini.ReadBool("S", "Missing", true));
    ini.WriteBool("S", "Flag", true);
    ini.WriteInteger("S", "Num", -12);
    EXPECT_EQ(ini.ReadString("S", "Flag", ""), "1");
    EXPECT_EQ(ini.ReadInteger("S", "Num", 0), -12);
}

TEST_F(IniFileTest, EveryReadAndWriteGoesToTheFile) {
    // Two objects share one path, and what one writes must show up in the other's next read. The
    // first read finds no file and gives the default; the write then creates it.
    TIniFile other(QString::fromStdString(path.string()));
    EXPECT_EQ(ini.ReadString("Port", "Delay", "none"), "none");
    other.WriteString("Port", "Delay", "20");
    EXPECT_EQ(ini.ReadString("Port", "Delay", "none"), "20");
    EXPECT_EQ(ReadBytes(path), "[Port]\r\nDelay=20\r\n");
    WriteBytes(path, "[Port]\r\nDelay=30\r\n");
    EXPECT_EQ(other.ReadInteger("Port", "Delay", 0), 30);
}

TEST_F(IniFileTest, DeletesKeysAndSections) {
    // Erasing B takes its header and its entry z=3. Deleting a missing key changes nothing and
    // raises nothing. C has a header and no entries, yet it still exists.
    WriteBytes(path, "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n[C]\r\n");
    ini.DeleteKey("a", "X");
    ini.EraseSection("b");
    ini.DeleteKey("A", "missing");
    EXPECT_EQ(ReadBytes(path), "[A]\r\ny=2\r\n[C]\r\n");
    EXPECT_TRUE(ini.SectionExists("c"));
    EXPECT_FALSE(ini.SectionExists("B"));
    EXPECT_TRUE(ini.ValueExists("A", "Y"));
    EXPECT_EQ(ini.ReadSectionValues("A"), QStringList({"y=2"}));
}

TEST_F(IniFileTest, AFailedWriteRaises) {
    // The folder "missing" is never created: reading treats this as an absent file and gives the
    // default, while the write cannot succeed and must throw.
    TIniFile nowhere(QString::fromStdString((dir / "missing" / "TOLVERN.INI").string()));
    EXPECT_EQ(nowhere.ReadString("A", "B", "def"), "def");
    EXPECT_THROW(nowhere.WriteString("A", "B", "1"), EIniFileException);
}
