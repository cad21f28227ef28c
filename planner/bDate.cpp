/*
 * Implements bDate's calendar arithmetic, parsing and formatting. The fields year_, month_ and
 * day_ hold the date, and realDate_ mirrors them only while the code is valid and the whole year
 * lies in the backed range; backWithFields sets it and dropBacking clears it. Steps go through
 * moveTo, which converts to a day of a 400-year cycle with cycleDayOf and back with civilOf.
 * parseDate, setYear, setMonth, setDay and setDate validate through updateCalendarDate, which
 * clamps, sets the code, checks the limits and re-backs.
 */
#include "planner/bDate.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>
#include <tuple>
#include <vector>

#include "app/Messages.h"
#include "planner/DateNames.h"

namespace qib {
namespace {

using namespace std::chrono;

// Proleptic Gregorian arithmetic for any year a double holds exactly: a day is
// counted inside its 400-year cycle (146,097 days, years starting on 1 March), so
// stepping by a billion days costs what stepping by one does.
constexpr std::int64_t kDaysPerCycle = 146097;

struct CycleDay {
    double cycle;             // floor(march-based year / 400)
    std::int64_t dayInCycle;  // 0 to kDaysPerCycle - 1
};

struct Civil {
    double year;
    std::int32_t month;
    std::int32_t day;
};

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    // Rounds toward minus infinity, unlike /: floorDiv(-1, 12) is -1 where -1 / 12 is 0, which
    // puts month 0 in December of the year before.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

CycleDay plusDays(CycleDay d, std::int64_t days) {
    d.dayInCycle += days;
    const std::int64_t carry = floorDiv(d.dayInCycle, kDaysPerCycle);
    d.cycle += static_cast<double>(carry);
    d.dayInCycle -= carry * kDaysPerCycle;
    return d;
}

// Any month and day: a month outside 1 to 12 carries into the year, a day outside
// the month into the month (day 0 is the last day of the month before).
CycleDay cycleDayOf(double wholeYear, std::int64_t month, std::int64_t day) {
    const std::int64_t yearCarry = floorDiv(month - 1, 12);
    month -= yearCarry * 12;
    // January and February end the previous March-based year, so a leap day is the last day of its
    // year and needs no special case.
    const double marchYear = wholeYear + static_cast<double>(yearCarry) - (month <= 2 ? 1 : 0);
    const double cycle = std::floor(marchYear / 400);
    const double rest = marchYear - cycle * 400;
    // Beyond the doubles' exact integers the rest may stray; such years have no days.
    const std::int64_t yearInCycle =
        (rest >= 0 && rest < 400) ? static_cast<std::int64_t>(rest) : 0;
    const std::int64_t marchMonth = month > 2 ? month - 3 : month + 9;
    // Days from 1 March to the first day of the month: March 0, April 31, May 61, February 337.
    const std::int64_t dayInYear = (153 * marchMonth + 2) / 5;
    const std::int64_t start = yearInCycle * 365 + yearInCycle / 4 - yearInCycle / 100 + dayInYear;
    // Example: 29 February 2024 is march-year 2023, which is cycle 5, year 23 of it; start is
    // 23×365 + 5 − 0 + 337 = 8737, and day 29 adds 28 for 8765.
    return plusDays({cycle, start}, day - 1);
}

Civil civilOf(CycleDay d) {
    const std::int64_t doc = d.dayInCycle;
    // Inverts cycleDayOf by removing the leap days before doc. Example: doc 8765 gives (8765 − 6)
    // / 365 = year 23, day 365 of it and march-month 11, which is 29 February 2024.
    const std::int64_t yearInCycle = (doc - doc / 1460 + doc / 36524 - doc / 146096) / 365;
    const std::int64_t dayInYear = doc - (365 * yearInCycle + yearInCycle / 4 - yearInCycle / 100);
    const std::int64_t marchMonth = (5 * dayInYear + 2) / 153;
    const auto day = static_cast<std::int32_t>(dayInYear - (153 * marchMonth + 2) / 5 + 1);
    const auto month = static_cast<std::int32_t>(marchMonth < 10 ? marchMonth + 3 : marchMonth - 9);
    const double year = d.cycle * 400 + static_cast<double>(yearInCycle) + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

bool isLeap(double wholeYear) {
    return std::fmod(wholeYear, 4) == 0 &&
           (std::fmod(wholeYear, 100) != 0 || std::fmod(wholeYear, 400) == 0);
}

// Leap years from year 0 up to, not including, the whole year y.
double leapYearsBefore(double y) {
    // Example: y = 2001 gives 501 − 21 + 6 = 486 leap years, with 0 and 2000 among them.
    return std::floor((y + 3) / 4) - std::floor((y + 99) / 100) + std::floor((y + 399) / 400);
}

bool inBackedYears(double wholeYear) {
    return wholeYear >= bDate::kFirstBackedYear && wholeYear < bDate::kEndOfBackedYears;
}

std::int32_t saturatedInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A part of a typed or stored date: ASCII digits only, at most twelve of them.
constexpr std::size_t kMaxDigits = 12;

std::optional<std::int64_t> numberOf(std::string_view part) {
    // Twelve digits stay below 10^12, so the loop cannot overflow int64 and a year converts to a
    // double exactly.
    if (part.empty() || part.size() > kMaxDigits) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : part) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::vector<std::string_view> splitDate(std::string_view text) {
    // Only the first separator found in this order splits the text: "2024-03-05" gives three
    // parts, while "5/3-2024" gives "5" and "3-2024", and the second of these is not a number.
    for (const char sep : {'/', '-', '.', ' '}) {
        if (text.find(sep) == std::string_view::npos) continue;
        std::vector<std::string_view> parts;
        for (std::size_t start = 0;;) {
            const std::size_t end = text.find(sep, start);
            parts.push_back(text.substr(start, end - start));
            if (end == std::string_view::npos) return parts;
            start = end + 1;
        }
    }
    return {text};
}

// A part long enough to be a year; shorter parts are months or days.
bool isYearPart(std::string_view part) {
    return part.size() >= 4;
}

}  // namespace

bDate::bDate() = default;

bDate::bDate(year_month_day calendarDate) {
    useCalendarDate(calendarDate);
}

bDate::bDate(std::int32_t day, std::int32_t month, double year) {
    setDate(day, month, year);
}

void bDate::becomes(const bDate* other) {
    if (other != nullptr && other != this) *this = *other;
}

void bDate::setAsToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    useCalendarDate(year{local.tm_year + 1900} / static_cast<unsigned>(local.tm_mon + 1) /
                    static_cast<unsigned>(local.tm_mday));
}

void bDate::useCalendarDate(year_month_day calendarDate) {
    // The code is set first so that backWithFields sees a valid date. moveTo also carries a day
    // that does not exist, so 30 February 2023 becomes 2 March.
    code_ = kValid;
    moveTo(static_cast<int>(calendarDate.year()), static_cast<unsigned>(calendarDate.month()),
           static_cast<unsigned>(calendarDate.day()));
    backWithFields();
}

void bDate::setYear(double year) {
    code_ = kValid;
    year_ = year;
    // The old month and day are kept. On a default date (month 0, day -1) both clamp to 1, which
    // leaves 1 January with code kBadDay.
    updateCalendarDate(false);
}

void bDate::setMonth(std::int32_t month) {
    setMonthAndDay(month, day_);
}

void bDate::setDay(std::int32_t day) {
    setMonthAndDay(month_, day);
}

void bDate::setMonthAndDay(std::int32_t month, std::int32_t day) {
    // Example: setDay(32) on a backed 1 January 2024 carries to 1 February. On an unbacked date,
    // updateCalendarDate clamps the day to 31 and sets kBadDay.
    if (calendarBacked()) {
        moveTo(year_, month, day);
    } else {
        month_ = month;
        day_ = day;
    }
    updateCalendarDate(false);
}

void bDate::setDate(std::int32_t day, std::int32_t month, double year) {
    code_ = kValid;
    year_ = year;
    month_ = month;
    day_ = day;
    updateCalendarDate(true);
}

void bDate::parseDate(std::string_view text) {
    // The backing is dropped before any check, so a failed parse leaves no stale backing; empty
    // text also keeps the old fields.
    code_ = kUnread;
    dropBacking();
    if (text.empty()) return;
    const bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    const std::vector<std::string_view> parts = splitDate(text);
    std::vector<std::int64_t> numbers;
    for (const std::string_view part : parts) {
        const std::optional<std::int64_t> number = numberOf(part);
        if (!number) return;
        numbers.push_back(*number);
    }
    std::int64_t year = 0;
    std::int64_t month = 1;
    std::int64_t day = 1;
    // Non-numeric parts were rejected above, so four parts with a letter give kUnread, not
    // kTooManyParts.
    if (parts.size() > 3) {
        code_ = kTooManyParts;
        return;
    }
    if (parts.size() == 1) {
        year = numbers[0];
    } else if (isYearPart(parts.front())) {
        year = numbers[0];
        month = numbers[1];
        if (parts.size() == 3) day = numbers[2];
    } else if (isYearPart(parts.back())) {
        year = numbers.back();
        month = numbers[parts.size() - 2];
        if (parts.size() == 3) day = numbers[0];
    } else {
        code_ = kNoYear;
        return;
    }
    code_ = kValid;
    year_ = static_cast<double>(negative ? -year : year);
    month_ = saturatedInt32(month);
    day_ = saturatedInt32(day);
    updateCalendarDate(false);
}

std::int32_t bDate::daysInMonth(std::int32_t m) const {
    if (m < 1) m = month_;
    return (m >= 1 && m <= 12) ? monthDays_[static_cast<std::size_t>(m)] : 0;
}

void bDate::parseLimits(std::shared_ptr<const bDate> minimum,
                        std::shared_ptr<const bDate> maximum) {
    parseMinimum_ = std::move(minimum);
    parseMaximum_ = std::move(maximum);
}

void bDate::updateCalendarDate(bool force) {
    checkLeapYear();
    // Month is fixed before day, so the day is checked against the clamped month. Without force, a
    // limit code replaces kBadMonth or kBadDay.
    if (month_ < 1 || month_ > 12) {
        code_ = kBadMonth;
        month_ = std::clamp(month_, 1, 12);
    }
    const std::int32_t length = daysInMonth(month_);
    if (day_ < 1 || day_ > length) {
        code_ = kBadDay;
        day_ = std::clamp(day_, 1, length);
    }
    if (force) {
        code_ = kValid;
    } else if (parseMinimum_ && parseMinimum_->isAfter(*this)) {
        code_ = kTooEarly;
    } else if (parseMaximum_ && parseMaximum_->isBefore(*this)) {
        code_ = kTooLate;
    }
    backWithFields();
}

void bDate::nextDay(std::int32_t n) {
    // An unbacked date ignores n of zero or less; a backed one also accepts a negative n.
    if (!calendarBacked() && n <= 0) return;
    moveTo(year_, month_, static_cast<std::int64_t>(day_) + n);
}

void bDate::previousDay(std::int32_t n) {
    if (!calendarBacked() && n <= 0) return;
    moveTo(year_, month_, static_cast<std::int64_t>(day_) - n);
}

void bDate::nextMonth() {
    // A backed date keeps its day, which may carry: 31 January 2023 becomes 31 February, which is
    // 3 March. An unbacked date goes to the 1st.
    moveTo(year_, static_cast<std::int64_t>(month_) + 1, calendarBacked() ? day_ : 1);
}

void bDate::nextYear() {
    if (calendarBacked()) {
        moveTo(year_ + 1, month_, day_);
    } else {
        moveTo(year_ + 1, 1, 1);
    }
}

void bDate::plusYear(double years) {
    // At or past the end of the backed years the backing goes first, so the date resets to 1
    // January and year_ keeps any fraction. A backed date moves by the whole part, rounded down.
    if (year_ + years >= kEndOfBackedYears) dropBacking();
    if (calendarBacked()) {
        moveTo(year_ + years, month_, day_);
        return;
    }
    year_ += years;
    month_ = 1;
    day_ = 1;
    checkLeapYear();
}

std::int32_t bDate::getNbrDays() const {
    if (calendarBacked()) {
        const sys_days date{*realDate_};
        return static_cast<std::int32_t>(
                   (date - sys_days{realDate_->year() / January / 1}).count()) +
               1;
    }
    // Unbacked dates sum the lengths of the earlier months: 5 March of a leap year is 31 + 29 + 5
    // = 65.
    const std::int32_t monthsBefore = std::clamp(month_ - 1, 0, 12);
    std::int32_t days = day_;
    for (std::int32_t m = 1; m <= monthsBefore; ++m)
        days += monthDays_[static_cast<std::size_t>(m)];
    return days;
}

std::int32_t bDate::getDayofWeek() const {
    if (!calendarBacked()) return -1;
    // c_encoding gives Sunday as 0, so Sunday becomes 1, the numbering giveMeWeekDayName uses.
    return static_cast<std::int32_t>(weekday{sys_days{*realDate_}}.c_encoding()) + 1;
}

bool bDate::isBefore(const bDate& other) const {
    return std::tie(year_, month_, day_) < std::tie(other.year_, other.month_, other.day_);
}

bool bDate::isSame(const bDate& other) const {
    return year_ == other.year_ && month_ == other.month_ && day_ == other.day_;
}

double bDate::getNbrYearDifference(const bDate& other) const {
    return std::fabs(year_ - other.year_);
}

double bDate::getNbrMonthsDifference(const bDate& other) const {
    // A later date swaps roles with the earlier one. Example: November 2023 to February 2024 gives
    // 12 + (2 − 11) = 3.
    if (year_ > other.year_ || (year_ == other.year_ && month_ > other.month_)) {
        return other.getNbrMonthsDifference(*this);
    }
    return (other.year_ - year_) * 12 + (other.month_ - month_);
}

double bDate::calcDaysBetweenYears(const bDate& other) const {
    const double years = getNbrYearDifference(other);
    // Exact leap counting needs both dates backed; otherwise whole years average 365.2425 days.
    // Example: backed 2023 and 2025 give 730 + 492 − 491 = 731.
    if (!calendarBacked() || !other.calendarBacked()) return std::floor(years * 365.2425);
    const double earlier = std::min(year_, other.year_);
    const double later = std::max(year_, other.year_);
    return 365 * years + leapYearsBefore(later) - leapYearsBefore(earlier);
}

double bDate::getNbrDaysDifference(const bDate& other) const {
    const double a = getNbrDays();
    const double b = other.getNbrDays();
    const double betweenYears = calcDaysBetweenYears(other);
    // Counts from 1 January of the earlier year to 1 January of the later one, less the earlier
    // day of year plus the later one. Example: 31 December 2023 to 1 January 2024 gives 365 − 365
    // + 1 = 1.
    if (year_ > other.year_ || (year_ == other.year_ && a > b)) return betweenYears - b + a;
    return betweenYears - a + b;
}

std::string bDate::compactDate(std::string_view sep) const {
    std::string text = yearText(4);
    text.append(sep).append(std::to_string(month_)).append(sep).append(std::to_string(day_));
    return text;
}

std::string bDate::shortDate() const {
    // A date without a weekday keeps the dot, so the text keeps its shape.
    std::string weekday = globDVLC::giveMeWeekDayName(getDayofWeek(), 3);
    if (weekday.empty()) weekday = ".";
    const std::string year = yearText(4);
    // yearText(4) has at least four characters, so its last two exist: 2009 gives "09".
    return weekday + " " + std::to_string(day_) + " " + globDVLC::giveMeShortMonthName(month_) +
           " " + year.substr(year.size() - 2);
}

std::string bDate::longDate(bool withWeekday) const {
    const std::string weekday = withWeekday ? globDVLC::giveMeWeekDayName(getDayofWeek(), 0) : "";
    const std::string day = std::to_string(day_);
    const std::string month = globDVLC::giveMeMonthName(month_, 0);
    if (generalUtils::theApplicationLanguage == generalUtils::kFrench) {
        return (weekday.empty() ? "" : weekday + " ") + day + " " + month + " " + yearText(1);
    }
    return (weekday.empty() ? "" : weekday + ", ") + month + " " + day + ", " + yearText(1);
}

void bDate::checkLeapYear() {
    monthDays_[2] = isLeap(std::floor(year_)) ? 29 : 28;
}

void bDate::moveTo(double year, std::int64_t month, std::int64_t day) {
    const Civil civil = civilOf(cycleDayOf(std::floor(year), month, day));
    year_ = civil.year;
    month_ = civil.month;
    day_ = civil.day;
    checkLeapYear();
    // moveTo leaves the code alone. An unbacked date stays unbacked even when it lands in the
    // backed years, until updateCalendarDate or useCalendarDate backs it.
    if (calendarBacked()) backWithFields();
}

void bDate::backWithFields() {
    const double whole = std::floor(year_);
    if (!validDate() || !inBackedYears(whole)) {
        dropBacking();
        return;
    }
    year_ = whole;
    realDate_ = std::chrono::year{static_cast<int>(whole)} / static_cast<unsigned>(month_) /
                static_cast<unsigned>(day_);
}

std::string bDate::yearText(std::size_t minDigits) const {
    const double rounded = std::round(year_);
    // Fixed notation of the largest double takes 309 digits.
    std::array<char, 320> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(),
                                            std::fabs(rounded), std::chars_format::fixed, 0);
    std::string text(digits.data(), error == std::errc{} ? end : digits.data());
    if (text.size() < minDigits) text.insert(0, minDigits - text.size(), '0');
    return rounded < 0 ? "-" + text : text;
}

}  // namespace qib
