/*
 * Checks the reading and writing of "name=value" lines kept in a string list, and a few text
 * helpers beside them. Reads go through a line-by-line search, or through a TListNameIndex while
 * one is alive for that very list, and both must give the same answers. Typed reads turn the found
 * text into a number and raise EConvertError when they can't. Two switches in the shared
 * FoundationOptions change how values are added and how wide integers may be, so a test that turns
 * one on must turn it off again for the tests that follow.
 */
#include "PolishLocale.h"
#include "foundation/CommonTools.h"
#include "foundation/FoundationOptions.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

namespace {

TEST(ConfigList, ReadsByNameWithoutCaseFirstLineWins) {
    // "eName" and "ENAME" are one name to the reader, so the second line is shadowed by the first.
    // "Eq=a=b" splits at its first "=", which leaves "a=b" as the value, and "Empty=" has a value,
    // the empty text, so the default isn't used for it.
    const QStringList list = {"Other", "eName=first", "ENAME=second", "Empty=", "Eq=a=b"};
    EXPECT_EQ(GetValueStr(list, "ename", "d"), "first");
    EXPECT_EQ(GetValueStr(list, "Empty", "d"), "");
    EXPECT_EQ(GetValueStr(list, "Eq", "d"), "a=b");
    EXPECT_EQ(GetValueStr(list, "Other", "d"), "d"); // a line without "=" has no name
    EXPECT_EQ(GetValueStr(list, "missing", "d"), "d");
}

// A walk's index answers as the line-by-line search does, for this list only and only while
// the list stays as it was.
TEST(ConfigList, IndexedReadsAnswerAsTheSearch) {
    // The list holds the awkward lines: one without "=", one whose name is empty, and two names
    // repeated in another case, one of them with Polish letters, so that folding has to go beyond
    // ASCII.
    QStringList list = {"Other", "=noname", "eName=first", "ENAME=second", "Żółw=1", "ŻÓŁW=2"};
    const QStringList other = {"eName=elsewhere"};
    {
        // Constructing the index is enough to make it the one that For gives for this list, and
        // leaving the scope withdraws it. The reads below take no index argument, so they can
        // reach it only that way.
        const TListNameIndex index(list);
        EXPECT_EQ(TListNameIndex::For(list), &index);
        EXPECT_EQ(TListNameIndex::For(other), nullptr);
        EXPECT_EQ(GetValueStr(list, "ename", "d"), "first");
        EXPECT_EQ(GetValueStr(list, "żółw", "d"), "1");
        EXPECT_EQ(GetValueStr(list, "Other", "d"), "d");
        // An empty name finds nothing, although "=noname" stands in the list with nothing before
        // its "=".
        EXPECT_EQ(GetValueStr(list, "", "d"), "d");
        EXPECT_EQ(GetValueStr(other, "ename", "d"), "elsewhere");
        {
            // Indexes of different lists live side by side: the inner one answers for its own list
            // and the outer one stays in force for the first.
            const TListNameIndex inner(other);
            EXPECT_EQ(TListNameIndex::For(list), &index);
            EXPECT_EQ(TListNameIndex::For(other), &inner);
        }
        EXPECT_EQ(TListNameIndex::For(other), nullptr);
        {
            // A walk within the walk of the same list takes the index it has.
            const TListNameIndex again(list);
            EXPECT_EQ(TListNameIndex::For(list), &index);
            EXPECT_EQ(again.IndexOf(u"ENAME"), 2);
        }
        EXPECT_EQ(TListNameIndex::For(list), &index);
        // A change of the list makes the index stale. For must then refuse it, or the read below
        // would still answer "first" from the old line positions instead of "added" from the new
        // first line.
        list.prepend("ENAME=added");
        EXPECT_EQ(TListNameIndex::For(list), nullptr);
        EXPECT_EQ(GetValueStr(list, "ename", "d"), "added");
    }
    EXPECT_EQ(TListNameIndex::For(list), nullptr);
}

// The index finds every name as the search does, whatever its case, its length (the hash
// takes names four code units at a time) and where characters beyond ASCII stand.
TEST(ConfigList, IndexFindsNamesOfEveryCaseAsTheSearch) {
    // "[x]" and "{x}", like "@" and "`", differ by the one bit 0x20 that separates ASCII capitals
    // from small letters, yet they are different names. The Kelvin sign folds to a plain "k", and
    // U+10400 folds to U+10428, each of which takes two UTF-16 code units.
    const QStringList names = {"a",
                               "ab",
                               "abc",
                               "abcd",
                               "abcde",
                               "edKodOpis_20",
                               "edKodOpis_2",
                               "cbWejscie1Typ",
                               "[x]",
                               "{x}",
                               "@",
                               "`",
                               "ŻółwIk",
                               "xxxŻ",
                               "xxxxŻ",
                               "kelvin\u212A",
                               "\U00010400x",
                               "x\U00010400y",
                               "zzz\U00010428"};
    QStringList list;
    for (const QString& name : names)
        list << name + "=" + name;
    const auto variants = [](const QString& name) {
        return QStringList{
            name, name.toUpper(), name.toLower(),
            QString(name).replace(QChar(0x212A), QLatin1Char('k')),
            QString(name).replace(QStringLiteral("\U00010400"), QStringLiteral("\U00010428"))};
    };
    QStringList asked;
    // Besides the case variants, each name is asked one character longer and one code unit
    // shorter. The shorter one may be another name of the list ("abcd" gives "abc"), an empty text
    // ("a") or half a surrogate pair, and the index must agree with the search on those too.
    for (const QString& name : names)
        asked << variants(name) << name + "x" << name.left(name.size() - 1);
    // The expected answers have to be gathered before the index exists, because from then on
    // IndexOfName for this list could be answered by the index, which would be compared with
    // itself.
    QList<int> searched;
    for (const QString& name : asked)
        searched << IndexOfName(list, name);
    const TListNameIndex index(list);
    for (qsizetype i = 0; i < asked.size(); ++i)
        EXPECT_EQ(IndexOfName(list, asked[i]), searched[i]) << asked[i].toStdString();
    // The list has one line per name in the same order, so a position in names is also the
    // expected line number.
    EXPECT_EQ(IndexOfName(list, "KELVINK"), names.indexOf("kelvin\u212A"));
    EXPECT_EQ(IndexOfName(list, "\U00010428X"), names.indexOf("\U00010400x"));
    EXPECT_EQ(IndexOfName(list, "żÓŁWiK"), names.indexOf("ŻółwIk"));
    // "[x]" stands before "{x}", so an index that merely masked the case bit could give the wrong
    // line here.
    EXPECT_EQ(IndexOfName(list, "{X}"), names.indexOf("{x}"));
}

TEST(ConfigList, IntegersAndBooleans) {
    const QStringList list = {"a=42", "b=-7", "c=0", "d=5", "e=x1", "f=", "g=9223372036854775807",
                              "h= 12"};
    EXPECT_EQ(GetValueInt(list, "a", 0), 42);
    EXPECT_EQ(GetValueInt(list, "b", 0), -7);
    // Without the 32-bit switch the whole signed 64-bit range can be read.
    EXPECT_EQ(GetValueInt(list, "g", 0), INT64_MAX);
    EXPECT_EQ(GetValueInt(list, "h", 0), 12);
    EXPECT_EQ(GetValueInt(list, "none", -5), -5);
    // A boolean is read as an integer: 0 is false, and another number, such as 5, is true.
    EXPECT_FALSE(GetValueBool(list, "c", true));
    EXPECT_TRUE(GetValueBool(list, "d", false));
    EXPECT_TRUE(GetValueBool(list, "none", true));
    // The default stands in for a missing name, not for a bad value. "f=" has its line, so its
    // empty value raises just as "x1" does.
    for (const char* bad : {"e", "f"}) {
        EXPECT_THROW(GetValueInt(list, bad, 0), EConvertError) << bad;
        EXPECT_THROW(GetValueBool(list, bad, false), EConvertError) << bad;
    }
    try {
        GetValueInt(list, "e", 0);
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'x1' is not a valid integer value");
    }
}

// Floats use "." whatever the locale: written and read back under a Polish locale.
TEST(ConfigList, FloatsUseDotUnderPolishLocale) {
    PolishLocale polish;
    QStringList list;
    // Values are written with at most fifteen significant digits and an exponent without a plus
    // sign: 1e20 becomes "1E20" and 1/3 becomes 0.333 and so on, fifteen threes long.
    struct Case {
        double value;
        const char* text;
    } cases[] = {{1.5, "1.5"},   {-0.25, "-0.25"}, {100, "100"},
                 {1e20, "1E20"}, {0.1, "0.1"},     {1.0 / 3, "0.333333333333333"}};
    for (const Case& c : cases) {
        list.clear();
        AddValueFloat(list, "f", c.value);
        EXPECT_EQ(list.first(), QString("f=") + c.text);
        // The value read back is compared with the written text, not with the original number,
        // because fifteen digits of 1/3 don't give the same double again.
        EXPECT_DOUBLE_EQ(GetValueFloat(list, "f", 0), QString(c.text).toDouble());
    }
    // A comma is refused even while the locale itself writes decimals with one.
    EXPECT_THROW(GetValueFloat({"f=1,5"}, "f", 0), EConvertError);
    EXPECT_DOUBLE_EQ(GetValueFloat({"g=2"}, "f", 3.5), 3.5);
}

TEST(ConfigList, AddAppendsWithoutLooking) {
    QStringList list;
    AddValueStr(list, "a", "x");
    // By default adding never replaces, so "a" ends up with two lines, and a later read gets the
    // first, "x".
    AddValueInt(list, "a", -3);
    AddValueBool(list, "b", true);
    AddValueBool(list, "c", false);
    AddValueStr(list, "d", "");
    EXPECT_EQ(list, QStringList({"a=x", "a=-3", "b=1", "c=0", "d="}));
    EXPECT_EQ(GetValueStr(list, "A", ""), "x");
}

TEST(ConfigList, AddSetsTheValueInTheVariantThatAsksForIt) {
    // With this switch on, adding looks for the name first, rewrites the line it finds, and
    // appends one only when there is none.
    FoundationOptions.AddValueSetsValue = true;
    QStringList list = {"a=1", "b=2"};
    // The whole line is replaced, name included, so "a=1" becomes "A=3" in the spelling of the
    // caller.
    AddValueStr(list, "A", "3");
    AddValueStr(list, "c", "4");
    AddValueStr(list, "b", "");
    AddValueStr(list, "e", "");
    AddValueInt(list, "c", 5);
    // The switch goes back before the expectation, so a failed check can't leave it on for later
    // tests.
    FoundationOptions.AddValueSetsValue = false;
    // An empty value keeps (or gets) its line: it must not come back as a default.
    EXPECT_EQ(list, QStringList({"A=3", "b=", "c=5", "e="}));
}

TEST(ConfigList, LibraryListIntegersAre32Bit) {
    // In this mode a decimal must fit a signed 32-bit integer, while a "$" hex value may use all
    // 32 bits as a pattern. $C0A80001 is 3232235521, and minus 4294967296 that gives -1062731775.
    // The same number in decimal is refused, and $100000000 needs a 33rd bit.
    FoundationOptions.Int32ListValues = true;
    const QStringList list = {"big=3232235521", "hex=$C0A80001", "min=-2147483648",
                              "over=2147483648", "wide=$100000000"};
    EXPECT_EQ(GetValueInt(list, "hex", 0), -1062731775);
    EXPECT_EQ(GetValueInt(list, "min", 0), INT32_MIN);
    for (const char* name : {"big", "over", "wide"})
        EXPECT_THROW(GetValueInt(list, name, 0), EConvertError) << name;
    QStringList out;
    // Writing wraps in the same way: an unsigned value above INT32_MAX goes out as its negative
    // 32-bit twin.
    AddValueInt(out, "ip", 0xC0A80001u);
    FoundationOptions.Int32ListValues = false;
    EXPECT_EQ(out, QStringList({"ip=-1062731775"}));
    EXPECT_EQ(GetValueInt(list, "big", 0), 3232235521);
}

TEST(ConfigList, BytesToHexAndTabs) {
    const uint8_t bytes[] = {0x00, 0xAB, 0x5F};
    EXPECT_EQ(BytesToHex(bytes, 3), "00AB5F");
    EXPECT_EQ(BytesToHex(bytes, 0), "");
    // A tab turns into four spaces wherever it stands. Filling up to the next multiple of four
    // would give three here.
    EXPECT_EQ(TabsToSpaces("a\tb"), "a    b");
}

} // namespace
