// The conversion between a configuration list and the device memory image, its codecs and the
// Buf.txt line.
#include "qx417/QX417Defs.h"

#include "TestPaths.h"
#include "foundation/CommonTools.h"
#include "platform/Errors.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <QFile>

#include <array>

namespace {

// The default text parts its lines with a bare carriage return, so splitting on a line feed would
// leave it in one piece.
QStringList DefaultList() {
    return QX417DefaultConfigText().split(QLatin1Char('\r'));
}

// Points Buf.txt into a temporary folder for the test's lifetime.
class MemoryImage : public ::testing::Test {
protected:
    // Each conversion also appends to the dump file, so the name is set before a test converts
    // anything.
    void SetUp() override {
        InitQX417Defs();
        SetDumpFileName(DumpPath());
    }
    // The dump name is shared by the whole program and would otherwise still point into this
    // test's folder when the next test runs.
    void TearDown() override { SetDumpFileName(QString()); }
    QString DumpPath() const { return QString::fromStdString((dir / "Buf.txt").string()); }
    // Gives an empty list when there is no file. The last line end is cut off before splitting,
    // otherwise an empty line would be counted at the end.
    QStringList DumpLines() const {
        QFile f(DumpPath());
        if (!f.open(QIODevice::ReadOnly)) return {};
        QString all = QString::fromLatin1(f.readAll());
        EXPECT_TRUE(all.endsWith("\r\n"));
        all.chop(2);
        return all.split("\r\n");
    }
    testsupport::TempDir dir;
};

using Image = std::array<uint8_t, ImageSize>;

} // namespace

TEST_F(MemoryImage, DefaultConfigurationRoundTripsByteForByte) {
    QString first;
    ListToImage(DefaultList(), first);
    ASSERT_EQ(first.size() % 2, 0);
    QStringList decoded;
    ImageToList(decoded, first);
    // One entry for each table row. The default text has two lines more, CACode and edConfigID,
    // which have no row and so do not come back from the image.
    EXPECT_EQ(decoded.size(), 1351);
    QString second;
    ListToImage(decoded, second);
    EXPECT_EQ(second, first);
    // a few values as the device holds them
    EXPECT_EQ(first.mid(2 * 0x0004, 8), "28002800"); // exit times 40
    // The text form holds two digits per byte, hence the doubled addresses. The PIN is kept as the
    // characters 8, 4, 6 and 2, while the user code below is packed two digits to a byte.
    EXPECT_EQ(first.mid(2 * 0x0B6D, 8), "38343632"); // PIN "8462"
    EXPECT_EQ(first.mid(2 * 0x1652, 4), "7169");     // user code 1
    EXPECT_EQ(first.mid(2 * 0x0010, 4), "FFFF");     // 0 violations, minus 1
    EXPECT_EQ(GetValueStr(decoded, "edLimitCzasuNar1", ""), "00:00:10");
    EXPECT_EQ(GetValueStr(decoded, "edEvSMS_27", ""), "DF");
    EXPECT_EQ(GetValueStr(decoded, "edSBLongWeP_3", ""), "53");
}

