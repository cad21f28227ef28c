/*
 * Checks bDate: parsing text into fields with a validity code, clamping and stepping across month
 * and year ends, differences and comparisons, and formatting in English and French from the
 * message catalogue. A date from 1600 to 29999 that is valid carries a std::chrono calendar value
 * beside its fields. Outside that range, or after a failure, it carries none, and
 * expectBackingInStep checks that rule after every change. Stepping is checked against std::chrono
 * sys_days arithmetic. The DateFormats fixture loads the catalogue once and restores English after
 * each test, because the language is global.
 */
#include "planner/bDate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "app/Messages.h"
#include "planner/DateNames.h"

namespace qib {
namespace {

using namespace std::chrono;

// year is a double because bDate years reach beyond int, such as 999999999999.
struct Ymd {
    double year;
    std::int32_t month;
    std::int32_t day;
};

// Years are compared as doubles, exactly; month and day are compared as integers.
void expectDate(const bDate& date, Ymd expected) {
    EXPECT_EQ(date.Year(), expected.year);
    EXPECT_EQ(date.Month(), expected.month);
    EXPECT_EQ(date.Day(), expected.day);
}

// A backed date's backing value always holds its own fields; an unbacked one has none.
void expectBackingInStep(const bDate& date, bool backed) {
    // An unbacked date must report no calendar value and weekday -1. A backed one must hold a
    // value equal to the year_month_day built from its own fields, and must be valid.
    ASSERT_EQ(date.calendarBacked(), backed);
    if (!backed) {
        EXPECT_FALSE(date.realDate().has_value());
        EXPECT_EQ(date.getDayofWeek(), -1);
        return;
    }
    const year_month_day expected{year{static_cast<int>(date.Year())},
                                  month{static_cast<unsigned>(date.Month())},
                                  day{static_cast<unsigned>(date.Day())}};
    EXPECT_EQ(date.realDate(), expected);
    EXPECT_TRUE(date.validDate());
}

// code holds one of bDate's parse results; date is checked only when parsing reached the fields,
// and backed tells whether a calendar value must exist afterwards.
struct ParseCase {
    const char* text;
    std::int32_t code;
    Ymd date;  // checked when the text got as far as setting the fields
    bool backed;
};

TEST(DateParsing, ReadsEveryShapeAndReportsEachValidityCode) {
    // A part reads as the year when it has four or more digits or a leading minus: "0500/1/1"
    // works, "500/1/1" gives kNoYear and "-500" is year -500. Twelve digits are accepted, thirteen
    // are not. A month out of range is clamped to 1 or 12 with kBadMonth. A bad day is clamped
    // into the month, 28 in 2009 and 29 in 2008, with kBadDay. Only years 1600 to 29999 end up
    // backed.
    const ParseCase cases[] = {
        {"2009-03", bDate::kValid, {2009, 3, 1}, true},
        {"03/2009", bDate::kValid, {2009, 3, 1}, true},
        {"2009", bDate::kValid, {2009, 1, 1}, true},
        {"15.09.2008", bDate::kValid, {2008, 9, 15}, true},
        {"2008 9 15", bDate::kValid, {2008, 9, 15}, true},
        {"2009/3/5", bDate::kValid, {2009, 3, 5}, true},
        {"-500", bDate::kValid, {-500, 1, 1}, false},
        {"-1500-03-01", bDate::kValid, {-1500, 3, 1}, false},
        {"0500/1/1", bDate::kValid, {500, 1, 1}, false},
        {"-0044/3/15", bDate::kValid, {-44, 3, 15}, false},
        {"12345/6/7", bDate::kValid, {12345, 6, 7}, true},
        {"7/6/54321", bDate::kValid, {54321, 6, 7}, false},
        {"999999999999", bDate::kValid, {999999999999.0, 1, 1}, false},
        {"1599/12/31", bDate::kValid, {1599, 12, 31}, false},
        {"1600/1/1", bDate::kValid, {1600, 1, 1}, true},
        {"29999/12/31", bDate::kValid, {29999, 12, 31}, true},
        {"30000/1/1", bDate::kValid, {30000, 1, 1}, false},
        {"2009/13/01", bDate::kBadMonth, {2009, 12, 1}, false},
        {"2009/0/01", bDate::kBadMonth, {2009, 1, 1}, false},
        {"2009/02/30", bDate::kBadDay, {2009, 2, 28}, false},
        {"2008/02/30", bDate::kBadDay, {2008, 2, 29}, false},
        {"2009/4/0", bDate::kBadDay, {2009, 4, 1}, false},
        {"2009/99999999999/1", bDate::kBadMonth, {2009, 12, 1}, false},
        {"500/1/1", bDate::kNoYear, {}, false},
        {"1/2", bDate::kNoYear, {}, false},
        {"1/2/3/4", bDate::kTooManyParts, {}, false},
        {"", bDate::kUnread, {}, false},
        {"-", bDate::kUnread, {}, false},
        {"2009/x/1", bDate::kUnread, {}, false},
        {"2009//1", bDate::kUnread, {}, false},
        {"+2009", bDate::kUnread, {}, false},
        {"2009/1/1 ", bDate::kUnread, {}, false},
        {"\xEF\xBC\x92\xEF\xBC\x90\xEF\xBC\x90\xEF\xBC\x99",
         bDate::kUnread,
         {},
         false},                                       // fullwidth
        {"1234567890123", bDate::kUnread, {}, false},  // thirteen digits
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        bDate date(1, 1, 2000);  // backed before, so a failure must drop the backing
        date.setDate(c.text);
        EXPECT_EQ(date.parsingEvaluation(), c.code);
        EXPECT_EQ(date.validDate(), c.code > 0);
        // Only a positive code or a clamped month or day leaves fields whose values the test
        // fixes; other failures are checked for their code and lost backing alone.
        if (c.code > 0 || c.code == bDate::kBadMonth || c.code == bDate::kBadDay) {
            expectDate(date, c.date);
        }
        expectBackingInStep(date, c.backed);
    }
}

TEST(DateParsing, LimitsRejectDatesOutsideThemAndTravelWithCopies) {
    const auto minimum = std::make_shared<const bDate>(1, 1, 2009);
    const auto maximum = std::make_shared<const bDate>(31, 12, 2009);
    bDate date;
    // The limits are shared pointers, so the copies made through becomes read the same bounds; a
    // date outside them gets kTooEarly or kTooLate and no backing.
    date.parseLimits(minimum, maximum);
    const struct {
        const char* text;
        std::int32_t code;
    } cases[] = {
        {"2009/1/1", bDate::kValid},
        {"2009/12/31", bDate::kValid},
        {"2008/12/31", bDate::kTooEarly},
        {"2010/1/1", bDate::kTooLate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        bDate copy;
        copy.becomes(&date);
        copy.setDate(c.text);
        EXPECT_EQ(copy.parsingEvaluation(), c.code);
        expectBackingInStep(copy, c.code == bDate::kValid);
    }
    // Forced dates ignore the limits; copying nothing changes nothing.
    date.setDate(1, 1, 1990);
    EXPECT_TRUE(date.validDate());
    date.becomes(nullptr);
    expectDate(date, {1990, 1, 1});
}

// A new date has code kUnread, fields 0, 0, -1, no backing and no month length. The constructor
// takes day, month, year, and 31 February 2009 is clamped to the 28th and stays valid.
// daysInMonth(m) reads another month of the same year, 13 gives 0, and a negative month falls back
// to the date's own month.
TEST(DateFields, NewDatesClampingAndMonthLengths) {
    const bDate fresh;
    EXPECT_EQ(fresh.parsingEvaluation(), bDate::kUnread);
    expectDate(fresh, {0, 0, -1});
    expectBackingInStep(fresh, false);
    EXPECT_FALSE(fresh.isLeapYear());
    EXPECT_EQ(fresh.daysInMonth(), 0);

    const bDate clamped(31, 2, 2009);
    EXPECT_TRUE(clamped.validDate());
    expectDate(clamped, {2009, 2, 28});
    expectBackingInStep(clamped, true);

    const bDate copy = bDate(10, 2, 2008).clone();
    EXPECT_EQ(copy.daysInMonth(), 29);
    EXPECT_EQ(copy.daysInMonth(4), 30);
    EXPECT_EQ(copy.daysInMonth(13), 0);
    EXPECT_EQ(copy.daysInMonth(-5), 29);
}

// The Gregorian rule applies to every year, including year 0 and negative years: 1500 is not leap,
// while -400 and 0 are.
TEST(DateFields, LeapYearsFollowTheGregorianRuleForEveryYear) {
    const struct {
        double year;
        bool leap;
    } cases[] = {{1900, false}, {2000, true},  {2008, true}, {2009, false}, {1500, false},
                 {-400, true},  {-500, false}, {-4, true},   {0, true},     {100000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(bDate(1, 1, c.year).isLeapYear(), c.leap);
    }
}

// step acts on a date built from start; expected and backedAfter describe it afterwards.
struct StepCase {
    const char* name;
    Ymd start;
    std::function<void(bDate&)> step;
    Ymd expected;
    bool backedAfter;
};

// Taking the array by reference lets each test pass its case table directly, with N deduced.
template <std::size_t N>
void expectSteps(const StepCase (&cases)[N]) {
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        bDate date(c.start.day, c.start.month, c.start.year);
        c.step(date);
        expectDate(date, c.expected);
        expectBackingInStep(date, c.backedAfter);
    }
}

TEST(DateStepping, CarriesAcrossMonthAndYearEnds) {
    // Backed dates carry overflow into the next unit. Adding a month to 31 January gives February
    // 31, which is 3 March in 2009 (31 - 28) and 2 March in 2008. nextYear from a leap day lands
    // on 1 March. plusYear(2.7) adds 2. setMonth(14) is February of the next year, setDay(0) is
    // the last day of the previous month and setDay(32) in January is 1 February.
    const StepCase cases[] = {
        // Calendar-backed dates.
        {"leap day", {2008, 2, 28}, [](bDate& d) { d.nextDay(1); }, {2008, 2, 29}, true},
        {"new year", {2008, 12, 31}, [](bDate& d) { d.nextDay(1); }, {2009, 1, 1}, true},
        {"a leap year of days", {2008, 1, 1}, [](bDate& d) { d.nextDay(366); }, {2009, 1, 1}, true},
        {"back to leap day", {2008, 3, 1}, [](bDate& d) { d.previousDay(1); }, {2008, 2, 29}, true},
        {"back a year", {2009, 1, 1}, [](bDate& d) { d.previousDay(366); }, {2008, 1, 1}, true},
        {"31 Jan + 1 month", {2009, 1, 31}, [](bDate& d) { d.nextMonth(); }, {2009, 3, 3}, true},
        {"31 Jan + 1 month, leap",
         {2008, 1, 31},
         [](bDate& d) { d.nextMonth(); },
         {2008, 3, 2},
         true},
        {"December + 1 month",
         {2008, 12, 15},
         [](bDate& d) { d.nextMonth(); },
         {2009, 1, 15},
         true},
        {"leap day + 1 year", {2008, 2, 29}, [](bDate& d) { d.nextYear(); }, {2009, 3, 1}, true},
        {"plus 2.7 years", {2008, 6, 10}, [](bDate& d) { d.plusYear(2.7); }, {2010, 6, 10}, true},
        {"month 14", {2009, 5, 15}, [](bDate& d) { d.setMonth(14); }, {2010, 2, 15}, true},
        {"day 0", {2008, 3, 1}, [](bDate& d) { d.setDay(0); }, {2008, 2, 29}, true},
        {"day 32", {2009, 1, 10}, [](bDate& d) { d.setDay(32); }, {2009, 2, 1}, true},
        // Dates before 1600 follow the same calendar without a backing value.
        {"1500 new year", {1500, 12, 31}, [](bDate& d) { d.nextDay(1); }, {1501, 1, 1}, false},
        {"1500 next month", {1500, 3, 15}, [](bDate& d) { d.nextMonth(); }, {1500, 4, 1}, false},
        {"1500 not leap", {1500, 3, 1}, [](bDate& d) { d.previousDay(1); }, {1500, 2, 28}, false},
        {"-400 leap", {-400, 2, 28}, [](bDate& d) { d.nextDay(1); }, {-400, 2, 29}, false},
        {"-400 leap, 2 days", {-400, 2, 28}, [](bDate& d) { d.nextDay(2); }, {-400, 3, 1}, false},
        {"into year -501", {-500, 1, 1}, [](bDate& d) { d.previousDay(1); }, {-501, 12, 31}, false},
        {"1500 next year", {1500, 5, 5}, [](bDate& d) { d.nextYear(); }, {1501, 1, 1}, false},
        {"1500 plus years", {1500, 5, 5}, [](bDate& d) { d.plusYear(3); }, {1503, 1, 1}, false},
        {"no step of 0", {1500, 5, 5}, [](bDate& d) { d.nextDay(0); }, {1500, 5, 5}, false},
        {"no step of -1", {1500, 5, 5}, [](bDate& d) { d.previousDay(-1); }, {1500, 5, 5}, false},
        {"month 13 re-validated",
         {1500, 5, 5},
         [](bDate& d) { d.setMonth(13); },
         {1500, 12, 5},
         false},
        // Far future.
        {"year 100000", {99999, 12, 31}, [](bDate& d) { d.nextDay(1); }, {100000, 1, 1}, false},
        {"year 100000 leap",
         {100000, 2, 28},
         [](bDate& d) { d.nextDay(1); },
         {100000, 2, 29},
         false},
    };
    // The unbacked cases differ: nextMonth, nextYear and plusYear reset to the first day
    // (1500/3/15 becomes 1500/4/1), steps of zero or below change nothing, and setMonth(13) clamps
    // to 12 instead of carrying.
    expectSteps(cases);
}

// Backed or not, a step of n days lands where the standard calendar says, and long
// steps are exact: a billion days out and back is the starting day.
TEST(DateStepping, AgreesWithTheStandardCalendarForEveryYear) {
    // The starts cover backed and unbacked years, a leap day and years before 1; 146097 days is
    // one 400-year Gregorian cycle, so that step keeps the month and day.
    const Ymd starts[] = {
        {2008, 2, 29}, {1600, 1, 1}, {1500, 3, 1}, {-1500, 12, 31}, {29999, 7, 4}};
    const std::int32_t steps[] = {1, 59, 365, 1000, 146097, 1000000};
    for (const Ymd& start : starts) {
        // std::chrono uses the proleptic Gregorian calendar, so it gives the reference even for
        // year -1500.
        const sys_days origin{year{static_cast<int>(start.year)} /
                              static_cast<unsigned>(start.month) /
                              static_cast<unsigned>(start.day)};
        for (const std::int32_t n : steps) {
            SCOPED_TRACE(testing::Message()
                         << start.year << "/" << start.month << "/" << start.day << " + " << n);
            bDate forward(start.day, start.month, start.year);
            forward.nextDay(n);
            bDate backward(start.day, start.month, start.year);
            backward.previousDay(n);
            // Converts the reference day back to year, month and day and compares them with the
            // date's fields.
            const auto expect = [](const bDate& date, sys_days expected) {
                const year_month_day ymd{expected};
                expectDate(date, {static_cast<double>(static_cast<int>(ymd.year())),
                                  static_cast<std::int32_t>(static_cast<unsigned>(ymd.month())),
                                  static_cast<std::int32_t>(static_cast<unsigned>(ymd.day()))});
            };
            expect(forward, origin + days{n});
            expect(backward, origin - days{n});
        }
        // A billion days forward and back must return to the start exactly, so long steps may not
        // drift or lose precision.
        bDate far(start.day, start.month, start.year);
        far.nextDay(1000000000);
        far.previousDay(1000000000);
        expectDate(far, start);
    }
}

TEST(DateBacking, DroppedWheneverTheDateLeavesTheBackedYearsOrBecomesInvalid) {
    const auto maximum = std::make_shared<const bDate>(31, 12, 2009);
    // Backing is dropped when a date crosses 29999 or falls below 1600, when setYear clamps a leap
    // day into 28 February, when setDate reads text it cannot use, and when a carry passes a
    // limit. setYear(2011.6) truncates to 2011 and keeps the backing. useCalendarDate normalises
    // 2009/2/30 to 2 March and backs it even from an unbacked start.
    const StepCase cases[] = {
        {"past 29999", {29999, 12, 31}, [](bDate& d) { d.nextDay(1); }, {30000, 1, 1}, false},
        {"before 1600", {1600, 1, 1}, [](bDate& d) { d.previousDay(1); }, {1599, 12, 31}, false},
        {"next year 30000", {29999, 3, 3}, [](bDate& d) { d.nextYear(); }, {30000, 3, 3}, false},
        {"plusYear to 30000",
         {2009, 3, 3},
         [](bDate& d) { d.plusYear(27991); },
         {30000, 1, 1},
         false},
        {"plusYear below 1600",
         {2009, 3, 3},
         [](bDate& d) { d.plusYear(-500); },
         {1509, 3, 3},
         false},
        {"month past 29999",
         {29999, 12, 1},
         [](bDate& d) { d.setMonth(13); },
         {30000, 1, 1},
         false},
        {"year 1500", {2009, 3, 3}, [](bDate& d) { d.setYear(1500); }, {1500, 3, 3}, false},
        {"year 2010", {2009, 3, 3}, [](bDate& d) { d.setYear(2010); }, {2010, 3, 3}, true},
        {"year 2011.6", {2009, 3, 3}, [](bDate& d) { d.setYear(2011.6); }, {2011, 3, 3}, true},
        {"year 2009 leap day",
         {2008, 2, 29},
         [](bDate& d) { d.setYear(2009); },
         {2009, 2, 28},
         false},
        {"unreadable text", {2009, 3, 3}, [](bDate& d) { d.setDate("x"); }, {2009, 3, 3}, false},
        {"beyond the limit",
         {2009, 12, 1},
         [&maximum](bDate& d) {
             // A null minimum leaves only the upper bound, so the carry from setMonth(13) into
             // 2010 is the only change that breaks a limit.
             d.parseLimits(nullptr, maximum);
             d.setMonth(13);
         },
         {2010, 1, 1},
         false},
        {"back into range", {1500, 1, 1}, [](bDate& d) { d.setYear(2000); }, {2000, 1, 1}, true},
        {"calendar value",
         {1500, 1, 1},
         [](bDate& d) { d.useCalendarDate(2009y / 2 / 30); },
         {2009, 3, 2},
         true},
    };
    expectSteps(cases);
}

// Weekdays run 1 for Sunday to 7 for Saturday, so 1 January 2000, a Saturday, gives 7; an unbacked
// date gives -1.
TEST(DateBacking, DayOfWeekStartsOnSunday) {
    const struct {
        Ymd date;
        std::int32_t weekday;
    } cases[] = {{{2026, 12, 13}, 1}, {{2009, 1, 5}, 2},    {{2008, 2, 29}, 6},  {{2000, 1, 1}, 7},
                 {{1600, 1, 1}, 7},   {{29999, 12, 31}, 6}, {{1599, 12, 31}, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.year);
        EXPECT_EQ(bDate(c.date.day, c.date.month, c.date.year).getDayofWeek(), c.weekday);
    }
}

// tm_year counts from 1900, tm_mon from 0 and tm_wday from 0 for Sunday, so each is shifted onto
// bDate's numbering.
TEST(DateBacking, TodayIsTheLocalCalendarDay) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const bDate today = globDVLC::giveMeToday();
    expectBackingInStep(today, true);
    expectDate(today, {local.tm_year + 1900.0, local.tm_mon + 1, local.tm_mday});
    EXPECT_EQ(today.getDayofWeek(), local.tm_wday + 1);
}

TEST(DateDifferences, DaysMonthsAndYearsWhicheverDateAsks) {
    // Differences are the same whichever date asks. Months count from year*12 + month, ignoring
    // days. So 31 December to 1 January is one month, and 1900 to 2001 is 101*12 = 1212. The year
    // difference is the absolute gap between the years.
    const struct {
        Ymd a;
        Ymd b;
        double days;
        double months;
    } cases[] = {
        {{2008, 9, 1}, {2009, 6, 30}, 302, 9},
        {{2009, 3, 5}, {2009, 3, 5}, 0, 0},
        {{2009, 3, 5}, {2009, 3, 6}, 1, 0},
        {{2008, 12, 31}, {2009, 1, 1}, 1, 1},
        {{1900, 1, 1}, {2001, 1, 1}, 36890, 1212},
        {{2008, 1, 31}, {2008, 3, 1}, 30, 2},
        // Not backed: whole years count 365.2425 days.
        {{-500, 1, 1}, {1500, 1, 1}, 730485, 24000},
        {{1500, 1, 1}, {1500, 3, 1}, 59, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a.year << "/" << c.a.month << "/" << c.a.day);
        const bDate a(c.a.day, c.a.month, c.a.year);
        const bDate b(c.b.day, c.b.month, c.b.year);
        EXPECT_EQ(a.getNbrDaysDifference(b), c.days);
        EXPECT_EQ(b.getNbrDaysDifference(a), c.days);
        EXPECT_EQ(a.getNbrMonthsDifference(b), c.months);
        EXPECT_EQ(b.getNbrMonthsDifference(a), c.months);
        EXPECT_EQ(a.getNbrYearDifference(b), std::abs(c.a.year - c.b.year));
    }
    const bDate early(1, 9, 2008);
    const bDate late(30, 6, 2009);
    EXPECT_TRUE(early.isBefore(late));
    EXPECT_TRUE(late.isAfter(early));
    EXPECT_FALSE(early.isSame(late));
    EXPECT_TRUE(early.isSame(early.clone()));
}

// The catalogue is filled once for the suite. TearDown puts the global language back to English so
// that a French case cannot leak into later tests.
class DateFormats : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { generalUtils::fillProjectMessages(); }
    void TearDown() override { generalUtils::theApplicationLanguage = generalUtils::kEnglish; }
};

// compactDate joins year, month and day with the separator and pads only short years, as in -0044.
// The short form is weekday, day, month and two-digit year. An unbacked date has no weekday, so
// the short form starts with ". " and the long form drops the weekday entirely.
TEST_F(DateFormats, ThreeFormsInBothLanguages) {
    const struct {
        Ymd date;
        std::int32_t language;
        const char* compact;
        const char* shortForm;
        const char* longWithWeekday;
        const char* longForm;
    } cases[] = {
        {{2009, 1, 5},
         generalUtils::kEnglish,
         "2009/1/5",
         "Mon. 5 Jan. 09",
         "Monday, January 5, 2009",
         "January 5, 2009"},
        {{2009, 1, 5},
         generalUtils::kFrench,
         "2009/1/5",
         "Lun. 5 janv. 09",
         "Lundi 5 janvier 2009",
         "5 janvier 2009"},
        {{2008, 8, 31},
         generalUtils::kFrench,
         "2008/8/31",
         "Dim. 31 août 08",
         "Dimanche 31 août 2008",
         "31 août 2008"},
        {{2010, 2, 3},
         generalUtils::kFrench,
         "2010/2/3",
         "Mer. 3 févr. 10",
         "Mercredi 3 février 2010",
         "3 février 2010"},
        {{1500, 3, 15},
         generalUtils::kEnglish,
         "1500/3/15",
         ". 15 March 00",
         "March 15, 1500",
         "March 15, 1500"},
        {{-44, 3, 15},
         generalUtils::kFrench,
         "-0044/3/15",
         ". 15 mars 44",
         "15 mars -44",
         "15 mars -44"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.compact);
        generalUtils::theApplicationLanguage = c.language;
        const bDate date(c.date.day, c.date.month, c.date.year);
        EXPECT_EQ(date.compactDate("/"), c.compact);
        EXPECT_EQ(date.shortDate(), c.shortForm);
        EXPECT_EQ(date.longDate(true), c.longWithWeekday);
        EXPECT_EQ(date.longDate(false), c.longForm);
    }
    EXPECT_EQ(bDate(5, 3, 2009).compactDate("-"), "2009-3-5");
}

TEST_F(DateFormats, StoredFormReadsBackAsTheSameDate) {
    // Each date's compact form must read back as the same date with the same backing; years 500
    // and -44 read back only because compactDate pads them to four digits.
    const Ymd dates[] = {{2009, 3, 5},  {500, 1, 1},    {-44, 3, 15},   {0, 12, 31},
                         {12345, 6, 7}, {-1500, 2, 28}, {1599, 12, 31}, {29999, 12, 31}};
    for (const Ymd& ymd : dates) {
        const bDate date(ymd.day, ymd.month, ymd.year);
        const std::string stored = date.compactDate("/");
        SCOPED_TRACE(stored);
        bDate read;
        read.setDate(stored);
        EXPECT_TRUE(read.validDate());
        EXPECT_TRUE(read.isSame(date));
        EXPECT_EQ(read.calendarBacked(), date.calendarBacked());
    }
}

TEST_F(DateFormats, MonthAndWeekdayNamesFromTheCatalogue) {
    using namespace globDVLC;
    const struct {
        std::int32_t language;
        std::string fullMonth, shortMonth, fullWeekday, twoLetterWeekday;
    } cases[] = {
        {generalUtils::kEnglish, "September", "Sept.", "Wednesday", "We."},
        {generalUtils::kFrench, "septembre", "sept.", "Mercredi", "Me."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        generalUtils::theApplicationLanguage = c.language;
        EXPECT_EQ(giveMeMonthName(9, 0), c.fullMonth);
        EXPECT_EQ(giveMeMonthName(9, 1), c.shortMonth);
        EXPECT_EQ(giveMeShortMonthName(9), c.shortMonth);
        EXPECT_EQ(giveMeWeekDayName(4, 0), c.fullWeekday);
        EXPECT_EQ(giveMeWeekDayName(4, 2), c.twoLetterWeekday);
        for (const std::int32_t outside : {0, 13, -1}) {
            EXPECT_EQ(giveMeMonthName(outside, 0), "");
            EXPECT_EQ(giveMeShortMonthName(outside), "");
        }
        for (const std::int32_t outside : {0, 8, -1}) EXPECT_EQ(giveMeWeekDayName(outside, 3), "");
    }
    generalUtils::theApplicationLanguage = generalUtils::kFrench;
    EXPECT_EQ(giveMeMonthName(12, 0), "décembre");
    EXPECT_EQ(giveMeShortMonthName(8), "août");
}

}  // namespace
}  // namespace qib
