// The QX417 window's own pieces: the 159-character status cut into fields, the status
// report, and the device clock as Unix seconds in hex.
#include "ScriptedMessages.h"
#include "TransmitFixture.h"
#include "qx417/QX417Defs.h"

#include <QLineEdit>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

// The simulator's status: every field in the device's order.
std::string Status(const std::string& Head, const std::string& Mains) {
    // The total is 159 characters only with a four-character Head and a one-character Mains. Mains
    // then stands at offset 38, after 4 + 1 + 15 + 15 + 3.
    return Head + "1" + "192.168.001.010" + "356938035643809" + "125" + Mains +
           std::string(14, '1') + "0101" + "2" + "1" + "0" + "3" + "ABC" + "0000000100000002" +
           "00000003" + std::string(20, 'L') + "K" + std::string(20, 'M') + "N" +
           std::string(20, 'O') + "P" + "12.34.56";
}

// Expected names just the fields a case is about; the others go unchecked.
struct TParseCase {
    const char* Name;
    std::string Answer;
    std::vector<std::pair<TStatusField, QString>> Expected;
};

class QX417StatusTest : public ::testing::Test {
protected:
    QX417StatusTest() { InitQX417Defs(); }
    TQX417TransmitForm window;
};

// Checks the cut at both ends of the answer and what becomes of text that is not hex or stops
// early.
TEST_F(QX417StatusTest, TheAnswerIsCutIntoItsFields) {
    // The two level fields are hex pairs shown in decimal: 1F gives 31, 0A gives 10 and 14 gives
    // 20. The battery's 125 becomes 12,5 with a comma. Fields beyond the end of a short answer
    // come out empty, yet the status still counts as valid.
    const TParseCase cases[] = {
        {"full",
         Status("1F1F", "1"),
         {{sfGsmLevel, "31"},
          {sfGsmMaxLevel, "31"},
          {sfNetwork, "1"},
          {sfOwnIP, "192.168.001.010"},
          {sfIMEI, "356938035643809"},
          {sfBattery, "12,5"},
          {sfMains, "1"},
          {sfInputs, "11111111111111"},
          {sfOutputs, "0101"},
          {sfAlarm, "2"},
          {sfPartitionMode, "1"},
          {sfArming1, "0"},
          {sfArming2, "3"},
          {sfKeypad3, "C"},
          {sfKeypad2SN, "00000002"},
          {sfKeypad1LED, QString(20, u'L')},
          {sfKeypad3Key, "P"},
          {sfTime, "12.34.56"}}},
        {"not hex counts as 0", Status("ZZ0A", "1"), {{sfGsmLevel, "0"}, {sfGsmMaxLevel, "10"}}},
        {"short answer",
         "0A143",
         {{sfGsmLevel, "10"},
          {sfGsmMaxLevel, "20"},
          {sfNetwork, "3"},
          {sfOwnIP, ""},
          {sfBattery, ""},
          {sfTime, ""}}},
    };
    // One window parses the cases in turn, so the short answer also proves that values from the
    // case before it, such as the IP, do not linger.
    for (const TParseCase& c : cases) {
        window.ParseDeviceStatus(QString::fromStdString(c.Answer));
        EXPECT_TRUE(window.DeviceStatus.Valid) << c.Name;
        for (const auto& [field, text] : c.Expected)
            EXPECT_EQ(window.DeviceStatus[field], text) << c.Name << " field " << field;
    }
    EXPECT_EQ(Status("1F1F", "1").size(), 159u);
    // Clearing drops the stored texts as well as the Valid flag.
    window.ClearDeviceStatus();
    EXPECT_FALSE(window.DeviceStatus.Valid);
    EXPECT_TRUE(window.DeviceStatus[sfIMEI].isEmpty());
}

TEST_F(QX417StatusTest, TheClockIsUnixSecondsInHex) {
    // 946684800 seconds is midnight UTC on 1 January 2000, or 386D4380 in hex.
    const TDateTime y2k = UnixToDateTime(946684800);
    QString text;
    window.EncodeDeviceTime(y2k, text);
    EXPECT_EQ(text, "386D4380");
    // Here the lowest byte of the number, 38, is the highest byte of the time, so 80436D38 is read
    // as 386D4380.
    EXPECT_EQ(MemoryValueToDateTime(0x80436D38), y2k) << "bytes in memory order, first highest";

    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    window.ShowDeviceTime("386D4380");
    EXPECT_EQ(window.edCzas->text(), "2000.01.01, 00:00:00");
    QLocale::setDefault(previous);

    ScriptedMessages boxes;
    // Ten hex digits exceed 32 bits, so the window reports bad data in a message box.
    window.ShowDeviceTime("1FFFFFFFFF");
    EXPECT_EQ(boxes.Texts(),
              QStringList{QString::fromUtf8("Niewłaściwe dane w polu daty i czasu!")});
}

class StatusReportTest : public ::testing::Test {
protected:
    // Returns just the lines the button adds: the log already holds those of the connection, so
    // its length is noted first.
    QStringList Report(const std::string& Mains) {
        window->ParseDeviceStatus(QString::fromStdString(Status("1F1F", Mains)));
        const int before = static_cast<int>(window->StatusLines().size());
        window->Button1Click();
        return window->StatusLines().mid(before);
    }
    // The window belongs to the session; the pointer holds only while that link is open.
    void SetUp() override {
        ASSERT_TRUE(session.Connect());
        window = session.Window();
    }
    // Declared before the session so that it is destroyed after it: closing the window still finds
    // the fake clock in place.
    TFakeClock clock;
    ScriptedMessages boxes;
    TTransmitSession session;
    TQX417TransmitForm* window = nullptr;
};

TEST_F(StatusReportTest, TheReportListsTheLastStatus) {
    const QStringList report = Report("1");
    const QStringList status =
        report.mid(report.indexOf(QString::fromUtf8("*** Stan urządzenia: ***")));
    // The heading and 26 lines; the indexes below count from the heading.
    ASSERT_EQ(status.size(), 27);
    EXPECT_EQ(status[1], QString::fromUtf8("Poziom sygnału GSM: 31"));
    EXPECT_EQ(status[6], QString::fromUtf8("Napięcie akumulatora: 12,5"));
    EXPECT_EQ(status[7], QString::fromUtf8("Zasilanie główne: OK"));
    EXPECT_EQ(status[15], "Klawiatura 1 SN: 00000001");
    EXPECT_EQ(status.back(), "Czas: 12.34.56");
    // The one request on record was sent while connecting.
    EXPECT_EQ(session.RequestsOf("0E").size(), 1u) << "the button sends no status request";
}

TEST_F(StatusReportTest, TheMainsLineSaysBrakOrIsLeftOut) {
    EXPECT_TRUE(Report("0").contains(QString::fromUtf8("Zasilanie główne: Brak")));
    // An empty mains field: the answer ends before it.
    window->ParseDeviceStatus(QString::fromStdString(Status("1F1F", "1").substr(0, 38)));
    const int before = static_cast<int>(window->StatusLines().size());
    window->Button1Click();
    const QStringList report = window->StatusLines().mid(before);
    for (const QString& line : report)
        EXPECT_FALSE(line.startsWith(QString::fromUtf8("Zasilanie główne"))) << line.toStdString();
    // An empty inputs field keeps its label with nothing after it; the mains line is the one that
    // disappears.
    EXPECT_TRUE(report.contains(QString::fromUtf8("Stan wejść: ")));
}

} // namespace
