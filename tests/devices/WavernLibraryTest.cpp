// The Wavern library end to end: the built module in DevLibHost, the AT protocol library of the
// run tree with the simulated transmitter as COM1, and a network library recording the
// connection records it is opened with.
#include "GsmHostFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using testsupport::PacketList;
using testsupport::TDevLibHost;

// The simulated transmitter reports device id 0x16, which is the 22 in the library's own
// description and in the saved Device line. A case that needs another device changes the version
// after the start.
class WavernLibraryTest : public TGsmHostFixture {
protected:
    WavernLibraryTest() : TGsmHostFixture(0x16, "010203") {}

    // Protocols: the folder the host binds protocol libraries from (empty: the run tree's).
    TDevLibHost& Start(const std::filesystem::path& Protocols = {}) {
        return StartLibrary("Wavern", true, Protocols);
    }
};

TEST_F(WavernLibraryTest, TheLibraryDescribesTheDeviceAndOffersItsSets) {
    TDevLibHost& host = Start();
    EXPECT_EQ(host.Value("GetTolvLibraryInfo"), "1 4");
    EXPECT_EQ(host.Value("GetDevLibraryInfo"), "22 0x36 0x0C Wavern");
    // A Modal script is handed over before the command that opens the window: it waits for the
    // next modal window, here the set chooser that GetAll brings up.
    host.Ok("Modal Read liZestawy;Click bbCancel");
    // Requests takes what the transmitter has received so far, so a call whose result is dropped
    // clears the list for the checks that follow.
    Requests();
    const testsupport::TDevLibReply read = host.Run("GetAll");
    EXPECT_EQ(read.Result, "ok 0");
    // The event is two words and then the items joined by bars. section drops the two words, and
    // mid(4) cuts the four characters in front of each name.
    const QString sets = Matching(read.Events, "read liZestawy ").value(0);
    QStringList names;
    for (const QString& item : sets.section(u' ', 2).split(u'|'))
        names << item.mid(4);
    EXPECT_EQ(names, QStringList({QString::fromUtf8("Wejścia"), QString::fromUtf8("Wyjścia"),
                                  "Stacje bazowe - konfiguracja", "Stacje bazowe - zdarzenia",
                                  "Szyfrowanie i downloading", "Inne"}))
        << sets.toStdString();
    EXPECT_TRUE(Requests().empty());
}

TEST_F(WavernLibraryTest, TheDefaultsSaveTheAddressesAsNumbers) {
    TDevLibHost& host = Start();
    EXPECT_EQ(host.Value("SaveConfig " + File("saved.txt")), "1");
    const QStringList saved = Lines("saved.txt");
    for (const char* line :
         {"edLocalIP=167772360", "edNetMask=-256", "edGateway=167772161", "edHBInterval=00:00:10",
          "edMAC=000000000000", "Device=22", "edCipherKey=9F3B6D1E8A4C7F25B0E9D3A61C8F4B72"})
        EXPECT_TRUE(saved.contains(QString::fromLatin1(line))) << line;
    // The interval's choice is not saved, because a load works it out from the text of
    // edHBInterval.
    for (const QString& line : saved)
        EXPECT_FALSE(line.startsWith("rgHBInterval")) << line.toStdString();
    EXPECT_EQ(host.Value("GetDataChanged"), "0");
}

