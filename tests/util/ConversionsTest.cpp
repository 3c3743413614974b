#include "util/ovConverter/Conversions.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/log.h>

#include "util/ovConverter/EncodingTable.h"
#include "util/ovConverter/Utf16Text.h"
#include "util/ovConverter/ovUnicodeConverter.h"

namespace {

constexpr int32_t kShiftJis = 25;   // CP932
constexpr int32_t kIso2022Jp = 149;
constexpr int32_t kAscii = 9;

std::string Bytes(std::initializer_list<unsigned char> values)
{
    return std::string(values.begin(), values.end());
}

const wxString kNihon = wxString::FromUTF8("\xE6\x97\xA5\xE6\x9C\xAC");  // two Japanese characters
const wxString kGrin = wxString::FromUTF8("\xF0\x9F\x98\x80");            // beyond the BMP

TEST(ConvertToBytes, WritesEveryByteOfTheTarget)
{
    struct Case {
        int32_t id;
        wxString text;
        std::string bytes;
    } const cases[] = {
        {kEncodingUtf8, "ABC", "ABC"},
        {kEncodingUtf8, kGrin, "\xF0\x9F\x98\x80"},
        // Zero bytes stay: a search text in a UTF-16 or UTF-32 file is whole.
        {kEncodingUtf16LE, "ABC", Bytes({'A', 0, 'B', 0, 'C', 0})},
        {kEncodingUtf16BE, "AB", Bytes({0, 'A', 0, 'B'})},
        {kEncodingUtf16LE, kGrin, Bytes({0x3D, 0xD8, 0x00, 0xDE})},
        {kEncodingUtf32LE, "A", Bytes({'A', 0, 0, 0})},
        {kEncodingUtf32BE, kGrin, Bytes({0, 0x01, 0xF6, 0x00})},
        {kEncodingWindows1252, wxString::FromUTF8("\xE2\x82\xAC\xC3\xA9"), "\x80\xE9"},
        {kShiftJis, "A" + kNihon, "A\x93\xFA\x96\x7B"},
        // Stateful: the shift in is written; with no flush the shift back is not.
        {kIso2022Jp, kNihon, "\x1B$BF|K\\"},
        // Characters the target lacks become its substitution byte.
        {kEncodingWindows1252, "a" + kNihon, "a\x1A\x1A"},
        {kAscii, wxString::FromUTF8("\xC3\xA9"), "\x1A"},
        {kEncodingUtf8, "", ""},
        {2, "ABC", ""},
        {3, "ABC", ""},
        {0, "ABC", ""},
        {167, "ABC", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertToBytes(c.text, c.id), c.bytes) << "id " << c.id << " " << c.text;
}

TEST(ConvertToWide, DecodesUpToTheFirstNulAndDropsCutOffCharacters)
{
    struct Case {
        int32_t id;
        std::string bytes;
        wxString text;
    } const cases[] = {
        {kEncodingUtf8, "\xC3\xA9", wxString::FromUTF8("\xC3\xA9")},
        {kEncodingUtf8, "\xC3", ""},
        {kEncodingUtf8, "A\xE6\x97", "A"},
        {kEncodingUtf8, "\xF0\x9F\x98\x80", kGrin},
        {kEncodingUtf8, "\xFF", wxString::FromUTF8("\xEF\xBF\xBD")},
        {kEncodingUtf8, std::string("a\0b", 3), "a"},
        {kShiftJis, "\x93\xFA\x96\x7B", kNihon},
        {kShiftJis, "A\x93", "A"},
        {kIso2022Jp, "\x1B$BF|K\\\x1B(Bx", kNihon + "x"},
        {kEncodingUtf16LE, Bytes({'A', 0, 'B', 0, 'C'}), "AB"},
        {kEncodingUtf16BE, Bytes({0xD8, 0x3D, 0xDE, 0x00}), kGrin},
        {kEncodingUtf32LE, Bytes({0x00, 0xF6, 0x01, 0x00}), kGrin},
        {kEncodingUtf32BE, Bytes({0, 0, 0, 'Z'}), "Z"},
        {kEncodingWindows1252, "\x80\xE9", wxString::FromUTF8("\xE2\x82\xAC\xC3\xA9")},
        {kEncodingUtf8, "", ""},
        {2, "abc", ""},
        {-1, "abc", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wxString(ConvertToWide(c.bytes, c.id)), c.text) << "id " << c.id;
        const std::string cString = c.bytes.substr(0, c.bytes.find('\0'));
        if (cString == c.bytes) {
            EXPECT_EQ(ConvertCStringToWide(c.bytes.c_str(), c.id), c.text) << "id " << c.id;
        }
    }
    EXPECT_EQ(ConvertCStringToWide(nullptr, kEncodingUtf8), "");
}

TEST(ConvertBufferToWide, GivesTheSourceByteOfEveryUnit)
{
    struct Case {
        int32_t id;
        std::string bytes;
        std::u16string units;
        std::vector<int32_t> offsets;
        int64_t consumed;
        int64_t pending = 0;
    } const cases[] = {
        {kEncodingUtf8, "a\xC3\xA9\xF0\x9F\x98\x80" "b", u"a\u00E9\U0001F600b", {0, 1, 3, 3, 7}, 8},
        {kShiftJis, "A\x93\xFA\x96\x7B", u"A\u65E5\u672C", {0, 1, 3}, 5},
        {kIso2022Jp, "x\x1B$BF|K\\", u"x\u65E5\u672C", {0, 4, 6}, 8},
        {kEncodingUtf16LE, Bytes({'A', 0, 0x3D, 0xD8, 0x00, 0xDE}), u"A\U0001F600", {0, 2, 2}, 6},
        {kEncodingUtf32BE, Bytes({0, 0, 0, 'A', 0, 0, 0, 'B'}), u"AB", {0, 4}, 8},
        // A buffer that ends inside a character: its bytes are consumed, no unit is made.
        {kEncodingUtf8, "AB\xE6\x97", u"AB", {0, 1}, 4, 2},
        {kShiftJis, "AB\x93", u"AB", {0, 1}, 3, 1},
        {kEncodingUtf16BE, Bytes({0, 'A', 0xD8, 0x3D, 0xDE}), u"A", {0}, 5, 3},
        {kEncodingUtf8, "", u"", {}, 0},
    };
    std::vector<char16_t> units;  // reused across calls, as the scanner does
    std::vector<int32_t> offsets;
    for (const Case& c : cases) {
        int64_t consumed = -1;
        int64_t written = -1;
        int64_t pending = -1;
        ASSERT_TRUE(ConvertBufferToWide(c.id, c.bytes.data(), c.bytes.size(), units, consumed, written, &offsets,
                                        &pending))
            << c.id;
        EXPECT_EQ(pending, c.pending) << c.id;
        EXPECT_EQ(std::u16string(units.begin(), units.end()), c.units) << c.id;
        EXPECT_EQ(offsets, c.offsets) << c.id;
        EXPECT_EQ(written, static_cast<int64_t>(c.units.size()));
        EXPECT_EQ(consumed, c.consumed) << c.id;
    }
}

TEST(ConvertBufferToWide, SizesItsVectors)
{
    std::vector<char16_t> units;
    int64_t consumed = 0;
    int64_t written = 0;
    ASSERT_TRUE(ConvertBufferToWide(kEncodingUtf8, "0123456789", 10, units, consumed, written, nullptr));
    EXPECT_EQ(units.size(), 10u);
    EXPECT_GE(units.capacity(), 20u);

    units.assign(100, u'x');
    std::vector<int32_t> offsets;
    EXPECT_FALSE(ConvertBufferToWide(2, "AB", 2, units, consumed, written, &offsets));
    EXPECT_EQ(units.size(), 100u);
    EXPECT_EQ(offsets.size(), 100u);
    EXPECT_EQ(consumed, 0);
    EXPECT_EQ(written, 0);

    EXPECT_FALSE(ConvertBufferToWide(kEncodingNone, nullptr, 0, units, consumed, written, nullptr));
    units.clear();
    EXPECT_TRUE(ConvertBufferToWide(kEncodingUtf16LE, nullptr, 0, units, consumed, written, &offsets));
    EXPECT_TRUE(units.empty());
    EXPECT_TRUE(offsets.empty());
}

TEST(GetEncodingMaxCharSize, AsTheConverterTellsOrOne)
{
    const std::pair<int32_t, int> cases[] = {{kEncodingUtf8, 3},   {kEncodingWindows1252, 1}, {kAscii, 1},
                                             {kShiftJis, 2},       {2, 1},                    {0, 1},
                                             {kEncodingLastId + 1, 1}};
    for (const auto& [id, size] : cases)
        EXPECT_EQ(GetEncodingMaxCharSize(id), size) << id;
}

TEST(KeepsAscii, OnlyWhereEveryByteBelow0x80StaysItself)
{
    constexpr int32_t kEbcdic = 33;  // CP37
    const std::pair<int32_t, bool> cases[] = {{kEncodingUtf8, true}, {kEncodingWindows1252, true}, {kAscii, true},
                                              {kIso2022Jp, false},   {kEbcdic, false},             {0, false},
                                              {kEncodingLastId + 1, false}};
    for (const auto& [id, keeps] : cases) {
        EXPECT_EQ(KeepsAscii(id), keeps) << id;
        EXPECT_EQ(KeepsAscii(id), keeps) << id << " asked again";
    }
}

// Keeps the debug messages of the toolkit's log.
class CapturedLog : public wxLog {
public:
    CapturedLog() : m_previous(wxLog::SetActiveTarget(this)), m_level(wxLog::GetLogLevel())
    {
        wxLog::SetLogLevel(wxLOG_Debug);
    }
    ~CapturedLog() override
    {
        wxLog::SetActiveTarget(m_previous);
        wxLog::SetLogLevel(m_level);
    }
    std::vector<wxString> messages;

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& text) override { messages.push_back(text); }

private:
    wxLog* m_previous;
    wxLogLevel m_level;
};

TEST(ovUnicodeConverter, KeepsAFailureAndStopsConverting)
{
    CapturedLog log;
    ovUnicodeConverter converter;
    const std::u16string text = u"abc";
    char bytes[8];
    int64_t consumed = -1;
    int64_t written = -1;

    // Too small a target: what fitted is counted, and the failure stays.
    EXPECT_FALSE(converter.FromUnicode(kEncodingUtf16LE, text.data(), text.data() + 3, bytes, bytes + 3, consumed,
                                       written, nullptr));
    EXPECT_EQ(written, 3);
    EXPECT_EQ(std::string(bytes, 3), Bytes({'a', 0, 'b'}));
    EXPECT_EQ(converter.GetStatus(), U_BUFFER_OVERFLOW_ERROR);

    consumed = written = -1;
    EXPECT_FALSE(converter.FromUnicode(kEncodingUtf8, text.data(), text.data() + 3, bytes, bytes + 8, consumed,
                                       written, nullptr));
    EXPECT_EQ(written, -1);
    char16_t units[8];
    EXPECT_FALSE(converter.ToUnicode(kEncodingUtf8, "abc", "abc" + 3, units, units + 8, consumed, written, nullptr));
    EXPECT_EQ(written, -1);

    ovUnicodeConverter noConverter;
    EXPECT_FALSE(noConverter.FromUnicode(3, text.data(), text.data() + 3, bytes, bytes + 8, consumed, written,
                                         nullptr));

    const std::vector<wxString> expected = {
        "ovUnicodeConverter::FromUnicode: ucnv_fromUnicode failed",
        "ovUnicodeConverter::FromUnicode: failing from previous error",
        "ovUnicodeConverter::FromUnicode: ucnv_open failed: ",
    };
    ASSERT_EQ(log.messages.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(log.messages[i].Contains(expected[i])) << log.messages[i];
}

TEST(Utf16Text, RoundTripsThroughTheToolkitString)
{
    const wxString text = "a" + kNihon + kGrin;
    const std::u16string units = ToUtf16(text);
    EXPECT_EQ(units, u"a\u65E5\u672C\U0001F600");
    EXPECT_EQ(FromUtf16(units.data(), units.size()), text);
    EXPECT_EQ(WideFromUtf16(units.data(), units.size()), std::wstring(L"a\u65E5\u672C\U0001F600"));
}

}  // namespace
