// The QX286 library end to end: the built module in DevLibHost, the AT protocol library of the
// run tree and the simulated transmitter (type 14) with its device model as COM1.
#include "GsmHostFixture.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::Matching;
using testsupport::PacketList;
using testsupport::TDevLibHost;

class QX286LibraryTest : public TGsmHostFixture {
protected:
    QX286LibraryTest() : TGsmHostFixture(0x0E, "010203") {}

    TDevLibHost& Start() { return StartLibrary("QX286", false); }
    static size_t CountPrefix(const std::vector<std::string>& Sent, const std::string& Prefix) {
        return static_cast<size_t>(
            std::count_if(Sent.begin(), Sent.end(),
                          [&](const std::string& r) { return r.rfind(Prefix, 0) == 0; }));
    }
};

TEST_F(QX286LibraryTest, TheLibraryDescribesTheQx286AndOffersItsSets) {
    TDevLibHost& host = Start();
    EXPECT_EQ(host.Value("GetTolvLibraryInfo"), "1 4");
    EXPECT_EQ(host.Value("GetDevLibraryInfo"), "14 0x04 0x04 QX-286");
    host.Ok("LoadConfig -");
    host.Ok("Modal Read liZestawy;Click bbCancel");
    const QStringList read = Matching(host.Ok("GetAll"), "read liZestawy ");
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].section(u' ', 2).split(u'|'),
              QStringList({"[ ] Wejścia", "[ ] Wyjścia", "[ ] Informacje tekstowe",
                           "[ ] Stacje bazowe - Konfiguracja", "[ ] Stacje bazowe - Numery",
                           "[ ] Inne"}));
}

TEST_F(QX286LibraryTest, TheDefaultsSaveWithoutTheStrayLineAndTheHeaderLast) {
    TDevLibHost& host = Start();
    host.Ok("LoadConfig -");
    const QStringList saved = Saved(host);
    EXPECT_EQ(saved.mid(saved.size() - 4),
              QStringList({"CfgVersion=1", "InfoCount=0", "CACode=D4B8", "Device=14"}));
    for (const QString& line : saved)
        EXPECT_FALSE(line.startsWith("cbUzyjZarvek")) << line.toStdString();
    EXPECT_TRUE(saved.contains("edSBKod8=  "));
    EXPECT_TRUE(saved.contains("cbSN=0"));
    EXPECT_EQ(host.Value("GetDataChanged"), "0");
}

// A whole send of the defaults (no clock step), byte for byte; read back into the defaults
// the saved list is the one sent.
TEST_F(QX286LibraryTest, AWholeSendOfTheDefaultsAndAWholeRead) {
    TDevLibHost& host = Start();
    host.Ok("LoadConfig -");
    const QStringList sentList = Saved(host);
    Requests();
    host.Ok("Modal Click rbAll;Click OK");
    EXPECT_EQ(host.Value("SendAll"), "1");
    const std::vector<std::string> sent = Requests();
    ASSERT_GT(sent.size(), 8u);
    auto hex = [](const char* Byte, int Count) {
        std::string s;
        for (int i = 0; i < Count; ++i)
            s += Byte;
        return s;
    };
    const std::string block = hex("0A", 8) + hex("00", 6) + hex("04", 8) + hex("00", 6) +
                              hex("40", 8) + hex("00", 6) + "01" + hex("00", 28);
    EXPECT_EQ(sent[0], "AT+POVER");
    EXPECT_EQ(sent[1], "AT+PZWED4B8" + block);
    EXPECT_EQ(sent[2], "AT+PZWYD4B801000100010001000F");
    EXPECT_EQ(sent[3].substr(0, 11), "AT+PZSBD4B8");
    EXPECT_EQ(sent[3].size(), 11u + 96u);
    EXPECT_EQ(sent[3].substr(sent[3].size() - 10), "1E00000020");
    EXPECT_EQ(CountPrefix(sent, "AT+PZGSM"), 36u);
    EXPECT_EQ(CountPrefix(sent, "AT+PZTIME"), 0u);
    EXPECT_NE(std::find(sent.begin(), sent.end(), "AT+PZ_IND4B80001280A"), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), "AT+PZPIND4B88462"), sent.end());
    EXPECT_EQ(CountPrefix(sent, "AT+PZCSMSD4B8"), 1u);
    std::vector<std::string> subs;
    for (const std::string& r : sent)
        if (r.rfind("AT+PZSMSD4B8", 0) == 0) subs.push_back(r.substr(12, 2));
    EXPECT_EQ(subs,
              (std::vector<std::string>{"00", "01", "02", "03", "04", "05", "06", "07", "0E", "0F",
                                        "10", "11", "12", "13", "14", "15", "1E", "1F", "20"}));
    // The groups in the order of the group table.
    QStringList order;
    for (size_t i = 1; i < sent.size(); ++i) {
        const QString command = QString::fromStdString(sent[i]).section("D4B8", 0, 0);
        if (order.isEmpty() || order.back() != command) order << command;
    }
    EXPECT_EQ(order, QStringList({"AT+PZWE", "AT+PZWY", "AT+PZSB", "AT+PZGSM", "AT+PZ_IN",
                                  "AT+PZCSMS", "AT+PZPIN", "AT+PZSMS"}));

    host.Ok("LoadConfig -");
    host.Ok("Modal Click rbAll;Click OK");
    EXPECT_EQ(host.Value("GetAll"), "1");
    EXPECT_EQ(Saved(host), sentList);
}

