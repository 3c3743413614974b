#include "docconv/SerialDate.h"

#include <cmath>
#include <cstdint>

namespace {

// The first and one past the last serial day that name a date: 1 January 100
// and 1 January 10000.
constexpr double kFirstDay = -657434.0;
constexpr double kEndDay = 2958466.0;
constexpr std::int64_t kSecondsPerDay = 86400;

// The civil date of `days` counted from 1 March of year 0 (proleptic
// Gregorian calendar, eras of 400 years).
void CivilFromDays(std::int64_t days, SerialDate& date)
{
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    date.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    date.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
}

}  // namespace

bool SplitSerialDate(double value, SerialDate& date)
{
    if (!(value >= kFirstDay && value < kEndDay))
        return false;
    std::int64_t days = static_cast<std::int64_t>(value);  // toward zero
    std::int64_t seconds = std::llround(std::fabs(value - static_cast<double>(days)) * kSecondsPerDay);
    if (seconds == kSecondsPerDay) {
        seconds = 0;
        days += value < 0 ? -1 : 1;
    }
    // 30 December 1899 lies 693,899 days after 1 March of year 0.
    CivilFromDays(days + 693899, date);
    date.hour = static_cast<int>(seconds / 3600);
    date.minute = static_cast<int>(seconds / 60 % 60);
    date.second = static_cast<int>(seconds % 60);
    return true;
}
