#pragma once
// A calendar date: the Planner's range and projects, the historic timeline's items
// and every page's creation date. The year is a double, so that dates long before the
// common era (negative years) and far in the future can be held.
//
// A valid date from 1600 to 29,999, once validated or taken from the calendar, is
// calendar-backed: a std::chrono civil date mirrors its fields and answers the day of
// the week and of the year. A date that is invalid or outside those years has no
// backing value at all (so none can go stale) and no day of the week; it steps by the
// same proleptic Gregorian rules, in constant time whatever the step, and measures
// whole years with 365.2425 days.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qib {

class bDate {
  public:
    // Validity codes: the date is valid when its code is above 0.
    enum Code : std::int32_t {
        kUnread = 0,      // never set, empty text, or a part that is not a number
        kValid = 1,       //
        kNoYear = -1,     // two or three parts, none of them a year
        kBadMonth = -2,   // month outside 1 to 12, clamped
        kBadDay = -3,     // day outside the month, clamped
        kTooEarly = -10,  // before the lower limit
        kTooLate = -11,   // after the upper limit
        kTooManyParts = -99,
    };
    // Calendar-backed years: from kFirstBackedYear to kEndOfBackedYears - 1.
    static constexpr double kFirstBackedYear = 1600;
    static constexpr double kEndOfBackedYears = 30000;

    // Year 0, month 0, day -1, code 0, not backed.
    bDate();
    explicit bDate(std::chrono::year_month_day calendarDate);
    // Always valid: month and day are clamped into range.
    bDate(std::int32_t day, std::int32_t month, double year);

    bDate clone() const { return *this; }
    // Copies every field, the backing and the limit references; none changes nothing.
    void becomes(const bDate* other);
    void setAsToday();
    void useCalendarDate(std::chrono::year_month_day calendarDate);

    double Year() const { return year_; }
    std::int32_t Month() const { return month_; }
    std::int32_t Day() const { return day_; }
    void setYear(double year);
    // On a backed date an out-of-range month or day carries into the next field.
    void setMonth(std::int32_t month);
    void setDay(std::int32_t day);
    void setDate(std::string_view text) { parseDate(text); }
    void setDate(std::int32_t day, std::int32_t month, double year);
    void parseDate(std::string_view text);

    std::int32_t parsingEvaluation() const { return code_; }
    bool validDate() const { return code_ > 0; }
    bool calendarBacked() const { return realDate_.has_value(); }
    std::optional<std::chrono::year_month_day> realDate() const { return realDate_; }
    bool isLeapYear() const { return monthDays_[2] == 29; }
    // Length of month m (m < 1: the date's own month); 0 outside 1 to 12.
    std::int32_t daysInMonth(std::int32_t m = 0) const;

    void parseLimits(std::shared_ptr<const bDate> minimum, std::shared_ptr<const bDate> maximum);
    void updateCalendarDate(bool force);

    void nextDay(std::int32_t n = 1);
    void previousDay(std::int32_t n = 1);
    void nextMonth();
    void nextYear();
    void plusYear(double years);

    // Day of the year, 1 for 1 January.
    std::int32_t getNbrDays() const;
    // 1 = Sunday … 7 = Saturday; -1 when the date is not backed.
    std::int32_t getDayofWeek() const;

    bool isBefore(const bDate& other) const;
    bool isAfter(const bDate& other) const { return other.isBefore(*this); }
    bool isSame(const bDate& other) const;
    double getNbrYearDifference(const bDate& other) const;
    double getNbrMonthsDifference(const bDate& other) const;
    double calcDaysBetweenYears(const bDate& other) const;
    double getNbrDaysDifference(const bDate& other) const;

    // Year, month and day joined by sep; years below 1000 are padded to four digits
    // so that parsing the text gives the same date back ("0500/3/5", "-0044/3/15").
    std::string compactDate(std::string_view sep) const;
    // "Mon. 5 Jan. 09", in the language of the run.
    std::string shortDate() const;
    // "Monday, January 5, 2009" or "Lundi 5 janvier 2009".
    std::string longDate(bool withWeekday) const;

  private:
    void checkLeapYear();
    // A backed date carries out-of-range values into the next field; then validates.
    void setMonthAndDay(std::int32_t month, std::int32_t day);
    // Moves to the given year (its whole part), month and day, carrying out-of-range
    // months and days into the next field; a backed date keeps its backing in step.
    void moveTo(double year, std::int64_t month, std::int64_t day);
    // Backs the date when it is valid and within the backed years, else drops the backing.
    void backWithFields();
    void dropBacking() { realDate_.reset(); }
    // The rounded year, its digits zero-padded to minDigits.
    std::string yearText(std::size_t minDigits) const;

    double year_ = 0;
    std::int32_t month_ = 0;
    std::int32_t day_ = -1;
    std::int32_t code_ = kUnread;
    std::array<std::int32_t, 13> monthDays_{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::optional<std::chrono::year_month_day> realDate_;
    std::shared_ptr<const bDate> parseMinimum_;
    std::shared_ptr<const bDate> parseMaximum_;
};

}  // namespace qib
