/*
 * Checks the codecs that carry values between "name=value" lines and fields of a byte image. A
 * table drives the main test: each row presets an image, encodes a value, compares the returned
 * position and the bytes, then decodes that same image, so the decoder reads what the encoder
 * wrote. The other tests cover fields sharing a word, unreadable text, number limits, conversion
 * errors, walks over whole record lists and the bit and byte helpers. Where a walk meets a kind it
 * cannot handle, ScriptedMessages collects the message boxes.
 */
#include "ScriptedMessages.h"
#include "foundation/CommonTools.h"
#include "foundation/ModCodecs.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// A 16 KB image whose first bytes a case presets.
struct Image {
    // The array has no initial value of its own, so it is zeroed first; bytes a case does not
    // preset are then known to be 0. The start bytes must fit the 16384 bytes, as the copy does
    // not check.
    explicit Image(std::vector<uint8_t> start = {}) {
        bytes.fill(0);
        std::copy(start.begin(), start.end(), bytes.begin());
    }
    std::vector<uint8_t> At(int pos, int count) const {
        return std::vector<uint8_t>(bytes.begin() + pos, bytes.begin() + pos + count);
    }
    std::array<uint8_t, 16384> bytes;
};

std::vector<uint8_t> Chars(const char* text) {
    return std::vector<uint8_t>(text, text + strlen(text));
}

struct RowCase {
    const char* what;
    TDataRec rec;
    const char* value; // list value of "v"; nullptr: the name is missing
    std::vector<uint8_t> before;
    std::vector<uint8_t> after; // bytes at the row's address
    int end;                    // returned position
    // A nullptr here means the decoder must still give one line, but its value is not compared.
    const char* decoded;        // the value the decoder gives back
};

// The meaning of the two parameters depends on the kind: for a bit field they are the lowest bit
// and the width, for padded text the fill character and the length.
TDataRec Row(uint8_t kind, uint16_t address = 0, uint16_t p1 = 0, uint16_t p2 = 0) {
    TDataRec r;
    r.Name = "v";
    r.Kind = kind;
    r.Address = address;
    r.Param1 = p1;
    r.Param2 = p2;
    return r;
}

