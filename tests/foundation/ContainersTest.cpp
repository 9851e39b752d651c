/*
 * Checks a bit set with a hex form, a collection of named pointer lists, and conversions between
 * three ways of counting time. The bit set checks its range by whole bytes, not by the exact count
 * it was made with. The named lists find a name whatever its case and raise one fixed text for an
 * unknown one. The time conversions limit what doesn't fit a signed 32-bit count of seconds
 * instead of wrapping.
 */
#include "foundation/DatesTimes.h"
#include "foundation/TFlagCollection.h"
#include "foundation/TNamedLists.h"
#include "platform/Errors.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// Runs the callable and hands back the text of what it throws. The fallback text makes a
// comparison fail visibly when nothing was thrown.
template <typename F> std::string RaisedText(F f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "nothing raised";
}

TEST(TFlagCollection, SizeAndRange) {
    // The size is the count divided by eight, rounded up, and at least one byte: 9 flags take 2
    // bytes, and 0 flags still take 1.
    struct Case {
        int count, bytes;
    } cases[] = {{0, 1}, {1, 1}, {8, 1}, {9, 2}, {10, 2}, {16, 2}, {17, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(TFlagCollection(c.count).ByteCount(), c.bytes) << c.count;

    // Ten flags occupy two bytes, so indexes 0 to 15 are accepted and 16 is the first one refused.
    TFlagCollection flags(10);
    EXPECT_NO_THROW(flags.SetFlag(15)); // past Count, inside the last byte
    for (int bad : {16, -1, 100}) {
        EXPECT_THROW(flags.SetFlag(bad), ERangeError) << bad;
        EXPECT_THROW(flags.IsSet(bad), ERangeError) << bad;
        EXPECT_THROW(flags.ClearFlag(bad), ERangeError) << bad;
    }
    EXPECT_EQ(RaisedText([&] { flags.SetFlag(16); }), "Range error in TFlagCollection");
}

TEST(TFlagCollection, BitsAndHex) {
    TFlagCollection flags(10);
    EXPECT_TRUE(flags.IsEmpty());
    flags.SetFlag(0);
    flags.SetFlag(9);
    // The hex lists the bytes in order with flag 0 as the lowest bit of the first: flag 0 gives
    // 01, and flag 9, bit 1 of the second byte, gives 02.
    EXPECT_EQ(flags.GetHex(), "0102");
    EXPECT_TRUE(flags.IsSet(9));
    EXPECT_FALSE(flags.IsSet(8));
    EXPECT_TRUE(flags.AnyOtherSet(0));
    flags.ClearFlag(9);
    EXPECT_FALSE(flags.AnyOtherSet(0));
    EXPECT_TRUE(flags.AnyOtherSet(3));
    flags.ClearAll();
    EXPECT_TRUE(flags.IsEmpty());

    // An odd number of digits is read as if a zero stood in front: "ABC" is 0A BC and "7" is 07.
    // Missing bytes become zero and surplus ones are dropped, so two bytes keep "1234" of
    // "123456".
    struct Case {
        const char* hex;
        const char* result;
    } cases[] = {{"ABC", "0ABC"}, {"ff01", "FF01"}, {"123456", "1234"}, {"7", "0700"}};
    for (const Case& c : cases) {
        TFlagCollection f(16);
        f.SetHex(c.hex);
        EXPECT_EQ(f.GetHex(), c.result) << c.hex;
    }
    EXPECT_THROW(flags.SetHex("G1"), EConvertError);
}

TEST(TFlagCollection, MergeBelowTheSmallerCount) {
    // The merge covers the flags both sides have. From 12 flags into 4, flag 2 arrives (hex 04)
    // and flag 10 is left out; into 16 flags, flag 10 arrives as well.
    TFlagCollection a(12), b(4);
    a.SetFlag(2);
    a.SetFlag(10);
    b.Merge(a);
    EXPECT_EQ(b.GetHex(), "04");
    TFlagCollection c(16);
    c.Merge(a);
    EXPECT_TRUE(c.IsSet(10));
}

TEST(TNamedLists, ListsByName) {
    // The lists store addresses, and items are compared by address, so the values of these
    // integers play no part.
    int x = 1, y = 2, z = 3;
    TNamedLists lists;
    lists.AddList("beta", {&x, &y});
    lists.AddList("Alpha", {});
    // Names come back sorted, not in the order they were added.
    EXPECT_EQ(lists.Names(), QStringList({"Alpha", "beta"}));
    EXPECT_TRUE(lists.Exists("BETA"));
    EXPECT_FALSE(lists.Exists("gamma"));
    EXPECT_EQ(lists.Count("beta"), 2);
    lists.AddItem("alpha", &z);
    EXPECT_EQ(lists.GetItem("Alpha", 0), &z);
    EXPECT_EQ(lists.IndexOfItem("beta", &y), 1);
    EXPECT_EQ(lists.IndexOfItem("beta", &z), -1);
    // A name that differs only in case from a present one is a duplicate and is refused.
    EXPECT_THROW(lists.AddList("BETA", {}), EStringListError);
    EXPECT_THROW(lists.GetItem("beta", 2), ERangeError);
    lists.DeleteList("beta");
    EXPECT_FALSE(lists.Exists("beta"));
}

TEST(TNamedLists, UnknownNameRaisesItsText) {
    TNamedLists lists;
    int x = 0;
    const std::string text = "TNamedLists: Name \"nope\" not found";
    EXPECT_EQ(RaisedText([&] { lists.Count("nope"); }), text);
    EXPECT_EQ(RaisedText([&] { lists.AddItem("nope", &x); }), text);
    EXPECT_EQ(RaisedText([&] { lists.GetItem("nope", 0); }), text);
    EXPECT_EQ(RaisedText([&] { lists.IndexOfItem("nope", &x); }), text);
    EXPECT_EQ(RaisedText([&] { lists.DeleteList("nope"); }), text);
    EXPECT_THROW(lists.DeleteList("nope"), ERangeError);
}

TEST(DatesTimes, Conversions) {
    // 1 January 1970 as a Windows file time, which counts steps of 100 nanoseconds from 1601. One
    // second is therefore 10000000 steps.
    constexpr uint64_t epoch = 116444736000000000ULL;
    // Times before 1970 give 0, and times past the signed 32-bit range stay at 2147483647.
    struct UnixCase {
        uint64_t fileTime;
        int32_t seconds;
    } cases[] = {{epoch, 0},
                 {epoch - 1, 0},
                 {0, 0},
                 {epoch + 10000000ULL * 86400, 86400},
                 {epoch + 10000000ULL * 2147483647ULL, 2147483647},
                 {epoch + 10000000ULL * 4294967295ULL, 2147483647}};
    for (const UnixCase& c : cases)
        EXPECT_EQ(FileTimeToUnix(c.fileTime), c.seconds) << c.fileTime;
    EXPECT_EQ(UnixToFileTime(1), epoch + 10000000ULL);
    // This direction takes the full unsigned range, so 4294967295 isn't treated as -1.
    EXPECT_EQ(UnixToFileTime(4294967295u), epoch + 42949672950000000ULL);
    EXPECT_DOUBLE_EQ(FileTimeToDateTime(epoch), 25569.0);
    // A date-time counts days with 1970 at 25569. The year 1601 lies 134774 days earlier, and
    // 25569 - 134774 = -109205.
    EXPECT_DOUBLE_EQ(FileTimeToDateTime(0), -109205.0);
    EXPECT_DOUBLE_EQ(UnixToDateTime(86400 + 43200), 25570.5);
    EXPECT_EQ(DateTimeToUnix(25570.5), 86400 + 43200);
    // One second is 1/86400 of a day, which a double holds only approximately, yet the trip there
    // and back must return the exact second.
    for (uint32_t s : {0u, 1u, 59u, 1700000000u, 2147483647u})
        EXPECT_EQ(DateTimeToUnix(UnixToDateTime(s)), static_cast<int32_t>(s)) << s;
    EXPECT_EQ(DateTimeToUnix(25000.0), 0); // before 1970
    const double now = NowUTC();
    const double expected = 25569.0 + QDateTime::currentMSecsSinceEpoch() / 86400000.0;
    // The two clocks are read one after the other, so the check allows a difference of one hour,
    // 1/24 of a day.
    EXPECT_NEAR(now, expected, 1.0 / 24);
    EXPECT_EQ(DayAbbreviations[0], "Sun");
    EXPECT_EQ(DayAbbreviations[6], "Sat");
}

} // namespace
