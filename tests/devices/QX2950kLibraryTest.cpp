// The QX2950k library end to end: the built module in DevLibHost, the panel protocol library
// of the run tree and the simulated panel (its operation table as the device model) as COM1.
#include "PanelHostFixture.h"
#include "devices/QX2950k/QX2950kDefs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using libraryfiles::DeviceHeld;
using testsupport::PacketList;
using testsupport::TDevLibHost;

// Each test sends text commands to the library in its host process and then compares what the
// simulated panel received. Requests() hands over the panel's record and empties it, so a bare
// call drops the traffic of the steps before.
class QX2950kLibraryTest : public TPanelHostFixture {
protected:
    QX2950kLibraryTest() : TPanelHostFixture(0x0D, QX2950kDefs::CommOps) {}

    // Now: the moment of the library's clock (empty: the computer's).
    TDevLibHost& Start(const QString& Now = {}) { return StartLibrary("QX2950k", true, {}, Now); }
};

// Builds the string byte by byte, because a literal would end at its first zero byte and the
// packets compared here contain zeros.
std::string Bytes(std::initializer_list<int> Values) {
    std::string s;
    for (int v : Values)
        s += static_cast<char>(v);
    return s;
}

TEST_F(QX2950kLibraryTest, TheLibraryDescribesThePanel) {
    // Loading and asking for the description needs neither a form nor a panel, so the host is made
    // directly instead of through Start.
    TDevLibHost host(testsupport::DeviceLibrary("QX2950k"), App.path());
    EXPECT_EQ(host.Value("Load"), "1 4");
    EXPECT_EQ(host.Value("GetDevLibraryInfo"), "13 0x06 0x02 QX-2950/k");
}

TEST_F(QX2950kLibraryTest, TheDefaultsSaveEveryFactoryNameWithTheRulesApplied) {
    TDevLibHost& host = Start();
    const QStringList saved = Saved(host, "saved.txt");
    QSet<QString> names;
    for (const QString& line : saved) {
        // Names are compared in lower case, so two lines that differ only in case count as the
        // same name saved twice.
        const QString name = line.section(u'=', 0, 0).toLower();
        EXPECT_FALSE(names.contains(name)) << line.toStdString();
        names.insert(name);
    }
    // Checked in one direction only: every factory name must be saved, while the saved file may
    // hold further lines.
    for (const QString& line : QX2950kDefs::FactoryValues({}))
        EXPECT_TRUE(names.contains(line.section(u'=', 0, 0).toLower())) << line.toStdString();
    EXPECT_TRUE(saved.contains("Device=13"));
    // Input 15 arms by factory: its binding boxes are unchecked; the test is "brak".
    EXPECT_TRUE(saved.contains("cbPowWe15Wy6=0"));
    EXPECT_TRUE(saved.contains("cbPowWe14Wy6=1"));
    EXPECT_TRUE(saved.contains("edSBKod8=  "));
    EXPECT_TRUE(saved.contains("edKbKod0=7169"));
    EXPECT_EQ(host.Value("GetDataChanged"), "0");
}