// Some rows by numbers. Bit field: 5 at bit 2, width 3, turns 0xFF into 0xE3 + 0x14 = 0xF7. Hours:
// the word counts minutes, so 2 hours over 45 gives 165 = 0xA5. DHM: 02:03:04 is 2880 + 180 + 4 =
// 3064 minutes = 0x0BF8, written low byte first as "F80B". HMS: one hour is 3600 seconds = 0x0E10.
// BCD text: the fill ':' is 0x3A, whose low nibble A pads "12" to 0x12 0xAA. The IP value comes
// back negative because it is decoded as a signed 32-bit number.
const RowCase kRows[] = {
    {"bit 3 set", Row(dkBit, 0, 3), "1", {0x81}, {0x89}, 1, "1"},
    {"bit 0 cleared", Row(dkBit, 0, 0), "0", {0xFF}, {0xFE}, 1, "0"},
    {"bit field keeps other bits", Row(dkBitField, 0, 2, 3), "5", {0xFF}, {0xF7}, 1, "5"},
    {"bit field masks the value", Row(dkChoiceBitField, 0, 4, 2), "7", {0x00}, {0x30}, 1, "3"},
    {"byte", Row(dkByte, 2), "258", {}, {0x02}, 3, "2"},
    {"word little-endian", Row(dkWord, 1), "4660", {}, {0x34, 0x12}, 3, "4660"},
    {"word minus one", Row(dkWordMinus1), "65536", {}, {0xFF, 0xFF}, 2, "65536"},
    {"padded text", Row(dkPaddedText, 0, ' ', 5), "ab", {}, Chars("ab   "), 5, "ab   "},
    {"padded text cut", Row(dkPaddedText, 0, 0, 2), "abc", {}, Chars("ab"), 2, "ab"},
    {"padded text with NUL", Row(dkPaddedText, 0, 0, 3), "a", {}, {'a', 0, 0}, 3, nullptr},
    {"Polish text in Windows-1250", Row(dkPaddedText, 0, ' ', 2), "ąŁ", {}, {0xB9, 0xA3}, 2, "ąŁ"},
    {"text default when empty",
     Row(dkPaddedTextDef, 0, '#', 6),
     "",
     {},
     Chars("    ##"),
     6,
     "    ##"},
    {"text unset reads empty", Row(dkPaddedTextDef, 0, ' ', 4), "", {}, Chars("    "), 4, ""},
    {"hours keep minutes", Row(dkHours), "2", {45, 0}, {0xA5, 0x00}, 2, "2"},
    {"minutes keep hours", Row(dkMinutes), "30", {0x78, 0x00}, {0x96, 0x00}, 2, "30"},
    {"BCD text fill 0", Row(dkBCDText, 0, '0', 4), "5678", {}, {0x56, 0x78}, 2, "5678"},
    {"BCD text fill colon", Row(dkBCDText, 0, ':', 4), "12", {}, {0x12, 0xAA}, 2, "12AA"},
    {"BCD text odd length", Row(dkBCDText, 0, '0', 3), "123", {}, {0x12, 0x30}, 2, "1230"},
    {"BCD text of a device", Row(dkBCDText, 0, 0, 4), "12D0", {}, {0x12, 0xD0}, 2, "12D0"},
    {"decimal text", Row(dkDecimalText, 0, 0, 3), "7", {}, Chars("007"), 3, "7"},
    {"decimal text keeps last", Row(dkDecimalText, 0, 0, 3), "12345", {}, Chars("345"), 3, "345"},
    {"decimal text negative", Row(dkDecimalText, 0, 0, 5), "-1", {}, Chars("-0001"), 5, "-1"},
    {"IP text", Row(dkIPText), "3232235781", {}, Chars("192.168.001.005"), 15, "-1062731515"},
    {"hex text", Row(dkHexText, 0, 0, 4), "255", {}, Chars("00FF"), 4, "255"},
    {"hex text high bit",
     Row(dkHexText, 0, 0, 8),
     "4294967295",
     {},
     Chars("FFFFFFFF"),
     8,
     "4294967295"},
    {"DHM one day", Row(dkDHMHex), "01:00:00", {}, Chars("A005"), 4, "01:00:00"},
    {"DHM mixed", Row(dkDHMHex), "02:03:04", {}, Chars("F80B"), 4, "02:03:04"},
    {"DHM missing name is zero", Row(dkDHMHex), nullptr, {}, Chars("0000"), 4, "00:00:00"},
    {"BCD", Row(dkBCD, 0, 0, 2), "12", {}, {0x12}, 1, "12"},
    {"BCD odd keeps low nibble", Row(dkBCD, 0, 0, 3), "123", {0xFF, 0xFF}, {0x12, 0x3F}, 2, "123"},
    {"BCD pads left", Row(dkBCD, 0, 0, 4), "7", {}, {0x00, 0x07}, 2, "0007"},
    {"HMS one hour", Row(dkHMSWord), "01:00:00", {}, {0x10, 0x0E}, 2, "01:00:00"},
    {"HMS missing name is zero", Row(dkHMSWord), nullptr, {0xFF, 0xFF}, {0, 0}, 2, "00:00:00"},
};

TEST(Codecs, EncodeAndDecodeEachKind) {
    for (const RowCase& c : kRows) {
        SCOPED_TRACE(c.what);
        Image image(c.before);
        // The foreign line in front makes sure that the value is looked up by name and not by
        // position.
        QStringList list = {"other=1"};
        if (c.value) list.append(QString("v=") + QString::fromUtf8(c.value));
        // The result is the position just after the field, counted from the start of the image: a
        // byte at address 2 gives 3.
        EXPECT_EQ(EncodeDataRec(image.bytes.data(), list, c.rec), c.end);
        EXPECT_EQ(image.At(c.rec.Address, static_cast<int>(c.after.size())), c.after);
        QStringList out;
        ASSERT_TRUE(DecodeDataRec(image.bytes.data(), out, c.rec));
        ASSERT_EQ(out.size(), 1);
        if (c.decoded) {
            EXPECT_EQ(out[0], QString("v=") + QString::fromUtf8(c.decoded));
        }
    }
}

