/*
 * Pins the results of small text and number helpers on fixed inputs, among them empty text, too
 * few or too many arguments and values on a bound.
 */
#include "foundation/mSimples.h"

#include <gtest/gtest.h>

namespace {

// Each "@" takes the next argument: with "3" alone the second "@" stays, and of three arguments
// for two signs the third is dropped.
TEST(FormatAt, ReplacesLeftToRight) {
    struct Case {
        QString templ;
        QStringList args;
        QString expected;
    } cases[] = {
        {"Niewłaściwy format pliku @", {"/d/a.cen"}, "Niewłaściwy format pliku /d/a.cen"},
        {"bez znaku", {"x"}, "bez znaku"},
        {"linia @, kod @", {"3"}, "linia 3, kod @"},
        {"linia @, kod @", {"3", "7", "9"}, "linia 3, kod 7"},
        {"@@", {"@", "b"}, "@b"}, // an "@" inside an argument stays
        {"@", {}, "@"},
        {"", {"a"}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatAt(c.templ, c.args), c.expected) << c.templ.toStdString();
}

TEST(StrSignature, KnownValues) {
    struct Case {
        QString text;
        int32_t signature;
    } cases[] = {{"", 0}, {"a", 21457}, {"1234", -88643445}};
    for (const Case& c : cases)
        EXPECT_EQ(StrSignature(c.text), c.signature) << c.text.toStdString();
    // The order of the letters has to count, so a plain sum of the bytes would fail here.
    EXPECT_NE(StrSignature("ab"), StrSignature("ba"));
    // Polish letters count by their Windows-1250 byte (0xB9 for "ą").
    EXPECT_EQ(StrSignature(QString::fromUtf8("ą")), 60041);
}

TEST(ZeroPadLeft, PadsAndKeepsLastCharacters) {
    EXPECT_EQ(ZeroPadLeft("7", 3), "007");
    // Text longer than the width loses its leading characters.
    EXPECT_EQ(ZeroPadLeft("98765", 3), "765");
    EXPECT_EQ(ZeroPadLeft("", 2), "00");
}

TEST(InRange, Inclusive) {
    EXPECT_TRUE(InRange(1, 1, 3));
    EXPECT_TRUE(InRange(3, 1, 3));
    EXPECT_FALSE(InRange(4, 1, 3));
}

} // namespace