TEST_F(WavernLibraryTest, AWholeSendWritesTheGroupsButNotTheMacAndReadsBack) {
    TDevLibHost& host = Start();
    // The settings are saved before the send, to be compared with what a full read brings back at
    // the end.
    EXPECT_EQ(host.Value("SaveConfig " + File("sent.txt")), "1");
    Requests();
    host.Ok("Modal Click OK");
    EXPECT_EQ(host.Value("SendAll"), "1");
    const std::vector<std::string> sent = Requests();
    ASSERT_GT(sent.size(), 20u);
    EXPECT_EQ(sent[0], "AT+POVER");
    EXPECT_EQ(sent[1].substr(0, 13), "AT+PZTIMED4B8");
    EXPECT_EQ(sent[2].substr(0, 11), "AT+PZWED4B8");
    EXPECT_EQ(sent[2].size(), 11u + 108u);
    auto has = [&](const std::string& Line) {
        return std::find(sent.begin(), sent.end(), Line) != sent.end();
    };
    EXPECT_TRUE(has("AT+PZSBD4B80A00100010.000.000.20008082000.000.000.00000000000.000.000."
                    "00000000255.255.255.000010.000.000.0011010000"));
    EXPECT_TRUE(has("AT+PZ_IND4B80000010A"));
    EXPECT_TRUE(has("AT+PZMESD4B80011"));
    EXPECT_TRUE(has("AT+PZMESD4B819C1"));
    // The two lines above name only two of these requests; the count makes sure that all sixteen
    // go out.
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                            [](const std::string& r) { return r.rfind("AT+PZMES", 0) == 0; }),
              16);
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const std::string& r) {
        return r.rfind("AT+PZSZYFRD4B801", 0) == 0;
    }));
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(),
                            [](const std::string& r) { return r.rfind("AT+PZWYD4B8", 0) == 0; }));
    for (const std::string& r : sent)
        EXPECT_NE(r.rfind("AT+PZMAC", 0), 0u) << r;

    // The whole read also asks for the MAC, which the send left out. The two files can still
    // agree, because the transmitter's MAC equals the one the editor started with.
    host.Ok("Modal Click rbAll;Click OK");
    EXPECT_EQ(host.Value("GetAll"), "1");
    const std::vector<std::string> read = Requests();
    EXPECT_TRUE(std::any_of(read.begin(), read.end(),
                            [](const std::string& r) { return r.rfind("AT+POMAC", 0) == 0; }));
    EXPECT_EQ(host.Value("SaveConfig " + File("read.txt")), "1");
    EXPECT_EQ(Lines("read.txt"), Lines("sent.txt"));
}

TEST_F(WavernLibraryTest, TheMacChangesOnlyByItsOwnCommand) {
    TDevLibHost& host = Start();
    Requests();
    host.Ok("Modal Type edKod 001122AABBCC;Click OK");
    host.Ok("Click bbChangeMAC");
    const std::vector<std::string> r = Requests();
    EXPECT_NE(std::find(r.begin(), r.end(), "AT+PZMACD4B8001122AABBCC"), r.end());
    EXPECT_EQ(host.Text("edMAC"), "001122AABBCC");
    // The new MAC makes the settings differ from the saved ones, yet no packet is marked, since
    // the transmitter already has it.
    EXPECT_EQ(host.Value("GetDataChanged"), "1");
    EXPECT_EQ(PacketList(host), "");

    Sim.InjectFault(sim::TAtFault::Error, -1);
    // Two windows will open in turn, the entry dialog and then the error box, so two scripts are
    // queued in that order. The edit must keep the address of the last change that succeeded.
    host.Ok("Modal Type edKod 00AABBCCDDEE;Click OK");
    host.Ok("Modal Click OK");
    const QStringList failed = host.Ok("Click bbChangeMAC");
    Sim.ClearFaults();
    EXPECT_TRUE(failed.contains(QString::fromUtf8(
        "box Błąd: Nie wszystkie dane zostały poprawnie przesłane do centralki.")))
        << failed.join('\n').toStdString();
    EXPECT_EQ(host.Text("edMAC"), "001122AABBCC");
}

TEST_F(WavernLibraryTest, AnotherDeviceIsRefusedBeforeAnythingIsSent) {
    TDevLibHost& host = Start();
    // 0x12 is the 18 in the expected status. The list is cleared afterwards, so only this send's
    // requests are judged.
    Sim.SetVersion(0x12, "010203");
    Requests();
    host.Ok("Modal Click OK");
    host.Ok("Modal Click No");
    const testsupport::TDevLibReply send = host.Run("SendAll");
    EXPECT_EQ(send.Result, "ok 0");
    EXPECT_TRUE(send.Events.contains("status <-- Niewłaściwe urządzenie (ID:18)-->"))
        << send.Events.join('\n').toStdString();
    const std::vector<std::string> r = Requests();
    // The version query may be repeated, so the check is on the kind of request and not on the
    // number.
    EXPECT_TRUE(
        std::all_of(r.begin(), r.end(), [](const std::string& l) { return l == "AT+POVER"; }));
}