TEST(Codecs, HoursThenMinutesOnAZeroWord) {
    Image image;
    const QStringList list = {"h=2", "m=30"};
    // Each call replaces only its own share of the word: hours make it 2 * 60 = 120, then minutes
    // replace the remainder of 0 with 30, giving 150.
    PutHoursOfWord(image.bytes.data(), list, 0, "h");
    PutMinutesOfWord(image.bytes.data(), list, 0, "m");
    EXPECT_EQ(image.At(0, 2), std::vector<uint8_t>({0x96, 0x00})); // 150
}

TEST(Codecs, NumberFieldsThatDoNotParseGiveZero) {
    struct Case {
        uint8_t kind;
        const char* field;
        int len;
        // Blanks around a number are ignored and "$" is accepted as a hex prefix, so "$1A" gives
        // 26. Text that is no number gives 0 without an error, unlike on the encoding side.
        const char* decoded;
    } cases[] = {
        {dkDecimalText, " 12 ", 4, "12"}, {dkDecimalText, "ab", 2, "0"},
        {dkDecimalText, "   ", 3, "0"},   {dkHexText, " 1F ", 4, "31"},
        {dkHexText, "xyz!", 4, "0"},      {dkHexText, "$1A", 3, "26"},
        {dkIPText, "abc.1.2", 7, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Image image(Chars(c.field));
        QStringList out;
        DecodeDataRec(image.bytes.data(), out, Row(c.kind, 0, 0, static_cast<uint16_t>(c.len)));
        // value(0) yields an empty string when nothing was decoded, so a missing line fails the
        // comparison instead of stopping the program.
        EXPECT_EQ(out.value(0), QString("v=") + c.decoded);
    }
}

TEST(Codecs, NumberFieldsHoldTheirSpan) {
    // The limits follow from the storage: 3 bits hold up to 7, two BCD digits up to 99. Hours must
    // leave room for any minutes in the same word: 1091 * 60 + 59 = 65519 fits 16 bits, while 1092
    // * 60 + 59 = 65579 does not. The word-minus-one kind reaches 65536, since it stores one less.
    const struct {
        TDataRec Rec;
        int64_t Value;
        bool Holds;
    } cases[] = {
        {Row(dkBit), 1, true},
        {Row(dkBit), 2, false},
        {Row(dkBitField, 0, 2, 3), 7, true},
        {Row(dkBitField, 0, 2, 3), 8, false},
        {Row(dkByte), 255, true},
        {Row(dkByte), 256, false},
        {Row(dkByte), -1, false},
        {Row(dkWord), 65536, false},
        {Row(dkWordMinus1), 0, true},
        {Row(dkWordMinus1), 65536, true},
        {Row(dkWordMinus1), 65537, false},
        {Row(dkDecimalText, 0, 0, 5), 99999, true},
        {Row(dkDecimalText, 0, 0, 5), 100000, false},
        {Row(dkShortText), -5, true},
        {Row(dkHours), 1091, true},
        {Row(dkHours), 1092, false},
        {Row(dkMinutes), 60, false},
        {Row(dkBCD, 0, 0, 2), 99, true},
        {Row(dkBCD, 0, 0, 2), 100, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldHoldsNumber(c.Rec, c.Value), c.Holds) << int(c.Rec.Kind) << " " << c.Value;
}

// A name that is present with an unreadable value throws, whereas for the DHM and HMS kinds a
// missing name counts as zero. The two IP values lie just outside the accepted span: one above the
// largest unsigned and one below the smallest signed 32-bit number.
TEST(Codecs, BadValuesRaiseConversionErrors) {
    struct Case {
        uint8_t kind;
        const char* value;
    } cases[] = {
        {dkByte, "x"},       {dkWord, ""},     {dkDHMHex, "1:00"},       {dkDHMHex, "aa:bb:cc"},
        {dkHMSWord, "12:3"}, {dkHMSWord, "0"}, {dkIPText, "4294967296"}, {dkIPText, "-2147483649"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Image image;
        EXPECT_THROW(EncodeDataRec(image.bytes.data(), {QString("v=") + c.value}, Row(c.kind)),
                     EConvertError);
    }
}

TEST(Codecs, WalkShowsUnknownKindsAndGoesOn) {
    ScriptedMessages boxes;
    Image image;
    // The second and third records are kinds the walk does not handle. Each costs one message box,
    // and the walk still reaches the word at 10, whose end gives the 12.
    TDataRecs recs = {Row(dkByte, 0), Row(dkChoiceByte, 1), Row(99, 2), Row(dkWord, 10)};
    recs[1].Name = "c";
    recs[3].Name = "w";
    const QStringList list = {"v=5", "c=1", "w=7"};
    EXPECT_EQ(EncodeDataRecs(image.bytes.data(), list, recs), 12);
    EXPECT_EQ(image.bytes[0], 5);
    EXPECT_EQ(image.bytes[10], 7);
    EXPECT_EQ(boxes.Texts(),
              QStringList({"Opcja niezaimplementowana", "Opcja niezaimplementowana"}));

    QStringList out;
    DecodeDataRecs(image.bytes.data(), out, recs);
    // Unhandled kinds add no line, so "c" is absent from the result.
    EXPECT_EQ(out, QStringList({"v=5", "w=7"}));
    // The recorder keeps counting: two boxes from encoding and two more from decoding.
    EXPECT_EQ(boxes.shown.size(), 4);
}

TEST(Codecs, WalkUsesTheProgramsExtraKinds) {
    ScriptedMessages boxes;
    Image image;
    const TDataRecs recs = {Row(dkShortText, 20)};
    const int end = EncodeDataRecs(image.bytes.data(), {"v=ab"}, recs,
                                   [](uint8_t*, const QStringList&, const TDataRec& r) {
                                       return r.Kind == dkShortText ? r.Address + 3 : -1;
                                   });
    EXPECT_EQ(end, 23);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST(Codecs, Helpers) {
    EXPECT_EQ(IntToHexPadded(255, 4), "00FF");
    // The width is a minimum: longer numbers keep all their digits.
    EXPECT_EQ(IntToHexPadded(0x12345, 2), "12345");
    EXPECT_EQ(IPToText(0xC0A80105), "192.168.001.005");
    // The first character goes into the lowest byte, so "AB" gives 0x4241. Only four characters
    // fit, and the E of "ABCDE" is dropped.
    EXPECT_EQ(StrToRawInt("AB"), 0x4241u);
    EXPECT_EQ(StrToRawInt("ABCDE"), 0x44434241u);
    EXPECT_EQ(StrToRawInt(""), 0u);
    uint8_t b[2] = {0xF0, 0};
    EXPECT_EQ(SetBitField(b, 0, 1, 3, 0), 1);
    EXPECT_EQ(b[0], 0xF0);
    // The last argument is the width: 0xF0 shifted right by 4 is 0x0F, width 2 keeps 0x03 of it,
    // and width 0 applies no mask.
    EXPECT_EQ(ExtractBits(b, 0, 4, 0), 0x0Fu);
    EXPECT_EQ(ExtractBits(b, 0, 4, 2), 0x03u);
    // A table's shift past every bit: nothing written, nothing read.
    EXPECT_EQ(SetBitField(b, 0, 40, 1, 1), 1);
    EXPECT_EQ(b[0], 0xF0);
    EXPECT_EQ(ExtractBits(b, 0, 32, 0), 0u);
    // Only the low 16 bits are stored, so 0x1234ABCD reads back as 0xABCD.
    EXPECT_EQ(PutWordLE(b, 0, 0x1234ABCD), 2);
    EXPECT_EQ(GetWordLE(b, 0), 0xABCD);
}

} // namespace