TEST_F(QX2950kLibraryTest, AWholeSendWritesEveryPairInTheDeviceOrder) {
    // A fixed clock makes the bytes of the time packet predictable.
    TDevLibHost& host = Start(QStringLiteral("2025-02-03T09:05:07"));
    host.Ok("Modal Click OK");
    EXPECT_EQ(host.Value("SendAll"), "1");
    const std::vector<TRequest> sent = Requests();
    // Runs joins repeated commands: "33x9" is nine requests in a row with command 0x33. The order
    // is part of the check, and the positions used below rely on it.
    EXPECT_EQ(Runs(sent), "9C 63 41 3F 3D 3B 33x9 65 39 54 9F 77x9 5C 6Bx172");
    for (const TRequest& r : sent)
        EXPECT_EQ(r.Code, "D4B8");
    ASSERT_GT(sent.size(), 30u);
    // The clock: second, minute, hour, day, month, year in BCD.
    EXPECT_EQ(sent[1].Data, Bytes({0x07, 0x05, 0x09, 0x03, 0x02, 0x25}));
    // Six requests go before the 0x33 run, so its sub-records are requests 6 to 14; the first data
    // byte of each is its number, 0 to 8.
    for (int sub = 0; sub < 9; ++sub)
        EXPECT_EQ(static_cast<uint8_t>(sent[6 + sub].Data.at(0)), sub);
    // Gives a copy of the first request with the command. It must be one that the run above
    // contains, as the search result is used without a check.
    auto find = [&](uint8_t Command) {
        return *std::find_if(sent.begin(), sent.end(),
                             [&](const TRequest& r) { return r.Command == Command; });
    };
    // The factory code 7169 is packed two digits to a byte. With the 46 zeros the codes take 48
    // bytes; then come three flag fields of three bytes, each with only the lowest bit set, which
    // is code 0.
    std::string keypad =
        Bytes({0x71, 0x69}) + std::string(46, '\0') + Bytes({1, 0, 0, 1, 0, 0, 1, 0, 0});
    EXPECT_EQ(find(0x65).Data, keypad);
    EXPECT_EQ(find(0x39).Data, Bytes({1, 1, 0x28}));
    // The PIN travels as four characters, not packed in two bytes like the keypad code.
    EXPECT_EQ(find(0x9F).Data, "8462");
    // The automatic arming delay goes as loaded, below its range.
    ASSERT_GT(find(0x3D).Data.size(), 23u);
    EXPECT_EQ(find(0x3D).Data[23], 0);
}

TEST_F(QX2950kLibraryTest, AWholeReadBringsBackWhatWasSent) {
    TDevLibHost& host = Start();
    host.Ok("Type edWeOpis1 Drzwi");
    host.Ok("Type edMobilNum0 +48600111222");
    host.Ok("Click bbAdd");
    host.Ok("Type edStacja2 +48602000002");
    // Moves the focus away from the last edit typed in, so that its exit handling is done before
    // the configuration is saved.
    host.Ok("Focus edPIN");
    const QStringList sent = Saved(host, "sent.txt");
    // The answer to the dialog is prepared before the call that opens it, as that call does not
    // return while the dialog waits.
    host.Ok("Modal Click rbAll;Click OK");
    EXPECT_EQ(host.Value("SendAll"), "1");
    Requests();
    // Back to the defaults, so that the typed values can only return from the panel and not from
    // the form.
    host.Ok("LoadConfig -");
    host.Ok("Modal Click rbAll;Click OK");
    EXPECT_EQ(host.Value("GetAll"), "1");
    // A pair's read command is one above its write, as 0x41 and 0x42 or 0x6B and 0x6C.
    EXPECT_EQ(Runs(Requests()), "9C 42 40 3E 3C 34x9 66 3A 5F 55 5D 78x9 6Cx172");
    // Kept only in the configuration: the input descriptions and the hidden number.
    const QStringList read = DeviceHeld(Saved(host, "read.txt"));
    const QStringList expected = DeviceHeld(sent);
    // The loop stops at the first line that differs and shows it; the sizes are compared
    // afterwards, since a bare count would say less.
    for (qsizetype i = 0; i < std::min(read.size(), expected.size()); ++i)
        ASSERT_EQ(read[i], expected[i]);
    EXPECT_EQ(read.size(), expected.size());
}

TEST_F(QX2950kLibraryTest, AReadOfChosenSetsReadsTheirPairsOnly) {
    TDevLibHost& host = Start();
    host.Ok(QString::fromUtf8("Modal Tick Wejścia;Tick Klawiatura;Click OK"));
    EXPECT_EQ(host.Value("GetAll"), "1");
    // 0x42 reads the inputs and 0x66 the keypad, after the 0x9C that opens each transmission seen
    // here.
    EXPECT_EQ(Runs(Requests()), "9C 42 66");
}

