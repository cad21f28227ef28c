/*
 * Maps 1-based month and weekday numbers to keys and passes each key to generalUtils::MU,
 * answering an empty string for a number out of range. A short month name comes from the key with
 * "-s" appended; a short weekday name is the full name cut to n characters, plus a dot.
 */
#include "planner/DateNames.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "app/Messages.h"

namespace qib::globDVLC {
namespace {

constexpr std::array<std::string_view, 12> kMonthKeys{"jan", "fev", "marc", "avr", "mai", "jun",
                                                      "jui", "aou", "sep",  "oct", "nov", "dec"};
constexpr std::array<std::string_view, 7> kWeekdayKeys{"dim", "lun", "mard", "mer",
                                                       "jeu", "ven", "sam"};

// The key of a 1-based number, or an empty key when the number is out of range.
template <std::size_t N>
std::string_view keyOf(const std::array<std::string_view, N>& keys, std::int32_t number) {
    // Example: month 13 or weekday 0 gives an empty key, so no name is fetched.
    if (number < 1 || number > static_cast<std::int32_t>(N)) return {};
    return keys[static_cast<std::size_t>(number - 1)];
}

// The first n characters of UTF-8 text, never splitting a character's bytes.
std::string firstCharacters(const std::string& text, std::int32_t n) {
    std::size_t end = 0;
    // Each step takes one lead byte plus its continuation bytes (10xxxxxx), so n counts
    // characters, not bytes; n of 0 or less gives empty text.
    for (std::int32_t count = 0; end < text.size() && count < n; ++count) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return text.substr(0, end);
}

}  // namespace

std::string giveMeMonthName(std::int32_t month, std::int32_t n) {
    // Any positive n gives the short name; for months n sets no length.
    if (n >= 1) return giveMeShortMonthName(month);
    const std::string_view key = keyOf(kMonthKeys, month);
    return key.empty() ? std::string() : generalUtils::MU(key);
}

std::string giveMeShortMonthName(std::int32_t month) {
    const std::string_view key = keyOf(kMonthKeys, month);
    return key.empty() ? std::string() : generalUtils::MU(std::string(key) + "-s");
}

std::string giveMeWeekDayName(std::int32_t dayOfWeek, std::int32_t n) {
    const std::string_view key = keyOf(kWeekdayKeys, dayOfWeek);
    if (key.empty()) return {};
    const std::string name = generalUtils::MU(key);
    return n < 1 ? name : firstCharacters(name, n) + ".";
}

bDate giveMeToday() {
    bDate today;
    today.setAsToday();
    return today;
}

}  // namespace qib::globDVLC
