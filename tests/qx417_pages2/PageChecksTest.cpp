// The page checks of the outputs, keypads and settings pages, as the user meets them.
#include "Pages2Fixture.h"

#include <functional>

namespace {

using PageChecks = Pages2Fixture;

// Declared ahead because the two types need each other: the case holds a function taking a
// PageCheck, and PageCheck has the case as its test parameter.
class PageCheck;

struct TCheckCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only characters
    // GoogleTest accepts in names, without spaces.
    const char* Name;
    // A pointer to member, because the table is built before any form exists; the test applies it
    // to the form of its own run.
    QWidget* TFDevice::*Page;
    std::function<void(PageCheck&)> Arrange;
    const char* Message; // nullptr: the page passes
};

class PageCheck : public PageChecks, public ::testing::WithParamInterface<TCheckCase> {
public:
    // Public for the arrangements of the table.
    using Pages2Fixture::Box;
    using Pages2Fixture::Choose;
    using Pages2Fixture::Combo;
    using Pages2Fixture::Edit;
    using Pages2Fixture::Partitions;
    using Pages2Fixture::SetChecked;
};

TEST_P(PageCheck, ShowsItsMessage) {
    const TCheckCase& c = GetParam();
    c.Arrange(*this);
    // The arrangement may itself raise messages; only those of the page check are to be judged.
    boxes.shown.clear();
    const bool valid = form->ValidatePage(form.get()->*c.Page, false, false);
    if (!c.Message) {
        EXPECT_TRUE(valid) << boxes.Texts().join(QLatin1Char('|')).toStdString();
        return;
    }
    EXPECT_FALSE(valid);
    // The page may show other messages too; the expected one only has to be among them.
    EXPECT_TRUE(boxes.Texts().contains(QString::fromUtf8(c.Message)))
        << boxes.Texts().join(QLatin1Char('|')).toStdString();
}

void UserCode(PageCheck& T, int N, const char* Code) {
    T.Edit(QStringLiteral("edKbKod_%1").arg(N))->setText(QString::fromLatin1(Code));
    // This box makes the code active. "RepeatedInactiveCode" enters the same digits without it and
    // passes.
    T.SetChecked(QStringLiteral("cbKbU_%1").arg(N), true);
}

const TCheckCase CheckCases[] = {
    {"FollowedLineOfAnotherPartition", &TFDevice::tsWe,
     [](PageCheck& T) {
         T.Partitions(2);
         T.Choose("cmWyRo_1", 12);
         // Output 1 follows a line but now belongs to a partition without lines, so no valid line
         // is left for it.
         T.Choose("cmWyPart_1", 2); // every line is in partition 1
     },
     "Nieprzypisana linia śledzona"},
    {"FollowedLineAssigned", &TFDevice::tsWe,
     [](PageCheck& T) {
         T.Choose("cmWyRo_1", 12);
         T.Combo("cmWyLSledzona_1")->setCurrentIndex(2);
     },
     nullptr},
    {"ViolationTimeAboveEighteenHours", &TFDevice::tsSettings,
     [](PageCheck& T) {
         T.SetChecked("cbTestOnRing", false); // the test then needs no phones
         // One second over the limit; the next case takes the limit itself, which must still pass.
         T.Edit("edLimitCzasuNar2")->setText(QStringLiteral("18:00:01"));
     },
     "Maksymalna wartość to: 18:00:00"},
    {"ViolationTimeOfEighteenHours", &TFDevice::tsSettings,
     [](PageCheck& T) {
         T.SetChecked("cbTestOnRing", false);
         T.Edit("edLimitCzasuNar2")->setText(QStringLiteral("18:00:00"));
     },
     nullptr},
    {"RepeatedActiveCode", &TFDevice::tsKeyboards, [](PageCheck& T) { UserCode(T, 2, "7169"); },
     "Kody aktywne nie mogą się powtarzać!"},
    {"RepeatedInactiveCode", &TFDevice::tsKeyboards,
     [](PageCheck& T) { T.Edit("edKbKod_2")->setText(QStringLiteral("7169")); }, nullptr},
    {"DuressCodeOfAnotherUser", &TFDevice::tsKeyboards,
     [](PageCheck& T) {
         T.SetChecked("cbKodAktPrzymus1", true); // "+ 1"
         // The default configuration has 7169 as an active code, as the repeated-code case relies
         // on. With "+ 1" its duress form is 7170, so user 3 collides with a code that no user
         // entered.
         UserCode(T, 3, "7170");
     },
     "Kody aktywne nie mogą się powtarzać!"},
    {"CodeEqualsTheAccessCode", &TFDevice::tsKeyboards,
     [](PageCheck& T) {
         T.Edit("edKodDostepu")->setText(QStringLiteral("1234"));
         UserCode(T, 4, "1234");
     },
     "Żaden aktywny kod nie może być taki sam jak kod dostępu!"},
    {"NoCodeOfPartition2", &TFDevice::tsKeyboards, [](PageCheck& T) { T.Partitions(2); },
     "Brak kodów przyporządkowanych do strefy 2"},
    {"ACodeOfPartition2", &TFDevice::tsKeyboards,
     [](PageCheck& T) {
         T.Partitions(2);
         // The case above fails with two partitions alone; one active code moved to the second
         // partition, index 1, is what makes the page pass.
         UserCode(T, 5, "2580");
         T.Combo("cmKbPart_5")->setCurrentIndex(1);
     },
     nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, PageCheck, ::testing::ValuesIn(CheckCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
