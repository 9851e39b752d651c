// One field of an AT or panel block between the configuration list and the block.
#include "devlib/BlockFields.h"
#include "LibEngineFixture.h"
#include "foundation/CommonTools.h"
#include "foundation/ModConsts.h"

#include <vector>

namespace {

// Selects the AT or the panel pair of functions; the same kind number can be laid out differently
// in the two, as kind 7 is.
enum TFamily { AT, Panel };

// Builds a table row in which only the kind, its two parameters and the name vary. The meaning of
// the parameters depends on the kind: a fill character and a length for 10, a bit position and a
// width for 12.
TDataRec Row(uint8_t Kind, uint16_t Param1 = 0, uint16_t Param2 = 0,
             const QString& Name = QStringLiteral("edF")) {
    TDataRec r;
    r.Name = Name;
    r.Kind = Kind;
    r.Address = 999; // the position is the caller's, never the row's address
    r.Param1 = Param1;
    r.Param2 = Param2;
    r.SubIndex = 255;
    return r;
}

using BlockFields = LibEngineTest;

TEST_F(BlockFields, Encode) {
    struct Case {
        const char* what;
        TFamily family;
        std::vector<TDataRec> rows; // all at Pos, the block's end the largest result
        QStringList list;
        // The capacity is the index just past the last usable byte, not a length from pos: pos 5
        // with capacity 8 leaves room for three bytes.
        int pos, capacity;
        // A closing 0xEE is the fill value and shows that the byte after the field was not
        // touched.
        std::vector<uint8_t> bytes; // the block from Pos on
        // The position after the field, or -1 when nothing was written.
        int end;
        // Only a kind that the family does not know raises a box; a field that does not fit fails
        // silently with -1.
        int boxes;
    };
    // Worked values: kind 14 takes the number as unsigned 32-bit and writes its four bytes as
    // three-digit parts. Kind 10 packs the low half of each character, so the fill ':' (0x3A)
    // becomes A. Kind 11 keeps the low byte, 258 - 256 = 2. Six characters at 12 would end at 18,
    // past 16, so nothing is written. Panel text spends one byte on its length, so three free
    // bytes hold the length 2 and two characters.
    const Case cases[] = {
        {"13 keeps the first Len characters",
         AT,
         {Row(13, 0, 3)},
         {"edF=12345"},
         2,
         16,
         {'1', '2', '3', 0xEE},
         5,
         0},
        {"13 fills with zeros", AT, {Row(13, 0, 4)}, {"edF=7"}, 0, 16, {'0', '0', '0', '7'}, 4, 0},
        {"14 of a negative 32-bit address",
         AT,
         {Row(14)},
         {"edF=-1062731775"},
         0,
         16,
         {'1', '9', '2', '.', '1', '6', '8', '.', '0', '0', '0', '.', '0', '0', '1'},
         15,
         0},
        {"10 with fill :", AT, {Row(10, ':', 4)}, {"edF=12"}, 1, 16, {0x12, 0xAA, 0xEE}, 3, 0},
        {"8 and 9 share one word",
         AT,
         {Row(8, 0, 0, "edH"), Row(9, 0, 0, "edM")},
         {"edH=2", "edM=30"},
         0,
         16,
         {0x96, 0x00},
         2,
         0},
        {"11 is a byte", AT, {Row(11)}, {"edF=258"}, 3, 16, {0x02, 0xEE}, 4, 0},
        {"7 as it stands", AT, {Row(7)}, {"edF=ABC"}, 5, 16, {'A', 'B', 'C', 0xEE}, 8, 0},
        {"7 stops at the capacity",
         AT,
         {Row(7)},
         {"edF=ABCDEF"},
         5,
         8,
         {'A', 'B', 'C', 0xEE},
         8,
         0},
        {"17 is no AT kind", AT, {Row(17)}, {"edF=1"}, 0, 16, {0xEE}, -1, 1},
        {"a field past the block", AT, {Row(5, ' ', 6)}, {"edF=x"}, 12, 16, {0xEE}, -1, 0},
        {"7 at the block's end", AT, {Row(7)}, {"edF=x"}, 16, 16, {}, -1, 0},
        {"panel 7 at the block's end", Panel, {Row(7)}, {"edF=x"}, 16, 16, {}, -1, 0},
        {"panel 7 with a length byte",
         Panel,
         {Row(7)},
         {"edF=Łódź"},
         3,
         16,
         {0x04, 0xA3, 0xF3, 0x64, 0x9F, 0xEE},
         8,
         0},
        {"panel 7 cut at the capacity",
         Panel,
         {Row(7)},
         {"edF=Łódź"},
         3,
         6,
         {0x02, 0xA3, 0xF3},
         6,
         0},
        {"panel 12 keeps the byte's other bits",
         Panel,
         {Row(12, 4, 3)},
         {"edF=5"},
         0,
         16,
         {0xDE},
         1,
         0},
        {"panel 13 is no panel kind", Panel, {Row(13, 0, 3)}, {"edF=5"}, 0, 16, {0xEE}, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.shown.clear();
        // Longer than any capacity used, so an overrun stays in the vector and shows as a changed
        // 0xEE. Kind 12 also needs the pattern: 5 in bits 4 to 6 of 0xEE gives 0xDE, with the
        // other bits kept.
        std::vector<uint8_t> block(32, 0xEE);
        // Hours and minutes are merged into what the word already holds, so it must start at zero:
        // 2 × 60 + 30 = 150, which is 0x96.
        if (c.rows[0].Kind == 8) std::fill_n(block.begin() + c.pos, 2, 0); // a zero word
        int end = -1;
        for (const TDataRec& r : c.rows) {
            const int e = c.family == AT
                              ? EncodeATField(block.data(), c.capacity, c.list, c.pos, r)
                              : EncodePanelField(block.data(), c.capacity, c.list, c.pos, r);
            // Starting from -1, the maximum stays -1 when no row could be written.
            end = std::max(end, e);
        }
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(std::vector<uint8_t>(block.begin() + c.pos,
                                       block.begin() + c.pos + long(c.bytes.size())),
                  c.bytes);
        EXPECT_EQ(boxes.shown.size(), c.boxes);
        for (const auto& b : boxes.shown)
            EXPECT_EQ(b.Text, sOptionNotImplemented);
    }
}

TEST_F(BlockFields, Decode) {
    struct Case {
        const char* what;
        TFamily family;
        TDataRec row;
        std::vector<uint8_t> bytes; // the block from Pos on
        // Bytes from index received on did not arrive and must not be decoded, even though the
        // block has room for them.
        int pos, received;
        const char* value; // nullptr: no line
        int boxes;
    };
    // Worked values: the word 0x96 is 150 minutes, so kind 8 gives 150 / 60 = 2 and kind 9 the
    // remainder 30. Text of kind 7 at 2 with 5 received is three characters, so X and Y are left
    // out. At or past the received length it is empty but still gives a line. A panel text that
    // claims 200 with 4 received gets the three bytes after its length byte.
    const Case cases[] = {
        {"15 is a signed 32-bit number",
         AT,
         Row(15, 0, 8),
         {'F', 'F', 'F', 'F', 'F', 'F', 'F', 'F'},
         1,
         9,
         "-1",
         0},
        {"13 parses its digits", AT, Row(13, 0, 3), {' ', '4', '2'}, 0, 3, "42", 0},
        {"14 as a signed number",
         AT,
         Row(14),
         {'1', '9', '2', '.', '1', '6', '8', '.', '0', '0', '1', '.', '0', '0', '5'},
         0,
         15,
         "-1062731515",
         0},
        {"10 as hex digits", AT, Row(10, ':', 4), {0x12, 0xAA}, 0, 2, "12AA", 0},
        {"8 of a minute count", AT, Row(8), {0x96, 0x00}, 0, 2, "2", 0},
        {"9 of a minute count", AT, Row(9), {0x96, 0x00}, 0, 2, "30", 0},
        {"7 up to what arrived", AT, Row(7), {'A', 'B', 'C', 'X', 'Y'}, 2, 5, "ABC", 0},
        {"7 at the received length", AT, Row(7), {'A', 'B'}, 4, 4, "", 0},
        {"7 past the received length", AT, Row(7), {'A', 'B'}, 6, 4, "", 0},
        {"17 is no AT kind", AT, Row(17), {0}, 0, 1, nullptr, 1},
        {"panel 7 with its length byte",
         Panel,
         Row(7),
         {0x04, 0xA3, 0xF3, 0x64, 0x9F, 'x'},
         3,
         9,
         "Łódź",
         0},
        {"panel 7 claims more than arrived",
         Panel,
         Row(7),
         {200, 'a', 'b', 'c', 'd'},
         0,
         4,
         "abc",
         0},
        {"panel 11 is a byte", Panel, Row(11), {0xFE}, 0, 1, "254", 0},
        {"panel 13 is no panel kind", Panel, Row(13, 0, 2), {'1', '2'}, 0, 2, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.shown.clear();
        std::vector<uint8_t> block(32, 0);
        std::copy(c.bytes.begin(), c.bytes.end(), block.begin() + c.pos);
        QStringList list;
        // The result tells whether a line was added, so an empty text counts as success and an
        // unknown kind does not.
        const bool added =
            c.family == AT
                ? DecodeATField(block.data(), int(block.size()), c.received, list, c.pos, c.row)
                : DecodePanelField(block.data(), int(block.size()), c.received, list, c.pos, c.row);
        EXPECT_EQ(added, c.value != nullptr);
        if (c.value)
            EXPECT_EQ(list, QStringList{QStringLiteral("edF=") + QString::fromUtf8(c.value)});
        else
            EXPECT_TRUE(list.isEmpty());
        EXPECT_EQ(boxes.shown.size(), c.boxes);
    }
}

// Every value that an editor stores comes back alike through an AT block and a panel block.
TEST_F(BlockFields, RoundTripThroughABlock) {
    // Kind 7 stands last because an AT text has no length of its own: it is read up to the
    // received end and would swallow any field behind it.
    const TDataRec rows[] = {Row(0, 3),     Row(1, 2, 3),   Row(2),         Row(3),
                             Row(4),        Row(5, ' ', 6), Row(6, '.', 4), Row(10, '0', 6),
                             Row(11),       Row(12, 5, 3),  Row(13, 0, 5),  Row(14),
                             Row(15, 0, 8), Row(16),        Row(7)};
    // Paired with rows by index, so both arrays must be changed together. Values sit near limits
    // where that matters: 65535 and 65536, a full 99999 in five digits, an empty text and negative
    // numbers.
    const QString values[] = {"1",  "5",        "200", "65535", "65536", "Domek1",
                              "",   "123456",   "77",  "6",     "99999", "-1062731775",
                              "-2", "02:03:04", "Łąka"};
    for (const TFamily family : {AT, Panel}) {
        // Zeroed because bit fields keep the other bits of their byte.
        std::vector<uint8_t> block(256, 0);
        int pos = 0;
        QStringList expected;
        std::vector<std::pair<TDataRec, int>> placed;
        for (size_t i = 0; i < std::size(rows); ++i) {
            TDataRec r = rows[i];
            // The panel functions know fewer kinds; a higher one would raise a box and return -1.
            if (family == Panel && r.Kind > LastPanelKind) continue;
            // A name of its own for each row makes a value that lands in the wrong field visible.
            r.Name = QStringLiteral("ed%1").arg(i);
            const QStringList list{r.Name + '=' + values[i]};
            const int end = family == AT ? EncodeATField(block.data(), 256, list, pos, r)
                                         : EncodePanelField(block.data(), 256, list, pos, r);
            // Must stop the test here: end becomes the next position, and a -1 would put the
            // following field before the block.
            ASSERT_GT(end, pos) << r.Kind;
            placed.emplace_back(r, pos);
            expected.append(list);
            pos = end;
        }
        QStringList read;
        // Reading starts only after every field is written, so a field that spilled over its
        // neighbour is found. By now pos is the end of the last field and serves as the received
        // length.
        for (const auto& [r, at] : placed)
            if (family == AT)
                DecodeATField(block.data(), 256, pos, read, at, r);
            else
                DecodePanelField(block.data(), 256, pos, read, at, r);
        EXPECT_EQ(read, expected) << (family == AT ? "AT" : "panel");
        EXPECT_TRUE(boxes.shown.isEmpty());
    }
}

} // namespace
