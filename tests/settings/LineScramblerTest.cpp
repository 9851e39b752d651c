/*
 * Pins the scrambler to one known text and checks that unscrambling restores what was scrambled,
 * for raw bytes, single lines and lists. The line number changes the result, so a line has to be
 * unscrambled with the same key and number it was scrambled with. An empty line stays empty.
 */
#include "foundation/LineScrambler.h"

#include "platform/Win1250.h"

#include <gtest/gtest.h>

TEST(LineScrambler, KnownLine) {
    EXPECT_EQ(ScrambleLine("Application=Tolvern2009", 0, 0),
              "BEAHAHMGJGDGBGEHJGPGOGNDEFPGMGGHFGCHOGCDADADJD");
    EXPECT_EQ(UnscrambleLine("BEAHAHMGJGDGBGEHJGPGOGNDEFPGMGGHFGCHOGCDADADJD", 0, 0),
              "Application=Tolvern2009");
    EXPECT_EQ(ScrambleLine("", 0x1234, 7), "");
    EXPECT_NE(ScrambleLine("Device=26", 0, 0), ScrambleLine("Device=26", 0, 1));
}

TEST(LineScrambler, EveryByteRoundTripsAsLettersAToUnderscore) {
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all += char(i);
    for (const uint16_t key : {0x0000, 0x0001, 0x00F0, 0x1234, 0xABCD, 0xFFFF}) {
        for (const uint16_t index : {0, 1, 300}) {
            const QByteArray s = ScrambleBytes(all, key, index);
            // Each byte becomes two letters, so 256 bytes give 512.
            ASSERT_EQ(s.size(), 512);
            for (const char c : s)
                ASSERT_TRUE(c >= 'A' && c <= '_') << key << " " << index;
            EXPECT_EQ(UnscrambleBytes(s, key, index), all) << key << " " << index;
            // the text form carries the same bytes
            const QString text = FromWin1250(all);
            EXPECT_EQ(UnscrambleLine(ScrambleLine(text, key, index), key, index), text);
        }
    }
}

TEST(LineScrambler, PolishTextAndOddLength) {
    const QString line = QString::fromUtf8("InfoText0=Sklep Łódź, ul. Żółta");
    EXPECT_EQ(UnscrambleLine(ScrambleLine(line, 0, 5), 0, 5), line);
    // a last unpaired letter is dropped
    EXPECT_EQ(UnscrambleBytes(ScrambleBytes("ab", 0, 0) + "Q", 0, 0), "ab");
}

TEST(LineScrambler, ListsUseTheLineNumber) {
    QStringList list{"Application=Tolvern2009", "", "Device=26"};
    ScrambleLines(list, 0);
    EXPECT_EQ(list[0], "BEAHAHMGJGDGBGEHJGPGOGNDEFPGMGGHFGCHOGCDADADJD");
    EXPECT_EQ(list[1], "");
    // The empty entry before it still counts as a line, so this one is scrambled with number 2,
    // not 1.
    EXPECT_EQ(list[2], ScrambleLine("Device=26", 0, 2));
    UnscrambleLines(list, 0);
    EXPECT_EQ(list, QStringList({"Application=Tolvern2009", "", "Device=26"}));
}
