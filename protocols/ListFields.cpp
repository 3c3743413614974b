#include "protocols/ListFields.h"

#include <limits>

namespace qor {

namespace {

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

template <typename T>
T ReadDigits(std::string_view text)
{
    constexpr T kMax = std::numeric_limits<T>::max();
    T value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        const T digit = c - '0';
        if (value > (kMax - digit) / 10)
            return kMax;
        value = value * 10 + digit;
    }
    return value;
}

// The four languages of a month, in the order they are tried.
constexpr std::string_view kMonthNames[12][4] = {
    {"Jan", "Jan", "Jan", "Jan"},
    {"Feb", "F\xC3\xA9v", "Feb", "Feb"},
    {"Mar", "Mar", "M\xC3\xA4r", "Mar"},
    {"Apr", "Avr", "Apr", "Apr"},
    {"May", "Mai", "Mai", "Maj"},
    {"Jun", "Jun", "Jun", "Jun"},
    {"Jul", "Jul", "Jul", "Jul"},
    {"Aug", "Ao\xC3\xBB", "Aug", "Aug"},
    {"Sep", "Sep", "Sep", "Sep"},
    {"Oct", "Oct", "Okt", "Okt"},
    {"Nov", "Nov", "Nov", "Nov"},
    {"Dec", "D\xC3\xA9" "c", "Dez", "Dec"},
};

}  // namespace

int GetField(std::string_view text, std::string_view delimiters, int index, std::string_view& field, size_t limit)
{
    field = {};
    if (index < 0 || text.find_first_of(delimiters) == std::string_view::npos)
        return -1;
    size_t start = text.find_first_not_of(delimiters);
    for (int n = 0; start != std::string_view::npos; ++n) {
        size_t end = text.find_first_of(delimiters, start);
        if (end == std::string_view::npos)
            end = text.size();
        if (n == index) {
            if (end - start >= limit)
                return -1;
            field = text.substr(start, end - start);
            return static_cast<int>(start);
        }
        start = text.find_first_not_of(delimiters, end);
    }
    return -1;
}

bool GetFieldInt(std::string_view text, std::string_view delimiters, int index, int32_t& value)
{
    std::string_view field;
    if (GetField(text, delimiters, index, field, 60) < 0)
        return false;
    value = ReadInt(field);
    return true;
}

int CountFields(std::string_view text, std::string_view delimiters)
{
    int count = 0;
    size_t start = text.find_first_not_of(delimiters);
    while (start != std::string_view::npos) {
        ++count;
        const size_t end = text.find_first_of(delimiters, start);
        if (end == std::string_view::npos)
            break;
        start = text.find_first_not_of(delimiters, end);
    }
    return count;
}

std::string_view GetFact(std::string_view facts, std::string_view key)
{
    if (key.empty() || facts.size() < key.size())
        return {};
    for (size_t at = 0; at + key.size() <= facts.size(); ++at) {
        // A fact starts the facts or follows a ";": "type=" is not the end of "media-type=".
        if ((at > 0 && facts[at - 1] != ';') || !EqualsNoCase(facts.substr(at, key.size()), key))
            continue;
        const std::string_view rest = facts.substr(at + key.size());
        const size_t end = rest.find(';');
        return end == std::string_view::npos ? std::string_view() : rest.substr(0, end);
    }
    return {};
}

int LookupMonth(std::string_view text)
{
    for (int month = 0; month < 12; ++month)
        for (std::string_view name : kMonthNames[month])
            if (EqualsNoCase(text, name))
                return month + 1;
    return 0;
}

int32_t ReadInt(std::string_view text)
{
    return ReadDigits<int32_t>(text);
}

int64_t ReadInt64(std::string_view text)
{
    return ReadDigits<int64_t>(text);
}

bool IsSaturated(int64_t value)
{
    return value == std::numeric_limits<int64_t>::max();
}

size_t CharacterCount(std::string_view text)
{
    size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

// Years are read as saturated digits, at most INT32_MAX; the additions below
// are kept for values where they cannot overflow.
int32_t YearRuleY1(int32_t value)
{
    if (value < 80)
        return 2000 + value;
    if (value <= 1900)
        return 1900 + value;
    return value;
}

int32_t YearRuleY2(int32_t value)
{
    if (value >= 1900)
        return value;
    if (value >= 70 && value <= 99)
        return 1900 + value;
    return 2000 + value;
}

int32_t YearRuleY3(int32_t value)
{
    if (value >= 80 && value <= 99)
        return 1900 + value;
    if (value < 80)
        return 2000 + value;
    return value;
}

int32_t YearOfRecentDate(int32_t month, std::time_t now)
{
    std::tm local{};
    localtime_r(&now, &local);
    const int32_t year = local.tm_year + 1900;
    return local.tm_mon + 1 < month ? year - 1 : year;
}

}  // namespace qor
