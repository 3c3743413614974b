/*
 * Checks how FindParams turns its search text into bytes, both encoded and as hex digits. The
 * encoded bytes are cached, and changing the text or the encoding must renew them.
 */
#include <gtest/gtest.h>

#include "FindWhat/FindParams.h"
#include "util/ovConverter/EncodingTable.h"

namespace {

TEST(FindParamsTest, FindTextBytesFollowTextAndEncoding)
{
    FindParams params;
    EXPECT_EQ(params.Encoding, kEncodingWindows1252);
    params.SetFindText(wxString::FromUTF8("Grüße"));
    // The literal is split before "e" because a hex escape would otherwise swallow it as another
    // digit.
    EXPECT_EQ(params.GetFindTextBytes(), "Gr\xFC\xDF" "e");
    EXPECT_EQ(params.GetFindTextBytes(), "Gr\xFC\xDF" "e");

    EXPECT_EQ(params.GetTextBytes(kEncodingUtf8), "Gr\xC3\xBC\xC3\x9F" "e");
    EXPECT_EQ(params.FindTextBytes, "Gr\xFC\xDF" "e") << "another encoding leaves the cache alone";

    params.SetEncoding(kEncodingUtf16LE);
    // The length is given explicitly since the bytes contain zeros: five characters of two bytes
    // make 10.
    EXPECT_EQ(params.GetFindTextBytes(), std::string("G\0r\0\xFC\0\xDF\0e\0", 10));
    params.SetFindText("x");
    EXPECT_EQ(params.GetTextBytes(kEncodingUtf16LE), std::string("x\0", 2));

    FindParams copy = params;
    EXPECT_EQ(copy.GetFindTextBytes(), std::string("x\0", 2));
    params = FindParams();
    EXPECT_TRUE(params.GetFindText().empty());
    EXPECT_TRUE(params.GetFindTextBytes().empty());
}

TEST(FindParamsTest, HexBytes)
{
    struct Case {
        const char* text;
        std::int32_t encoding;
        std::vector<std::uint8_t> bytes;
    };
    // Digits are read in pairs and a character that is no hex digit counts as 0, so "zz1x" gives
    // 0x00 and 0x10.
    const Case cases[] = {
        {"4a6B", kEncodingWindows1252, {0x4A, 0x6B}},
        {"4a6B", kEncodingUtf16LE, {0x4A, 0x6B}},  // digits taken as UTF-8, not as UTF-16 units
        {"zz1x", kEncodingWindows1252, {0x00, 0x10}},
        {"FFf", kEncodingWindows1252, {0xFF}},  // an unpaired last digit is dropped
        {"", kEncodingWindows1252, {}},
    };
    for (const Case& c : cases) {
        FindParams params;
        params.SetFindText(c.text);
        params.SetEncoding(c.encoding);
        EXPECT_EQ(params.GetHexBytes(), c.bytes) << c.text;
    }
}

}  // namespace
