// The QX6120 library end to end: the built module in DevLibHost, the panel protocol library of
// the run tree and the simulated panel with the QX6120's operation table as COM1.
#include "PanelHostFixture.h"
#include "devices/QX6120/QX6120Defs.h"
#include "tests/devlib/PanelWire.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using testsupport::TDevLibHost;

class QX6120LibraryTest : public TPanelHostFixture {
protected:
    // The simulated panel answers by the operation table of the library itself. 0x0C is the device
    // code reported and saved as 12.
    QX6120LibraryTest() : TPanelHostFixture(0x0C, QX6120Defs::CommOps) {}

    TDevLibHost& Start() { return StartLibrary("QX6120", true); }

    static std::string DataOf(const std::vector<TRequest>& Requests, uint8_t Command) {
        for (const TRequest& r : Requests)
            if (r.Command == Command) return r.Data;
        return "<none>";
    }
};

TEST_F(QX6120LibraryTest, TheLibraryDescribesThePanelAndOffersItsSets) {
    TDevLibHost& host = Start();
    EXPECT_EQ(host.Value("GetDevLibraryInfo"), "12 0x04 0x02 QX-6120");
    // The list is read before the dialog is cancelled; the text comes back among the events of the
    // GetAll that opens it.
    host.Ok("Modal Read liZestawy;Click bbCancel");
    const testsupport::TDevLibReply chooser = host.Run("GetAll");
    EXPECT_EQ(chooser.Result, "ok 0");
    const QStringList sets = Matching(chooser.Events, "read liZestawy ");
    ASSERT_EQ(sets.size(), 1);
    // Each of the six sets starts unticked, which is what "[ ]" before its name shows.
    EXPECT_TRUE(sets[0].endsWith(QString::fromUtf8(
        "[ ] Wejścia|[ ] Wyjścia|[ ] Informacje tekstowe|[ ] Stacje bazowe - Konfiguracja|"
        "[ ] Stacje bazowe - Numery|[ ] Inne")))
        << sets[0].toStdString();
    // A cancelled chooser sends nothing.
    EXPECT_TRUE(Requests().empty());
    host.Ok("Modal Click bbCancel");
    EXPECT_EQ(host.Value("SendAll"), "0");
    EXPECT_TRUE(Requests().empty());
}

TEST_F(QX6120LibraryTest, ANewConfigurationIsSavedWithTheDeviceCode) {
    TDevLibHost& host = Start();
    EXPECT_EQ(host.Value("SaveConfig " + File("new.txt")), "1");
    const QStringList saved = Lines("new.txt");
    // The last four lines are compared in order. 12 is the decimal form of the device code 0x0C.
    EXPECT_EQ(saved.mid(saved.size() - 4),
              QStringList({"CfgVersion=1", "InfoCount=0", "CACode=D4B8", "Device=12"}));
    // contains compares whole lines, so "edStacja1=" requires an empty number, and the blank
    // edSBKod8 has to be saved as two spaces.
    for (const char* line : {"edStacja1=", "rgInOutMode=0", "cmWeRo14=0",
                             "edSBKodLong0=", "edSBLongWeA14=", "edSBKod8=  "})
        EXPECT_TRUE(saved.contains(QString::fromLatin1(line))) << line;
    for (const QString& line : saved)
        EXPECT_FALSE(line.contains("GPRS") || line.startsWith("cmWeRG")) << line.toStdString();
    EXPECT_EQ(host.Value("GetDataChanged"), "0");
}

TEST_F(QX6120LibraryTest, AWholeSendOfTheDefaultsWritesEveryBlockInPairOrder) {
    TDevLibHost& host = Start();
    // The chooser is confirmed without ticking anything, and the send still covers all the blocks.
    host.Ok("Modal Click OK");
    EXPECT_EQ(host.Value("SendAll"), "1");
    // The other parameters as the whole packet: length, access code, command, data, sum.
    std::string inne;
    // Byte 0 is the length and bytes 1 to 4 the access code, so the command is byte 5. The raw
    // packets are looked at before Requests() is called, because that call empties the record.
    for (const std::string& q : Sim.Requests())
        if (q.size() > 5 && static_cast<uint8_t>(q[5]) == 0x39) inne = q;
    // The length 08 counts the bytes after itself. The sum covers everything before it, length
    // included: 08+44+34+42+38+39+01+01 = 135 in hex, of which the low byte 35 is sent.
    EXPECT_EQ(Hex(inne), "08 44 34 42 38 39 01 01 35");
    const std::vector<TRequest> sent = Requests();
    // "33x9" stands for nine requests with command 33 in a row. The version query 9C comes first
    // and the 34 text blocks last.
    EXPECT_EQ(Runs(sent), "9C 41 3F 3B 33x9 39 54 9F 6Bx34");
    // The block is 78 bytes long. Fourteen inputs give runs of 14: bytes 1-14, 16-29 and 32-45.
    // The last 28 zeros are two bytes per input for the pulse counters, which are sent as value
    // minus one. The zero is added as a character because a "\0" literal would append nothing.
    std::string inputs = "\x01" + std::string(14, '\x0A') + '\0' + std::string(14, '\x04') +
                         std::string(2, '\0') + std::string(14, '\x40') + std::string(3, '\0') +
                         '\x01' + std::string(28, '\0');
    EXPECT_EQ(Hex(DataOf(sent, 0x41)), Hex(inputs));
    EXPECT_EQ(Hex(DataOf(sent, 0x3F)), "01 00 01 00 01 00 01 00 00 00 00 00 0F 00 00 00 00 00");
    std::string stations(48, '\0');
    stations[37] = stations[38] = ' ';
    // Bytes 43 and 44 are the test period in minutes, low byte first: 0x1E is 30 minutes.
    stations[43] = '\x1E';
    stations[45] = '\x0A';
    EXPECT_EQ(Hex(DataOf(sent, 0x3B)), Hex(stations));
    EXPECT_EQ(Hex(DataOf(sent, 0x39)), "01 01");
    EXPECT_EQ(DataOf(sent, 0x9F), "8462");
}

