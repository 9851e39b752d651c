// AT payload texts of indexed and plain, binary and text operations; the special operations.
#include "devlib/ATFTools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The record starts zeroed, so a case depends on these two fields alone.
TCommOpRec Op(uint8_t Indexed, uint8_t Binary) {
    TCommOpRec op{};
    op.Indexed = Indexed;
    op.Binary = Binary;
    return op;
}

// The block is filled with 0xEE and cut to the reported length, so a byte that was counted but not
// written shows up in the comparison. Capacity limits what the decoder may write.
std::vector<uint8_t> Decoded(const QString& Text, const TCommOpRec& Op, int Capacity = 64) {
    std::vector<uint8_t> block(static_cast<size_t>(Capacity), 0xEE);
    int len = -1;
    ATFTools::DecodeATPayload(Text, block.data(), Capacity, Op, len);
    block.resize(static_cast<size_t>(len));
    return block;
}

TEST(AtPayload, DecodesAndEncodesBack) {
    struct Case {
        uint8_t Indexed, Binary;
        const char* Text;
        std::vector<uint8_t> Block;
    };
    // An indexed payload starts with two hex digits for the index even when the rest is text:
    // "07abc" becomes 07 and three characters. Each case is encoded back to the same text.
    for (const Case& c : {
             Case{1, 1, "05AABBCC", {0x05, 0xAA, 0xBB, 0xCC}},
             Case{1, 0, "07abc", {0x07, 'a', 'b', 'c'}},
             Case{0, 1, "0102FF", {0x01, 0x02, 0xFF}},
             Case{0, 0, "Sklep", {'S', 'k', 'l', 'e', 'p'}},
             Case{0, 2, "0102", {'0', '1', '0', '2'}}, // only 1 means binary
             Case{1, 1, "03", {0x03}},
         }) {
        const TCommOpRec op = Op(c.Indexed, c.Binary);
        EXPECT_EQ(Decoded(QString::fromLatin1(c.Text), op), c.Block) << c.Text;
        QString text;
        ATFTools::EncodeATPayload(c.Block.data(), text, op, static_cast<int>(c.Block.size()));
        EXPECT_EQ(text.toStdString(), c.Text);
    }
}

// A pair that is not hex still takes its place as a 0 byte, while a lone last digit adds nothing.
// The capacity includes the index byte, so 4 leaves room for three characters. The Polish word
// becomes one byte per letter, four in all, where UTF-8 would need seven.
TEST(AtPayload, OddDigitsAndBadPairsAndTheBlockEnd) {
    const TCommOpRec binary = Op(0, 1);
    EXPECT_EQ(Decoded(QStringLiteral("0102F"), binary), (std::vector<uint8_t>{0x01, 0x02}))
        << "a lone digit is dropped";
    EXPECT_EQ(Decoded(QStringLiteral("01ZZ"), binary), (std::vector<uint8_t>{0x01, 0x00}));
    EXPECT_EQ(Decoded(QStringLiteral("0102030405"), binary, 3),
              (std::vector<uint8_t>{0x01, 0x02, 0x03}))
        << "an answer longer than the block is cut to it";
    EXPECT_EQ(Decoded(QStringLiteral("09abcdef"), Op(1, 0), 4),
              (std::vector<uint8_t>{0x09, 'a', 'b', 'c'}));
    // Text blocks travel in the device's code page.
    EXPECT_EQ(Decoded(QStringLiteral("Łódź"), Op(0, 0)),
              (std::vector<uint8_t>{0xA3, 0xF3, 0x64, 0x9F}));
}

TEST(SpecialOps, MissingSlotsAndOperations) {
    // The slots hold operation numbers and -1 marks a missing one. A slot outside the five, 5 or
    // -1, is refused as well, and the output is then -1 and not the earlier 37.
    ATFTools::SpecialOps = {2, 1, 37, -1, 35};
    int32_t op = 0;
    EXPECT_TRUE(ATFTools::GetSpecialOp(ATFTools::soEventCount, op));
    EXPECT_EQ(op, 37);
    EXPECT_FALSE(ATFTools::GetSpecialOp(ATFTools::soLastEvents, op));
    EXPECT_FALSE(ATFTools::GetSpecialOp(5, op));
    EXPECT_EQ(op, -1);
    EXPECT_FALSE(ATFTools::GetSpecialOp(-1, op));
    // The table is shared by the process, so it is left with no special operations.
    ATFTools::SpecialOps = {-1, -1, -1, -1, -1};
}

} // namespace