TEST_F(QX2950kLibraryTest, ARefusedCodeKeepsTheValues) {
    TDevLibHost& host = Start();
    host.Ok("Type edWeOpis1 Drzwi");
    ExpectRefusedRead(host, "edMobilNum0", "+48600111222", "1111");
}

TEST_F(QX2950kLibraryTest, ASilentPanelOffersARepeat) {
    TDevLibHost& host = Start();
    Sim.InjectFault(sim::TPanelFault::NoReply, -1, 3);
    // Declining the repeat ends the call with 0, the same result as a cancelled chooser.
    ExpectRepeatAsked(host, "Click OK", "No", "ok 0");
}

TEST_F(QX2950kLibraryTest, ACancelledChooserSendsNothing) {
    TDevLibHost& host = Start();
    // Drops whatever the start has sent, so that the last check speaks for the two cancelled calls
    // alone.
    Requests();
    host.Ok("Modal Click bbCancel");
    EXPECT_EQ(host.Value("GetAll"), "0");
    host.Ok("Modal Click bbCancel");
    EXPECT_EQ(host.Value("SendAll"), "0");
    EXPECT_TRUE(Requests().empty());
}

TEST_F(QX2950kLibraryTest, AChangedReceiverNumberSendsItsSubRecordOnly) {
    TDevLibHost& host = Start();
    // One row shows at the start, so five more are needed before edStacja6 can be typed in.
    for (int i = 0; i < 5; ++i)
        host.Ok("Click bbAdd");
    host.Ok("Type edStacja6 +48601000006");
    EXPECT_EQ(PacketList(host), QString::fromUtf8("Zapis numerów stacji bazowych (1)"));
    Requests();
    host.Ok("Modal Click rbZmiany;Click OK");
    EXPECT_EQ(host.Value("SendAll"), "1");
    const std::vector<TRequest> sent = Requests();
    EXPECT_EQ(Runs(sent), "9C 63 33");
    ASSERT_EQ(sent.size(), 3u);
    const std::string& data = sent[2].Data;
    // The number ends at byte 22 + 12 = 34, so the length is checked before any byte is read.
    ASSERT_GE(data.size(), 34u);
    // Four receivers of 20 bytes share a sub-record. Receiver 6 has index 5: 5 / 4 gives
    // sub-record 1, and the remainder 1 gives offset 20. After the leading number byte its length,
    // 12, is at 21 and its text at 22.
    EXPECT_EQ(data[0], 1);
    EXPECT_EQ(data[21], 0x0C);
    EXPECT_EQ(data.substr(22, 12), "+48601000006");
}

TEST_F(QX2950kLibraryTest, CodeEditsArePaddedOnExit) {
    TDevLibHost& host = Start();
    struct TCase {
        const char* Edit;
        const char* Typed;
        const char* Shown;
    };
    {
        // The inner block closes the file, so that its content is on disk before the host loads
        // it.
        std::ofstream out(App / "codes.txt", std::ios::binary);
        out << "cmRodzPow=4\nedSBKod8=F\nedKbKod3=\n";
    }
    host.Ok("LoadConfig " + File("codes.txt"));
    // The fields pad differently: "12" gets zeros behind it, "F" from the file gets one in front,
    // an empty keypad code becomes "0000" and an empty remote code stays empty. An empty Typed
    // means that the edit is only entered and left.
    for (const TCase& c : {TCase{"edKbKod3", "", "0000"}, TCase{"edZdalnyKod0", "12", "1200"},
                           TCase{"edZdalnyKod1", "", ""}, TCase{"edSBKod8", "", "0F"}}) {
        SCOPED_TRACE(c.Edit);
        host.Ok(QStringLiteral("Focus %1").arg(c.Edit));
        if (*c.Typed) host.Ok(QStringLiteral("Type %1 %2").arg(c.Edit, c.Typed));
        host.Ok("Focus edPIN");
        EXPECT_EQ(host.Text(c.Edit), c.Shown);
    }
}

} // namespace
