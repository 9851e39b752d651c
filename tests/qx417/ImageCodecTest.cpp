// The codecs of kinds 7 and 17, the hex image text and the masking of secret fields.
#include "qx417/QX417Defs.h"

#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {
using Image = std::array<uint8_t, ImageSize>;
} // namespace

TEST(ShortText, CodecCases) {
    struct Case {
        const char* Value;
        uint16_t Field;
        // Kept as raw bytes, since stored text is in a one-byte code page while the value in the
        // list is Unicode.
        const char* Stored; // the bytes after the length byte
        const char* ReadBack;
    };
    // A field of 20 holds the length byte and at most 19 characters, so the 22-character value
    // loses its last three. The Polish word takes 6 bytes in the code page, one for each letter,
    // though its UTF-8 form is longer.
    const Case cases[] = {
        {"", 20, "", ""},
        {"abc", 20, "abc", "abc"},
        {"0123456789012345678", 20, "0123456789012345678", "0123456789012345678"},
        {"0123456789012345678XYZ", 20, "0123456789012345678", "0123456789012345678"}, // cut
        {"Zażółć", 41, "Za\xBF\xF3\xB3\xE6", "Zażółć"},                               // 1250
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        Image image{};
        // A filler that none of the stored values contains, so a byte written too far shows up.
        image.fill(0xEE);
        const QStringList list{QString("n=") + QString::fromUtf8(c.Value)};
        // The result is the address after the last byte written and not the end of the field:
        // "abc" at address 10 gives 14, although the field runs to 29.
        const uint16_t end = PutShortText(image.data(), list, 10, "n", c.Field);
        const QByteArray stored(c.Stored);
        EXPECT_EQ(end, 10 + 1 + stored.size());
        EXPECT_EQ(image[10], stored.size());
        EXPECT_EQ(QByteArray(reinterpret_cast<char*>(image.data()) + 11, stored.size()), stored);
        EXPECT_EQ(image[end], 0xEE); // the next field is untouched
        QStringList out;
        GetShortText(image.data(), out, 10, "n", c.Field);
        EXPECT_EQ(out, QStringList{QString("n=") + QString::fromUtf8(c.ReadBack)});
    }
}

// A length byte from the device larger than its field reads only the field.
TEST(ShortText, DecoderClampsTheLengthToTheField) {
    Image image{};
    // Claims 255 characters where the field of 20 has room for 19.
    image[0] = 0xFF;
    for (int i = 1; i < 40; ++i)
        image[i] = 'a' + i % 26;
    QStringList out;
    GetShortText(image.data(), out, 0, "edWeOpis_1", 20);
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out[0].size(), QString("edWeOpis_1=").size() + 19);
    // at the very end of the image it never reads past it
    image[ImageSize - 2] = 200;
    out.clear();
    // Only one byte is left after the length byte, so of the 200 claimed characters one is read.
    // With "x=" in front the line is three characters long.
    GetShortText(image.data(), out, ImageSize - 2, "x", 0);
    EXPECT_EQ(out[0].size(), 3);
}