TEST_F(WavernLibraryTest, ABadAddressIsRefused) {
    TDevLibHost& host = Start();
    // Addresses are loaded as whole numbers, so text that is no number ends in a message box,
    // which the queued OK closes.
    Write("bad.txt", {"edLocalIP=x1"});
    host.Ok("Modal Click OK");
    const testsupport::TDevLibReply load = host.Run("LoadConfig " + File("bad.txt"));
    EXPECT_TRUE(load.Events.contains("box Błąd: 'x1' is not a valid integer value"))
        << load.Events.join('\n').toStdString();
}

// The record every window of the editor opens a network library with.
class WavernNetworkTest : public WavernLibraryTest {
protected:
    // The variable is set in the constructor, before a test can start the host, so it is there
    // when the network library handles its first open.
    WavernNetworkTest() {
        qputenv("TOLVERN_NETLIB_RECORD", QByteArray::fromStdString((App / "record.txt").string()));
    }
    // The file is removed after reading, so each call returns only the records written since the
    // one before.
    QStringList Records() {
        QStringList r = Lines("record.txt");
        std::filesystem::remove(App / "record.txt");
        return r;
    }
    static QByteArray Bytes(const QString& Hex) { return QByteArray::fromHex(Hex.toLatin1()); }
};

TEST_F(WavernNetworkTest, EveryWindowGetsTheEditorsConnectionRecord) {
    TDevLibHost& host = Start(NETLIB_DIR);
    host.Ok("Modal Click OK");
    // The recording library refuses each connection, so the send must fail; No declines the repeat
    // offered after that.
    host.Ok("Modal Click No");
    const testsupport::TDevLibReply send = host.Run("SendAll");
    EXPECT_EQ(send.Result, "ok 0") << send.Events.join('\n').toStdString();
    QStringList records = Records();
    ASSERT_FALSE(records.isEmpty());
    const QByteArray r = Bytes(records.value(0));
    // The size is 256 bytes of host, a length byte and its text, then three groups of 4 bytes and
    // the 16-byte key. Numbers have their low byte first: 8082 is 0x1F92 and is stored as 92 1F 00
    // 00.
    ASSERT_EQ(r.size(), 284);
    EXPECT_EQ(r[0], 10);
    EXPECT_EQ(r.mid(1, 10), QByteArray("10.0.0.200"));
    EXPECT_EQ(r.mid(256, 4), QByteArray::fromHex("921F0000")); // 8082
    EXPECT_EQ(r.mid(260, 4), QByteArray::fromHex("931F0000")); // 8083
    EXPECT_EQ(r.mid(264, 4), QByteArray(4, 0));
    EXPECT_EQ(r.mid(268, 16), QByteArray::fromHex("9F3B6D1E8A4C7F25B0E9D3A61C8F4B72"));

    // The access-code change and the MAC change open with the same record.
    host.Ok("Modal Type edKod 1234;Click OK");
    // The code change needs three scripts, for the entry, a question and the failure box; the MAC
    // change needs two, as it asks no question.
    host.Ok("Modal Click Yes");
    host.Ok("Modal Click OK");
    const testsupport::TDevLibReply code = host.Run("Click bbChangeKodDostepu");
    host.Ok("Modal Type edKod 001122AABBCC;Click OK");
    host.Ok("Modal Click OK");
    const testsupport::TDevLibReply mac = host.Run("Click bbChangeMAC");
    EXPECT_EQ(code.Result, "ok") << code.Events.join('\n').toStdString();
    EXPECT_EQ(mac.Result, "ok") << mac.Events.join('\n').toStdString();
    records = Records();
    // Exactly one record for each of the two windows: the send's records went with the first call
    // of Records.
    ASSERT_EQ(records.size(), 2);
    for (const QString& rec : records)
        EXPECT_EQ(Bytes(rec), r);
}

} // namespace