// A QX547 configuration loads: lines of controls this editor lacks change nothing, no GPRS
// group goes out or is read, and the hidden extended report is sent with its value.
TEST_F(QX286LibraryTest, AQx547ConfigurationLoadsAndSendsNoGprs) {
    TDevLibHost& host = Start();
    Write("qx547.txt", {"rgInOutMode=1", "cbUzbReactionLong=2", "edOpoznRap=5", "edWeRG1=1",
                        "edKonto=konto", "edNazwaAPN1=internet", "rgTrybKom=1", "edWePob9=7",
                        "edWePob2=9", "edSBKodLong0=Uzbrojenie", "cbUzyjZarvek=1", "cbSN=1"});
    host.Ok("LoadConfig " + File("qx547.txt"));
    EXPECT_EQ(host.Text("edWePob2"), "9");
    const QStringList saved = Saved(host);
    for (const QString& line : saved)
        for (const char* gone : {"rgInOutMode", "edKonto", "edNazwaAPN1", "rgTrybKom", "edWePob9",
                                 "edSBKodLong0", "cbUzyjZarvek"})
            EXPECT_FALSE(line.startsWith(QString::fromLatin1(gone))) << line.toStdString();
    Requests();
    host.Ok("Modal Click rbAll;Click OK");
    EXPECT_EQ(host.Value("SendAll"), "1");
    host.Ok("Modal Click rbAll;Click OK");
    EXPECT_EQ(host.Value("GetAll"), "1");
    const std::vector<std::string> sent = Requests();
    // The hidden extended report goes out all the same (bit 6 of the outputs' byte 8).
    EXPECT_NE(std::find(sent.begin(), sent.end(), "AT+PZWYD4B801000100010001004F"), sent.end());
    for (const std::string& r : sent)
        for (const char* gprs : {"AT+PZGPRS", "AT+POGPRS", "AT+PZAPN", "AT+POAPN", "AT+PZSZYFR"})
            EXPECT_NE(r.rfind(gprs, 0), 0u) << r;
    EXPECT_EQ(host.Text("edWePob2"), "9");
}

// "ERROR" to the base-station group: the repeat question; No fails the send and keeps the
// changes to be sent.
TEST_F(QX286LibraryTest, AnErrorAskedNotToRepeatKeepsTheChanges) {
    TDevLibHost& host = Start();
    host.Ok("LoadConfig -");
    host.Ok("Type edWePob3 7");
    Requests();
    // The version, the inputs, the outputs, then the base-station group.
    Sim.InjectFault(sim::TAtFault::Error, 1, 3);
    ExpectRepeatAsked(host, "Click rbAll;Click OK", "No", "ok 0");
    const std::vector<std::string> r = Requests();
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r.back().substr(0, 7), "AT+PZSB") << testing::PrintToString(r);
    EXPECT_EQ(CountPrefix(r, "AT+PZGSM"), 0u);
    EXPECT_EQ(PacketList(host), QString::fromUtf8("Zapis grupy \"Wejścia\""));
}

TEST_F(QX286LibraryTest, AnotherDeviceIsRefusedAndNothingRead) {
    TDevLibHost& host = Start();
    host.Ok("LoadConfig -");
    host.Ok("Type edWeOpis2");
    host.Ok("Type edWeOpis2 Okno");
    Requests();
    ReadOfAnotherDevice(host);
    EXPECT_EQ(Requests(), std::vector<std::string>{"AT+POVER"});
    EXPECT_EQ(host.Text("edWeOpis2"), "Okno");
}

// As the host keeps it: a file "Application=TolvernIII" with control characters in a text,
// opened again; the texts arrive as blanks.
TEST_F(QX286LibraryTest, AConfigurationFileOpensWithControlCharactersAsBlanks) {
    TDevLibHost& host = Start();
    host.Ok("LoadConfig -");
    host.Ok("Type edWeOpis1");
    host.Ok("Type edWeOpis1 Drzwi");
    host.Ok("Focus edSMSCenter");
    QStringList lines = Saved(host);
    for (QString& line : lines)
        if (line.startsWith("edSMSCenter=")) line = "edSMSCenter=+48\t601";
    host.Ok("LoadConfig " + Reopened(lines, "TolvernIII"));
    EXPECT_EQ(Lines("reopened.txt").value(0), "Application=TolvernIII");
    EXPECT_EQ(host.Text("edWeOpis1"), "Drzwi");
    EXPECT_EQ(host.Text("edSMSCenter"), "+48 601");
}

// Empty description lines, also the last ones, are kept: what is saved loads back the same.
TEST_F(QX286LibraryTest, ADescriptionWithEmptyLinesLoadsBackTheSame) {
    TDevLibHost& host = Start();
    Write("info.txt", {"InfoCount=3", "InfoText0=Klient", "InfoText2="});
    host.Ok("LoadConfig " + File("info.txt"));
    const QStringList first = Saved(host);
    EXPECT_TRUE(first.contains("InfoCount=3"));
    EXPECT_TRUE(first.contains("InfoText0=Klient"));
    host.Ok("LoadConfig " + File("saved.txt"));
    EXPECT_EQ(Saved(host), first);
}

// A refused value stops the file with its error; the rules still run over what was loaded (the
// test text of no test shows blanks, not the factory value) and it saves and loads back the same.
TEST_F(QX286LibraryTest, ARefusedFileLeavesTheRulesDone) {
    TDevLibHost& host = Start();
    Write("bad.txt", {"cmRodzPow=9", "edWePob1=abc"});
    host.Ok("Modal Click OK");
    const testsupport::TDevLibReply load = host.Run("LoadConfig " + File("bad.txt"));
    EXPECT_TRUE(load.Events.contains("box Błąd: 'abc' is not a valid integer value"))
        << load.Events.join('\n').toStdString();
    EXPECT_EQ(host.Text("edSBKod8"), "  ");
    const QStringList first = Saved(host);
    host.Ok("LoadConfig " + File("saved.txt"));
    EXPECT_EQ(Saved(host), first);
}

} // namespace