TEST_F(QX6120LibraryTest, AWholeReadIntoTheDefaultsGivesBackWhatWasSent) {
    TDevLibHost& host = Start();
    host.Ok("Type edWeOpis2 Okno");
    host.Ok("Type edStacja1 +48601000001");
    // A new configuration shows one station row, so the second is added before its number can be
    // typed.
    host.Ok("Click bbAdd");
    host.Ok("Type edStacja2 +48602000002");
    host.Ok("Focus edWeOpis1");
    EXPECT_EQ(host.Value("SaveConfig " + File("edited.txt")), "1");
    host.Ok("Modal Click rbAll;Click OK");
    EXPECT_EQ(host.Value("SendAll"), "1");
    Requests();

    // The defaults replace the edited values, so whatever matches edited.txt afterwards was read
    // from the panel.
    host.Ok("LoadConfig -");
    host.Ok("Modal Click rbAll;Click OK");
    EXPECT_EQ(host.Value("GetAll"), "1");
    const std::vector<TRequest> read = Requests();
    // The blocks are read in the order in which they are sent, and the read command is mostly the
    // write command plus one: 41 and 42, 3F and 40, 6B and 6C. The PIN differs, written with 9F
    // and read with 5F.
    EXPECT_EQ(Runs(read), "9C 42 40 3C 34x9 3A 55 5F 6Cx34");
    for (int sub = 0; sub < 34; ++sub)
        EXPECT_EQ(read.at(16 + static_cast<size_t>(sub)).Data,
                  std::string(1, static_cast<char>(sub)));
    EXPECT_EQ(host.Value("SaveConfig " + File("read.txt")), "1");
    QStringList expected = Lines("edited.txt");
    QStringList got = Lines("read.txt");
    // Kept only in the configuration: the input descriptions and the hidden mobile number.
    EXPECT_EQ(libraryfiles::DeviceHeld(got), libraryfiles::DeviceHeld(expected));
    EXPECT_EQ(host.Text("edStacja2"), "+48602000002");
}

TEST_F(QX6120LibraryTest, ARefusedCodeKeepsTheValuesAndMarksTheConfigurationModified) {
    TDevLibHost& host = Start();
    ExpectRefusedRead(host, "edStacja1", "+48333", "ABCD");
}

TEST_F(QX6120LibraryTest, SilenceDuringASendAsksForARepeat) {
    TDevLibHost& host = Start();
    // Every request after the version and the inputs goes unanswered.
    Sim.InjectFault(sim::TPanelFault::NoReply, -1, 2);
    ExpectRepeatAsked(host, "Click OK", "No", "ok 0");
}

// After the panel took a new access code, the next open reads the version with it: the
// protocol library is handed the code of the transfers.
TEST_F(QX6120LibraryTest, AChangedAccessCodeOpensTheNextConnection) {
    TDevLibHost& host = Start();
    host.Ok("Modal Type edKod 7C3E;Click OK");
    host.Ok("Modal Click Yes");
    const QStringList change = host.Ok("Click bbChangeKodDostepu");
    // The number carries the new code in memory order: the bytes of 0x45334337 from the lowest up
    // are 37 43 33 45, the text "7C3E".
    EXPECT_TRUE(change.contains("message 0x8001 0 0x45334337")) << change.join('\n').toStdString();
    EXPECT_EQ(Sim.AccessCode(), "7C3E");
    EXPECT_EQ(host.Text("edKodDostepu"), "7C3E");
    EXPECT_EQ(Runs(Requests()), "9C 69");

    host.Ok(QString::fromUtf8("Modal Tick Wyjścia;Click OK"));
    EXPECT_EQ(host.Value("GetAll"), "1");
    const std::vector<std::string> read = Sim.Requests();
    // Two packets are expected, the version query and the one ticked set. The code stands right
    // after the length byte, so substr(1, 4) shows that even the version query already uses the
    // new one.
    ASSERT_EQ(read.size(), 2u);
    for (const std::string& request : read)
        EXPECT_EQ(request.substr(1, 4), "7C3E");
    EXPECT_EQ(Runs(Requests()), "9C 40");
}

// As the host keeps a configuration: the file starts with its marker and opens again.
TEST_F(QX6120LibraryTest, AConfigurationFileOfTheHostOpensAgain) {
    TDevLibHost& host = Start();
    host.Ok("Type edStacja1 +48444");
    host.Ok("Focus edWeOpis1");
    const QString reopened = Reopened(Saved(host), "TolvernIII");
    // The defaults are loaded in between, so the number can return only from the reopened file.
    host.Ok("LoadConfig -");
    host.Ok("LoadConfig " + reopened);
    EXPECT_EQ(host.Text("edStacja1"), "+48444");
    // Opening a file is no edit: loading has to leave the changed mark off although it fills the
    // controls.
    EXPECT_EQ(host.Value("GetDataChanged"), "0");
}

} // namespace