TEST(HexBlock, CodecCases) {
    struct Case {
        const char* Value;
        uint16_t Count;
        std::vector<uint8_t> Bytes;
        const char* ReadBack;
    };
    // Count is in bytes, two digits each. Padding comes before cutting: "12345" becomes "012345",
    // of which two bytes keep 01 and 23, and the 45 is lost. Short values get their zeros on the
    // left, so they keep their worth as numbers.
    const std::vector<Case> cases = {
        {"ABC", 2, {0x0A, 0xBC}, "0ABC"},
        {"", 2, {0x00, 0x00}, "0000"},
        {"0", 7, {0, 0, 0, 0, 0, 0, 0}, "00000000000000"},
        {"00010000000000", 7, {0x00, 0x01, 0, 0, 0, 0, 0}, "00010000000000"},
        {"a7c0", 2, {0xA7, 0xC0}, "A7C0"},
        {"112233", 2, {0x11, 0x22}, "1122"}, // a longer text gives its first bytes
        {"12345", 2, {0x01, 0x23}, "0123"},  // an odd longer one is padded first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        Image image{};
        image.fill(0xEE);
        const uint16_t end = PutHexBlock(image.data(), {QString("k=") + c.Value}, 4, "k", c.Count);
        EXPECT_EQ(end, 4 + c.Bytes.size());
        EXPECT_EQ(std::vector<uint8_t>(image.begin() + 4, image.begin() + end), c.Bytes);
        EXPECT_EQ(image[end], 0xEE);
        QStringList out;
        GetHexBlock(image.data(), out, 4, "k", c.Count);
        EXPECT_EQ(out, QStringList{QString("k=") + c.ReadBack});
    }
    // The conversion error names the pair; the bytes before it are written.
    for (const auto& [value, pair] :
         {std::pair{"k=12G4", "'$G4'"}, std::pair{"k= 1", "'$ 1'"}, std::pair{"k=-1", "'$-1'"}}) {
        Image image{};
        try {
            PutHexBlock(image.data(), {value}, 0, "k", 2);
            ADD_FAILURE() << value;
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), std::string(pair) + " is not a valid integer value");
        }
        // For "12G4" the first pair is already in the image when the second one fails, so a caller
        // must not use the image after this error.
        EXPECT_EQ(image[0], value == std::string("k=12G4") ? 0x12 : 0x00) << value;
    }
}

TEST(HexText, Helpers) {
    QString t;
    // The position counts bytes, not characters, and a text that is too short is first filled with
    // zeros up to it.
    PutHexByte(t, 2, 0xAB);
    EXPECT_EQ(t, "0000AB");
    PutHexByte(t, 0, 0x05);
    EXPECT_EQ(t, "0500AB");
    // Written high byte first over bytes 1 and 2, replacing the 00 and AB there.
    PutHexWord(t, 1, 0x1234);
    EXPECT_EQ(t, "051234");
    PutHexWord(t, 3, 0xBEEF);
    EXPECT_EQ(t, "051234BEEF");
    EXPECT_EQ(GetHexByte(t, 4), 0xEF);
    // Bad digits and a position beyond the text both read as 0, so the caller cannot tell them
    // from a stored zero.
    EXPECT_EQ(GetHexByte("zz12", 0), 0);
    EXPECT_EQ(GetHexByte("zz12", 1), 0x12);
    EXPECT_EQ(GetHexByte("123", 1), 0); // beyond the text

    Image src{};
    src[0] = 0x01;
    src[1] = 0xF0;
    src[100] = 0x77;
    Image copy{};
    // The count of 2 limits only the text; the copy receives the whole image, which byte 100
    // proves.
    ImageToHex(src.data(), t, 2, copy.data());
    EXPECT_EQ(t, "01F0");
    EXPECT_EQ(copy, src);

    Image dst{};
    dst.fill(0x55);
    uint16_t length = 0;
    // Three digits make one whole byte; the single digit left over is dropped, and the byte after
    // stays as it was.
    HexToImage("A0B", dst.data(), length);
    EXPECT_EQ(length, 1);
    EXPECT_EQ(dst[0], 0xA0);
    EXPECT_EQ(dst[1], 0x55);
    // With a base image given, the bytes beyond the text come from that image and not from what
    // the target held before.
    HexToImage("FF", dst.data(), length, src.data());
    EXPECT_EQ(dst[0], 0xFF);
    EXPECT_EQ(dst[1], 0xF0);
    EXPECT_EQ(dst[100], 0x77);
}

TEST(MaskSecrets, MasksTheSecretFieldsAsFarAsTheTextReaches) {
    InitQX417Defs();
    EXPECT_EQ(MaskSecrets("0011"), "0011");
    // The text ends just after byte 0x0B6D, the first of the four PIN bytes. That byte must be
    // masked although the rest of the field is cut off, and the byte before it must stay readable.
    const QString upToPin = QString(2 * 0x0B6E, '0');
    EXPECT_TRUE(MaskSecrets(upToPin).endsWith("00**"));
}
