#pragma once
// Month and weekday names of the project documents, from the message catalogue in
// the language of the run. A month or weekday number outside its range has no name.
#include <cstdint>
#include <string>

#include "planner/bDate.h"

namespace qib::globDVLC {

// n < 1: the full name ("January"); otherwise the short name ("Jan.").
std::string giveMeMonthName(std::int32_t month, std::int32_t n);
std::string giveMeShortMonthName(std::int32_t month);
// dayOfWeek 1 = Sunday. n < 1: the full name; otherwise its first n characters and ".".
std::string giveMeWeekDayName(std::int32_t dayOfWeek, std::int32_t n);
bDate giveMeToday();

}  // namespace qib::globDVLC
