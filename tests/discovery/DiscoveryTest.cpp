// Discovery and binding over small test libraries copied into a temporary protocols folder.
#include "foundation/Folders.h"
#include "foundation/ProtIface45.h"
#include "foundation/ProtIface5.h"
#include "foundation/ProtTools.h"

#include "ScriptedMessages.h"
#include "TestPaths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// ProtLibraries is global, so the fixture empties it before and after each test; otherwise entries
// of one test would show up in the next. The folder and the message recorder are members and
// therefore new for each test.
class Discovery : public ::testing::Test {
protected:
    void SetUp() override { ProtLibraries.clear(); }
    void TearDown() override { ProtLibraries.clear(); }

    // Copies test library `lib` into the folder as `file`.
    void Put(const std::string& lib, const std::string& file) {
        // copy_file throws when the target exists, so a test can use each file name only once.
        fs::copy_file(fs::path(TESTLIB_DIR) / ("TestLib" + lib + ".so"), dir / file);
    }
    QString Folder() const { return QString::fromStdString(dir.path().string()); }
    QString Path(const std::string& file) const {
        return QString::fromStdString((dir / file).string());
    }

    // The names of ProtLibraries, in list order.
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& e : ProtLibraries)
            names.push_back(e.FileName.toStdString());
        return names;
    }

    // True when a file of the folder is mapped into this process.
    bool AnyMapped() const {
        // Linux lists the mapped files of the process here. Searching for the temporary folder's
        // path ignores libraries loaded from elsewhere, so the answer concerns only the copies
        // made by Put.
        std::ifstream maps("/proc/self/maps");
        std::string line;
        while (std::getline(maps, line))
            if (line.find(dir.path().string()) != std::string::npos) return true;
        return false;
    }

    testsupport::TempDir dir;
    ScriptedMessages messages;
};

TEST_F(Discovery, ScanKeepsMaskAndVersionSortsByPriorityAndUnloadsAll) {
    Put("A", "A.so");
    Put("B", "B.SO"); // the suffix matches without regard to case
    Put("C", "C.so"); // interface 3, id in the mask
    std::ofstream(dir / "D.so") << "not a library";
    Put("E", "E.so"); // id outside the mask
    Put("A", ".hidden.so");
    Put("A", "A.so.txt");
    // Opening a FIFO for reading blocks until a writer appears, so a scan that tried to open P.so
    // would hang here instead of failing.
    ASSERT_EQ(mkfifo((dir / "P.so").c_str(), 0600), 0); // never opened
    fs::create_directory(dir / "Q.so");

    // Mask 0xE0 covers the ids 0x20 (A) and 0x40 (B). C is dropped for its interface version
    // although its id fits, and E for its id. B.SO has priority 10 and A.so 6, so the higher
    // number comes first, against the file-name order.
    EXPECT_TRUE(ScanProtLibrariesIn(Folder(), 0xE0, 5));
    EXPECT_EQ(Names(), (std::vector<std::string>{"B.SO", "A.so"}));
    EXPECT_EQ(ProtLibraries[0].Info.ProtocolId, 0x40);
    EXPECT_EQ(ProtLibraries[0].Version, 5u);
    EXPECT_EQ(GetShortString(ProtLibraries[1].Info.Name), "A");
    EXPECT_EQ(IndexOfProtLibrary(0x20), 1);
    EXPECT_EQ(IndexOfProtLibrary(0x04), -1);
    // The text file, the FIFO and the folder named like libraries are passed over silently.
    EXPECT_TRUE(messages.Texts().isEmpty());
    // The scan has to load a library to read its record, and must release it again whether or not
    // it is kept.
    EXPECT_FALSE(AnyMapped());
}

TEST_F(Discovery, EqualPrioritiesKeepFileNameOrder) {
    struct Case {
        const char* lib1;
        const char* file1;
        const char* lib2;
        const char* file2;
        std::vector<std::string> expected;
    };
    // Each case fails under a simpler ordering. In the first the files are created in the reverse
    // of the expected order; in the second plain name order would put a.so first.
    const Case cases[] = {
        {"G", "b.so", "A", "A.so", {"A.so", "b.so"}}, // both priority 6
        {"B", "b.so", "A", "a.so", {"b.so", "a.so"}}, // 10 before 6
    };
    for (const Case& c : cases) {
        ProtLibraries.clear();
        // Both cases use the name b.so, so each needs its own folder; the fixture's folder stays
        // empty in this test.
        testsupport::TempDir other;
        fs::copy_file(fs::path(TESTLIB_DIR) / (std::string("TestLib") + c.lib1 + ".so"),
                      other / c.file1);
        fs::copy_file(fs::path(TESTLIB_DIR) / (std::string("TestLib") + c.lib2 + ".so"),
                      other / c.file2);
        EXPECT_TRUE(ScanProtLibrariesIn(QString::fromStdString(other.path().string()), 0xFF, 5));
        EXPECT_EQ(Names(), c.expected) << c.file1;
    }
}

