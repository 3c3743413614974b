// The stored form of UTF-8 texts made straight from their bytes, against
// ICU's decoding of the same bytes stored the way every other text is, and
// against the program's file-name conversion (a path's current way there).

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/ustring.h>
#include <wx/string.h>

#include "platform/FileNameConversion.h"

#include "search/RecordTextEscape.h"
#include "util/ovConverter/Utf16Text.h"

namespace {

// ICU's strict decoding: nothing when the bytes are not well-formed UTF-8.
bool DecodeWithIcu(const std::string& bytes, std::u16string& units)
{
    units.assign(bytes.size() + 1, u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(reinterpret_cast<UChar*>(units.data()), static_cast<int32_t>(units.size()), &length, bytes.data(),
                  static_cast<int32_t>(bytes.size()), &status);
    units.resize(static_cast<std::size_t>(length));
    return U_SUCCESS(status);
}

// Every byte alone, every pair of bytes, and the leads of three and four
// byte sequences with every second byte and the edges of the rest, each
// between text that needs an escape and text that does not.
std::vector<std::string> ByteClasses()
{
    std::vector<std::string> sequences;
    for (int a = 0; a < 256; ++a) {
        sequences.push_back(std::string(1, static_cast<char>(a)));
        for (int b = 0; b < 256; ++b)
            sequences.push_back({static_cast<char>(a), static_cast<char>(b)});
    }
    const int edges[] = {0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF};
    for (int lead = 0xE0; lead <= 0xFF; ++lead) {
        for (int second = 0; second < 256; ++second) {
            for (const int third : edges) {
                sequences.push_back({static_cast<char>(lead), static_cast<char>(second), static_cast<char>(third)});
                for (const int fourth : {0x41, 0x80, 0xBF, 0xC0})
                    sequences.push_back({static_cast<char>(lead), static_cast<char>(second), static_cast<char>(third),
                                         static_cast<char>(fourth)});
            }
        }
    }
    return sequences;
}

TEST(RecordTextEscapeTest, Utf8IsStoredAsItsDecodedUnitsAreAndOnlyWhenWellFormed)
{
    ASSERT_TRUE(platform::FileNamesAreUtf8());
    std::size_t wellFormed = 0;
    for (const std::string& sequence : ByteClasses()) {
        for (const std::string& text : {sequence, "/usr/a|b" + sequence + "\\c\r\n" + sequence + "-plain"}) {
            std::u16string units;
            // Plane 16 (U+100000 on) is left to the file-name conversion.
            const bool valid = DecodeWithIcu(text, units) &&
                               std::none_of(units.begin(), units.end(), [](char16_t u) { return u >= 0xDBC0 && u <= 0xDBFF; });
            std::string expected = "kept";
            if (valid)
                qor::StoreEscaped(expected, units);
            std::string stored = "kept";
            ASSERT_EQ(qor::StoreEscapedUtf8(stored, text), valid) << testing::PrintToString(text);
            ASSERT_EQ(stored, expected) << testing::PrintToString(text);
            if (valid) {
                std::string current;
                qor::StoreEscaped(current, ToUtf16(wxString(text.data(), *wxConvFileName, text.size())));
                ASSERT_EQ(stored, "kept" + current) << testing::PrintToString(text);
            }
            wellFormed += valid ? 1 : 0;
        }
    }
    EXPECT_GT(wellFormed, 20000u);
    std::string dash;
    EXPECT_TRUE(qor::StoreEscapedUtf8(dash, "-"));
    EXPECT_EQ(dash, "\\-");
}

}  // namespace
