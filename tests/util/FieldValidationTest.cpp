/*
 * Runs the numeric and size checks over tables of texts with the expected verdicts. Each failure
 * names the text and its decimal flag or unit, so a broken row can be found from the output alone.
 */
#include "util/FieldValidation.h"

#include <gtest/gtest.h>

namespace {

TEST(ValidateNumericText, DigitsAndAtMostOnePoint)
{
    struct Case {
        const char* text;
        bool decimal;
        bool valid;
    };
    const Case cases[] = {
        {"", false, true},     {"0123", false, true}, {"12.5", true, true}, {"12.5", false, false},
        {".5", true, true},    {"5.", true, true},    {"1.2.3", true, false}, {"-5", true, false},
        {" 5", false, false},  {"1e3", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidateNumericText(c.text, c.decimal), c.valid) << c.text << " decimal " << c.decimal;
}

TEST(ValidateSizeText, BoundsBytesBelowTwoToTheSixtyThird)
{
    struct Case {
        const char* size;
        const char* unit;
        bool valid;
    };
    // The limits sit at 2^63 bytes: 9007199254740991 is 2^53 - 1, and times 1024 it gives 2^63 -
    // 1024, which passes, while one KB more reaches 2^63 and fails. For MB the edge is 2^43.
    const Case cases[] = {
        {"9007199254740991", "KB", true},
        {"9007199254740992", "KB", false},
        {"8796093022207", "MB", true},
        {"8796093022208", "MB", false},
        {"99999999999999999999999", "MB", false},
        {"  8796093022208xyz", "MB", false},
        {"abc", "MB", true},
        {"-8796093022209", "MB", true},
        {"9007199254740992", "Bytes", true},
        {"9007199254740992", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidateSizeText(c.size, c.unit), c.valid) << c.size << " " << c.unit;
}

}  // namespace
