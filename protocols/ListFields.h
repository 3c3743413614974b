#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string_view>

// Field splitting and date rules shared by the listing parsers. Nothing here
// allocates: fields are views into the line.
namespace qor {

inline constexpr std::string_view kBlankTab = " \t";
inline constexpr size_t kAnyLength = static_cast<size_t>(-1);

// Field `index` (from 0) of `text` split at any character of `delimiters`
// (runs count as one separator, leading delimiters are skipped). Answers the
// offset of the field in `text`, or -1 with `field` empty when the text has
// fewer fields, when the field has `limit` or more characters, or when the
// text holds no delimiter at all (the field would be the whole text).
int GetField(std::string_view text, std::string_view delimiters, int index, std::string_view& field,
             size_t limit = kAnyLength);

// GetField with a 60-character limit, read as leading decimal digits. Leaves
// `value` unchanged and answers false when the field is missing.
bool GetFieldInt(std::string_view text, std::string_view delimiters, int index, int32_t& value);

int CountFields(std::string_view text, std::string_view delimiters);

// The value of `key` (e.g. "size=") among the facts of an MLSD line: of the
// first fact so named, without regard to case, up to the next ";" (empty
// when none follows or the key is absent).
std::string_view GetFact(std::string_view facts, std::string_view key);

// Month 1-12 of a three-letter month name in English, French, German or a
// Scandinavian language (UTF-8, ASCII case ignored), or 0.
int LookupMonth(std::string_view text);

// Leading decimal digits of `text` (0 without any), saturated.
int32_t ReadInt(std::string_view text);
int64_t ReadInt64(std::string_view text);
// Whether a value read by ReadInt64 saturated: more than any file's size.
bool IsSaturated(int64_t value);

// Number of UTF-8 characters of `text`.
size_t CharacterCount(std::string_view text);

bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EqualsNoCase(std::string_view a, std::string_view b);

// Two-digit year rules of the different listing layouts.
int32_t YearRuleY1(int32_t value);
int32_t YearRuleY2(int32_t value);
int32_t YearRuleY3(int32_t value);

// Year of a date listed with a time of day instead of a year: the clock's
// local year, or the year before when the clock's month is earlier than
// `month`.
int32_t YearOfRecentDate(int32_t month, std::time_t now);

}  // namespace qor