TEST_F(Discovery, MaskZeroKeepsNothingAndVersionZeroTakesAny) {
    Put("A", "A.so");
    Put("C", "C.so");
    Put("H", "H.so");
    // No id shares a bit with mask 0, so the list stays empty, yet the scan still reports success.
    EXPECT_TRUE(ScanProtLibrariesIn(Folder(), 0, 5));
    EXPECT_TRUE(ProtLibraries.empty());

    // A's id 0x20 fits mask 0xA0, but A speaks interface 5 and C interface 3, which leaves H alone
    // for version 4.
    EXPECT_TRUE(ScanProtLibrariesIn(Folder(), 0xA0, 4));
    EXPECT_EQ(Names(), (std::vector<std::string>{"H.so"}));

    RProtLibraryInfo info;
    // The dirty fill gives the Flags check its worth: bytes the reader failed to clear would show
    // up as a nonzero value.
    std::memset(&info, 0xAB, sizeof info);
    // The version goes both ways: 0 on entry accepts whichever interface the library has, and on
    // return it holds the one found, here 3.
    uint32_t version = 0;
    ASSERT_TRUE(ReadProtLibraryInfo(Path("C.so"), info, version));
    EXPECT_EQ(version, 3u);
    EXPECT_EQ(info.Priority, 8);
    EXPECT_EQ(info.Flags, 0u); // the interface-3 record is shorter; the rest is zero
}

TEST_F(Discovery, DuplicateProtocolStopsTheScanUnsorted) {
    Put("A", "A.so");
    Put("B", "B.so");
    Put("C", "C.so");
    Put("F", "F.so");
    Put("G", "G.so"); // after F: never reached

    // Files are taken in name order and F.so carries the same id as A.so. The scan stops there,
    // returns false and shows one message naming both files. F.so is not added, and the entries
    // gathered so far stay in the list: with sorting, B.so (priority 10) would stand before A.so.
    EXPECT_FALSE(ScanProtLibrariesIn(Folder(), 0xE0, 5));
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_EQ(messages.Texts()[0],
              QString::fromUtf8("Protokół został zdefiniowany w więcej niż jednej bibliotece.\r"
                                "Biblioteka \"A.so\" oraz biblioteka \"F.so\" opisują ten sam "
                                "protokół."));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A.so", "B.so"})); // not sorted by priority
    // The early exit must unload as thoroughly as a full scan does.
    EXPECT_FALSE(AnyMapped());
}

TEST_F(Discovery, BindingEveryExportAndUnbindingClosesFirst) {
    Put("A", "A.so");
    const std::string log = (dir / "calls.log").string();
    // The library reads this variable at every close, so it has to be set before the first close
    // and stay set until the final unbind.
    setenv("TOLVERN_TESTLIB_LOG", log.c_str(), 1);

    TProtocolLibRecord45 rec{};
    ASSERT_TRUE(RebindProtLibrary(Path("A.so"), rec));
    EXPECT_FALSE(ProtLibBusy);
    EXPECT_NE(rec.Handle, nullptr);
    EXPECT_EQ(rec.Info.ProtocolId, 0x20);
    std::string answer;
    // The answer is the library's own name, which shows that the bound pointer leads into A and
    // not just that it is set.
    EXPECT_EQ(rec.PL_DoCommSession("", "", "", 0, 0, "", &answer, 0), 0);
    EXPECT_EQ(answer, "A");
    EXPECT_TRUE(AnyMapped());

    // A second bind releases the first library (closing it) before loading again.
    ASSERT_TRUE(RebindProtLibrary(Path("A.so"), rec));
    UnbindProtLibrary(rec);
    // Cleared only after the last close, so that libraries closed in later tests do not write to
    // this log.
    unsetenv("TOLVERN_TESTLIB_LOG");

    std::ifstream in(log);
    std::stringstream calls;
    calls << in.rdbuf();
    // Two loads give two closes: the first comes from the second bind, the other from the unbind.
    // A missing line would mean a library was dropped without being closed, an extra one a double
    // close.
    EXPECT_EQ(calls.str(), "close A\nclose A\n");
    EXPECT_FALSE(AnyMapped());
    const TProtocolLibRecord45 zero{};
    // The comparison covers the raw bytes of the whole record, so a stale handle, function pointer
    // or info field would be noticed.
    EXPECT_EQ(std::memcmp(&rec, &zero, sizeof rec), 0);
}