// Every row holding a value other than its default: decoding gives the values back and
// encoding them again gives the same image.
TEST_F(MemoryImage, EveryFieldRoundTrips) {
    // Picks a value for the kind that fits the row's width. Bit fields get all their bits set: a
    // width of 4 gives 15. The values 200 and 65000 fit their one and two bytes only when read as
    // unsigned.
    const auto valueOf = [](const TDataRec& r) -> QString {
        switch (r.Kind) {
        case 0:
            return "1";
        case 1:
        case 12:
            return QString::number((1 << r.Param2) - 1);
        case 2:
            return "200";
        case 3:
            return "65000";
        case 4:
            return "1000";
        case 5:
            return QString(r.Param2, 'Z');
        case 7:
            // One character less than the field, which leaves room for the length byte; the Polish
            // letters also pass through the code page.
            return QString::fromUtf8("ąż").leftJustified(r.Param2 - 1, 'q');
        case 8:
            return "5";
        case 9:
            return "7";
        case 10:
            return "1234";
        case 13:
            return "12345";
        case 14:
            return "-1062731515"; // 192.168.1.5
        case 17:
            return QString("A1").repeated(r.Param2);
        case 18:
            return "59";
        case 24:
            return "01:02:03";
        default:
            return {};
        }
    };
    QStringList list;
    // The names vSpare1 and vSpare2 stand on two rows each, so a name already in the list is not
    // added again.
    for (const TDataRec& r : QX417DataRecs())
        if (GetValueStr(list, r.Name, "<none>") == "<none>") AddValueStr(list, r.Name, valueOf(r));
    QString first;
    ListToImage(list, first);
    // The last row is a text that fills its field here, so the image reaches the very last
    // address.
    EXPECT_EQ(first.size(), 2 * (QX417MemoryMapDefs.LastAddress + 1));
    QStringList decoded;
    ImageToList(decoded, first);
    // The doubled spare names are left out because a lookup by name cannot tell their two rows
    // apart.
    for (const TDataRec& r : QX417DataRecs())
        if (r.Name != "vSpare1" && r.Name != "vSpare2") {
            EXPECT_EQ(GetValueStr(decoded, r.Name, ""), GetValueStr(list, r.Name, ""))
                << r.Name.toStdString();
        }
    QString second;
    ListToImage(decoded, second);
    EXPECT_EQ(second, first);
}

TEST_F(MemoryImage, DataEndFollowsTheLastRowWritten) {
    QString text;
    ListToImage(QStringList{"edCzasWyj1=40"}, text);
    EXPECT_EQ(text.size(), 2 * 0x1DF0); // the empty text of edKodOpis_20 ends at 0x1DF0
    // The value 40 sits at address 4 with its low byte first, as 28 00; the four bytes before it
    // are zero.
    EXPECT_TRUE(text.startsWith("000000002800"));

    ListToImage(QStringList{"edKodOpis_20=" + QString(19, 'x')}, text);
    // The length byte and 19 characters take 20 bytes from 0x1DEF, so the image ends at 0x1E03.
    EXPECT_EQ(text.size(), 2 * 0x1E03);
}

// A device image whose description length byte is too large: the text stops at its field.
TEST_F(MemoryImage, DeviceLengthByteNeverReadsTheNextField) {
    QStringList list = DefaultList();
    // Put in front of the default line of the same name, so that this value is the one found.
    list.prepend("edWeOpis_2=drugie wejście");
    QString text;
    ListToImage(list, text);
    PutHexByte(text, 0x16A7, 0xFF); // edWeOpis_1: length 255
    QStringList decoded;
    ImageToList(decoded, text);
    const QString first = GetValueStr(decoded, "edWeOpis_1", "-");
    EXPECT_EQ(first.size(), 19);
    EXPECT_FALSE(first.contains("drugie"));
    EXPECT_EQ(GetValueStr(decoded, "edWeOpis_2", "-"), "drugie wejście");
}

TEST_F(MemoryImage, DecodesOnlyTheRowsInsideTheText) {
    QStringList list;
    // A hundred digits are 50 bytes, so only rows that start below address 50 can be decoded.
    ImageToList(list, QString(100, '0'));
    int expected = 0;
    for (const TDataRec& r : QX417DataRecs())
        expected += r.Address < 50;
    EXPECT_EQ(list.size(), expected);
    EXPECT_EQ(GetValueStr(list, "edCzasWyj1", "-"), "0");
    EXPECT_EQ(GetValueStr(list, "edWyczas_1", "-"), "-"); // at 0x48 = 72
}

