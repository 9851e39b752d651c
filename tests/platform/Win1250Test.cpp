#include "platform/Win1250.h"
#include "platform/ShortString.h"

#include <gtest/gtest.h>

TEST(Win1250, EveryByteRoundTrips) {
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(static_cast<char>(i));
    const QString text = FromWin1250(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(ToWin1250(text), all);
}

TEST(Win1250, PolishLetters) {
    const QString pl = QString::fromUtf8("Zażółć gęślą jaźń ŁŚ");
    const QByteArray b = ToWin1250(pl);
    EXPECT_EQ(b.size(), pl.size());
    EXPECT_EQ(static_cast<unsigned char>(b[2]), 0xBF); // ż
    EXPECT_EQ(FromWin1250(b), pl);
}

TEST(Win1250, CharacterOutsideTheCodePageBecomesTheSubstitute) {
    // One substitute byte for a character of the basic plane and one for a pair of halves.
    EXPECT_EQ(ToWin1250(QString::fromUtf8("a日ż😀x")), QByteArray("a\x1a\xbf\x1ax"));
}

TEST(ShortString, CutsAt255AndZeroesTheRest) {
    TShortString s;
    SetShortString(s, std::string(300, 'x'));
    EXPECT_EQ(s.Len, 255);
    EXPECT_EQ(GetShortString(s), std::string(255, 'x'));
    SetShortString(s, "ab");
    EXPECT_EQ(GetShortString(s), "ab");
    EXPECT_EQ(s.Text[2], 0);
}