TEST_F(Discovery, IncompleteOrMissingLibraryLeavesAZeroRecord) {
    Put("E", "E.so"); // lacks PL_GetResultDesc
    std::ofstream(dir / "D.so") << "not a library";
    const TProtocolLibRecord45 zero{};
    // The three files fail at different stages: E.so loads but lacks an export, D.so cannot be
    // loaded, and missing.so does not exist. The outcome for the caller is the same.
    for (const char* file : {"E.so", "D.so", "missing.so"}) {
        TProtocolLibRecord45 rec;
        std::memset(&rec, 0x5A, sizeof rec);
        // Binding first releases the library the record holds, so a garbage handle would be taken
        // for a loaded one.
        rec.Handle = nullptr; // nothing bound, but every other byte dirty
        EXPECT_FALSE(RebindProtLibrary(Path(file), rec)) << file;
        EXPECT_EQ(std::memcmp(&rec, &zero, sizeof rec), 0) << file;
        // The busy flag has to drop on the failure path too.
        EXPECT_FALSE(ProtLibBusy);
    }
    // E.so gets as far as being loaded before the missing export is noticed, so it must be
    // unloaded again.
    EXPECT_FALSE(AnyMapped());

    TProtocolLibRecord45 rec{};
    UnbindProtLibrary(rec); // a zero record stays zero
    EXPECT_EQ(std::memcmp(&rec, &zero, sizeof rec), 0);
}

TEST(ProgramFolders, ScanReadsTheProtocolsFolderOfTheProgram) {
    testsupport::TempDir root;
    fs::create_directories(root / "Program" / "Protocols");
    fs::copy_file(fs::path(TESTLIB_DIR) / "TestLibA.so", root / "Program" / "Protocols" / "A.so");
    // ScanProtLibraries takes no folder argument. It relies on this call, which gets the root with
    // a closing slash and from which Program/Protocols is derived.
    InitFolders(QString::fromStdString(root.path().string()) + "/");
    // This test does not use the fixture, so it clears the global list itself at both ends.
    ProtLibraries.clear();
    EXPECT_TRUE(ScanProtLibraries(0xE0, 5));
    ASSERT_EQ(ProtLibraries.size(), 1u);
    EXPECT_EQ(ProtLibraryPath(ProtLibraries[0]),
              QString::fromStdString((root / "Program" / "Protocols" / "A.so").string()));
    ProtLibraries.clear();
}

TEST(SuiteLibraries, EachInterfaceFindsItsCableLibraryAndBindsIt) {
    const QString folder =
        QString::fromStdString((testsupport::DistDir() / "Program" / "Protocols").string());
    const std::string mapsNeedle = (testsupport::DistDir() / "Program" / "Protocols").string();
    auto mapped = [&] {
        std::ifstream maps("/proc/self/maps");
        std::string line;
        while (std::getline(maps, line))
            if (line.find(mapsNeedle) != std::string::npos) return true;
        return false;
    };
    // The folder and mask stay the same, so the version alone decides whether Memwire5.so or
    // Memwire4.so is found.
    for (uint32_t version : {5u, 4u}) {
        ProtLibraries.clear();
        EXPECT_TRUE(ScanProtLibrariesIn(folder, 0xE0, version));
        ASSERT_EQ(ProtLibraries.size(), 1u) << version;
        // A reference into the global list, valid only until the clear that starts the next round;
        // the path must be taken from it before then.
        const RProtLibraryInfoEx& cable = ProtLibraries[0];
        EXPECT_EQ(cable.FileName, QString("Memwire%1.so").arg(version));
        EXPECT_EQ(cable.Version, version);
        EXPECT_EQ(cable.Info.ProtocolId, PROT_MEMCABLE);
        EXPECT_EQ(GetShortString(cable.Info.Name), "MemoryAccess over Cable");
        EXPECT_FALSE(mapped());

        TProtocolLibRecord45 rec{};
        ASSERT_TRUE(RebindProtLibrary(ProtLibraryPath(cable), rec));
        std::string desc;
        rec.PL_GetResultDesc(&desc, 0);
        EXPECT_EQ(desc, "OK");
        EXPECT_TRUE(mapped());
        UnbindProtLibrary(rec);
        // Each round has to end with nothing mapped, or the check after the next scan would fail
        // because of this library.
        EXPECT_FALSE(mapped());
    }
    ProtLibraries.clear();
}

} // namespace