TEST_F(MemoryImage, BufTxtGetsOneMaskedLinePerConversion) {
    {
        QFile f(DumpPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // An earlier line shows that a conversion adds to the file and does not replace it.
        f.write("earlier\r\n");
    }
    QStringList list = DefaultList();
    list.prepend("edHasloAPN1=sekret");
    list.prepend("edCipherKey=A782CB70AD9A359B5527D5B6C9FED4AF");
    list.prepend("edKbKod_7=4321");
    QString text;
    ListToImage(list, text);
    QStringList decoded;
    ImageToList(decoded, text);
    EXPECT_EQ(GetValueStr(decoded, "edHasloAPN1", ""), "sekret");

    const QStringList lines = DumpLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "earlier");
    // Encoding and decoding pass through the same image, so both must leave the same line.
    EXPECT_EQ(lines[1], lines[2]);
    const QString& line = lines[1];
    ASSERT_EQ(line.size(), text.size());
    // The PIN starts at byte 0x0B6D, which is 2925, so its digits start at character 5850.
    EXPECT_EQ(line.mid(5850, 8), "********"); // characters 5851 to 5858: the SIM PIN
    EXPECT_NE(line.mid(5842, 8), "********");
    // Each secret is searched for in the form the image would show: characters as hex codes for
    // the PIN and the password, plain digits for the key and the packed user codes.
    for (const char* secret : {"38343632" /* 8462 */, "A782CB70AD9A359B5527D5B6C9FED4AF",
                               "73656B726574" /* sekret */, "4321", "7169"})
        EXPECT_FALSE(line.contains(secret)) << secret;
    // only the secret fields differ from the image
    for (int i = 0; i < line.size(); ++i) {
        if (line[i] != text[i]) {
            EXPECT_EQ(line[i], '*') << i;
        }
    }
    // 4 PIN bytes, two passwords of 51, a key of 16 and twenty user codes of 2 make 162 bytes, so
    // 324 asterisks. The whole field is masked, so the length of a password does not show either.
    EXPECT_EQ(line.count('*'), 2 * (4 + 51 + 51 + 16 + 20 * 2));
}

// A Buf.txt that cannot be written leaves the conversions whole.
TEST_F(MemoryImage, UnwritableBufTxtNeverStopsAConversion) {
    // The folder does not exist, so the file cannot be created; DumpBuffer reports this only
    // through its result.
    SetDumpFileName(QString::fromStdString((dir / "no-such-folder" / "Buf.txt").string()));
    EXPECT_FALSE(DumpBuffer("00"));
    QString text;
    ASSERT_NO_THROW(ListToImage(DefaultList(), text));
    EXPECT_EQ(text.size(), 2 * 0x1DF0);
    QStringList decoded;
    ASSERT_NO_THROW(ImageToList(decoded, text));
    EXPECT_EQ(decoded.size(), 1351);
}

TEST(MemoryImageDispatch, KindWithoutCodecIsReportedAndSkipped) {
    QStringList boxes;
    // Collects the texts of message boxes, which would otherwise wait for a person. The handler
    // refers to the local list, so the previous one has to be put back before the test ends.
    const TMessageHandler previous = SetMessageHandler([&](const TMessageRequest& r) {
        boxes << r.Text;
        return idOk;
    });
    TDataRecs recs(3);
    recs[0].Name = "a";
    recs[0].Kind = 2;
    recs[0].Address = 0;
    recs[1].Name = "b";
    // No codec serves kind 11. Its byte stays 00 in the image, the rows around it are still
    // converted, and each direction reports it once, hence the two messages.
    recs[1].Kind = 11;
    recs[1].Address = 1;
    recs[2].Name = "c";
    recs[2].Kind = 2;
    recs[2].Address = 2;
    QString text;
    SetDumpFileName("/nonexistent-folder/Buf.txt");
    ListToImage(recs, {"a=1", "b=2", "c=3"}, text);
    EXPECT_EQ(text, "010003");
    QStringList out;
    ImageToList(recs, out, text);
    EXPECT_EQ(out, (QStringList{"a=1", "c=3"}));
    EXPECT_EQ(boxes, (QStringList{"Opcja niezaimplementowana", "Opcja niezaimplementowana"}));
    SetMessageHandler(previous);
    SetDumpFileName(QString());
}

TEST(MemoryImageDispatch, ValueThatCannotBeEncodedStopsTheConversion) {
    InitQX417Defs();
    SetDumpFileName("/nonexistent-folder/Buf.txt");
    // Given a value beforehand to show that a conversion that throws leaves the caller's text
    // alone, with no half-made image in it.
    QString text = "unchanged";
    EXPECT_THROW(ListToImage({"edCzasWyj1=abc"}, text), EConvertError);
    EXPECT_THROW(ListToImage({"edCipherKey=XYZ"}, text), EConvertError);
    EXPECT_EQ(text, "unchanged");
    SetDumpFileName(QString());
}
