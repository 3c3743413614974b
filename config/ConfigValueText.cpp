/*
 * Converts settings values to the texts of the configuration files and back. SplitPieces does the
 * cutting: "|" parts the items of a list or the fields of a rectangle or file state, and ":" parts
 * the fields inside a list item. Free texts are written as hexadecimal, which keeps both
 * separators out of them. Each reader finds its fields by position alone, so it must change
 * together with its writer.
 */
#include "config/ConfigValueText.h"

#include <cerrno>
#include <climits>
#include <cwchar>

#include "util/identifiers.h"
#include "util/ovConverter/EncodingTable.h"

// With "|" as separator, "a||b|" gives "a", "" and "b": the empty piece in the middle holds its
// position, the one at the end goes.
std::vector<wxString> SplitPieces(const wxString& text, wxUniChar separator)
{
    std::vector<wxString> pieces;
    if (text.empty())
        return pieces;
    wxString piece;
    for (const wxUniChar c : text) {
        if (c == separator) {
            pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    // The last piece has no separator after it, so the loop has not stored it yet.
    pieces.push_back(piece);
    // The size test keeps the first piece, so "||" ends as one empty piece.
    while (pieces.size() > 1 && pieces.back().empty())
        pieces.pop_back();
    return pieces;
}

void ParseBool(const wxString& text, bool& flag)
{
    // The second argument of IsSameAs turns case off. An empty text and "0" are both true.
    flag = !text.IsSameAs("false", false);
}

void BoolToText(bool flag, wxString& text)
{
    text = flag ? "true" : "false";
}

namespace {

// `wcstol` as a 32-bit reader: no number, or one beyond the 32-bit range, is 0.
long ReadLong32(const wxString& text, int base)
{
    const wchar_t* start = text.wc_str();
    wchar_t* end = nullptr;
    // wcstol sets errno but does not clear it, so an ERANGE left by an earlier call would turn a
    // good number into 0.
    errno = 0;
    const long value = std::wcstol(start, &end, base);
    // A long may have 64 bits, so the 32-bit range is tested by hand: 3000000000 gives 0.
    // Characters after the digits are ignored, and "12px" gives 12.
    if (end == start || errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        return 0;
    return value;
}

}  // namespace

void TextToInt(const wxString& text, int32_t& value)
{
    value = static_cast<int32_t>(ReadLong32(text, 10));
}

void IntToText(int32_t value, wxString& text)
{
    text = wxString::Format("%d", static_cast<int>(value));
}

void TextToInt64(const wxString& text, int64_t& value)
{
    const wchar_t* start = text.wc_str();
    wchar_t* end = nullptr;
    const long long number = std::wcstoll(start, &end, 10);
    // Out of range, wcstoll returns the nearest limit, which is kept here, unlike in ReadLong32.
    value = end == start ? 0 : number;
}

void Int64ToText(int64_t value, wxString& text)
{
    text = wxString::Format("%lld", static_cast<long long>(value));
}

void TextFromHex(const wxString& hex, wxString& text)
{
    text = HexToString(hex);
}

void TextToHex(const wxString& text, wxString& hex)
{
    hex = StringToHex(text);
}

void TextToChar(const wxString& text, unsigned char& value)
{
    // Base 16 accepts the text with or without "0x". "0x10c" is cut to 0x0c, and a number outside
    // the 32-bit range gives 0.
    value = static_cast<unsigned char>(ReadLong32(text, 16) & 0xFF);
}

void CharToText(unsigned char value, wxString& text)
{
    text = wxString::Format("0x%02x", static_cast<unsigned>(value));
}

void TextToRect(const wxString& text, ovConfigRect& rect)
{
    // Missing parts stay 0 and pieces after the fourth are ignored: "10|20" gives x 10, y 20 and
    // no size. The whole rectangle is replaced, whatever it held.
    int32_t parts[4] = {0, 0, 0, 0};
    const std::vector<wxString> pieces = SplitPieces(text, '|');
    for (size_t i = 0; i < pieces.size() && i < 4; ++i)
        TextToInt(pieces[i], parts[i]);
    rect = ovConfigRect{parts[0], parts[1], parts[2], parts[3]};
}

void RectToText(const ovConfigRect& rect, wxString& text)
{
    text = wxString::Format("%d|%d|%d|%d", rect.x, rect.y, rect.width, rect.height);
}

void TextToList(const wxString& text, wxArrayString& list)
{
    list.clear();
    for (const wxString& piece : SplitPieces(text, '|'))
        list.push_back(HexToString(piece));
}

void JoinBarSeparated(const wxArrayString& list, wxString& text)
{
    text.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            text += '|';
        text += StringToHex(list[i]);
    }
}

void ParseFileStateRecord(const wxString& text, FileStateRecord& record)
{
    // Only fields that have a piece are set; the others keep what the caller's record held. For
    // "true||false" the empty second piece reads as true, flag3 becomes false, and number1 and all
    // later fields stay as they were.
    const std::vector<wxString> pieces = SplitPieces(text, '|');
    for (size_t i = 0; i < pieces.size() && i < 10; ++i) {
        const wxString& piece = pieces[i];
        switch (i) {
        case 0: ParseBool(piece, record.flag1); break;
        case 1: ParseBool(piece, record.flag2); break;
        case 2: ParseBool(piece, record.flag3); break;
        case 3: TextToInt(piece, record.number1); break;
        case 4: TextToInt(piece, record.number2); break;
        case 5: TextToInt64(piece, record.value1); break;
        case 6: TextToInt64(piece, record.value2); break;
        // The text sits between value2 and value3, so the positions do not follow the order of the
        // members.
        case 7: TextFromHex(piece, record.text); break;
        case 8: TextToInt64(piece, record.value3); break;
        case 9: TextToInt64(piece, record.value4); break;
        }
    }
}

void FileStateRecordToText(const FileStateRecord& r, wxString& text)
{
    // The order must match the cases of ParseFileStateRecord. The casts make the 64-bit values fit
    // "%lld" where int64_t is another type than long long.
    text = wxString::Format("%s|%s|%s|%d|%d|%lld|%lld|%s|%lld|%lld", r.flag1 ? "true" : "false",
                            r.flag2 ? "true" : "false", r.flag3 ? "true" : "false", r.number1, r.number2,
                            static_cast<long long>(r.value1), static_cast<long long>(r.value2), StringToHex(r.text),
                            static_cast<long long>(r.value3), static_cast<long long>(r.value4));
}

namespace {

// Reads every "|" piece of `text` with `parse` into a fresh item of `items`.
template <typename Item, typename Parse>
void SplitItems(const wxString& text, std::vector<Item>& items, Parse parse)
{
    items.clear();
    for (const wxString& piece : SplitPieces(text, '|')) {
        // A new item each time gives missing fields their defaults instead of the values of the
        // item before. As pairs, "1:2||3:4" gives 1 and 2, 0 and 0, 3 and 4.
        Item item;
        parse(piece, item);
        items.push_back(item);
    }
}

// Joins the texts of `items` made by `format` with "|".
template <typename Item, typename Format>
void JoinItems(const std::vector<Item>& items, wxString& text, Format format)
{
    text.clear();
    wxString one;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += '|';
        // `one` is reused without being cleared, so `format` must assign its text and not append
        // to it.
        format(items[i], one);
        text += one;
    }
}

// A lone "7" sets first to 7 and leaves second alone; pieces after the second are ignored.
void ParsePair(const wxString& text, Int64Pair& pair)
{
    const std::vector<wxString> pieces = SplitPieces(text, ':');
    if (pieces.size() > 0)
        TextToInt64(pieces[0], pair.first);
    if (pieces.size() > 1)
        TextToInt64(pieces[1], pair.second);
}

void PairToText(const Int64Pair& pair, wxString& text)
{
    text = wxString::Format("%lld:%lld", static_cast<long long>(pair.first), static_cast<long long>(pair.second));
}

}  // namespace

void SplitInt64Pairs(const wxString& text, std::vector<Int64Pair>& pairs)
{
    SplitItems(text, pairs, ParsePair);
}

void JoinInt64Pairs(const std::vector<Int64Pair>& pairs, wxString& text)
{
    JoinItems(pairs, text, PairToText);
}

// The texts come first and the numbers after them, unlike the members' order. A record cut short
// keeps the caller's values in the fields it lacks, which are the defaults when SplitItems calls
// this.
void ParseBookmarkRecord(const wxString& text, BookmarkRecord& record)
{
    const std::vector<wxString> pieces = SplitPieces(text, ':');
    if (pieces.size() > 0)
        TextFromHex(pieces[0], record.text1);
    if (pieces.size() > 1)
        TextFromHex(pieces[1], record.text2);
    if (pieces.size() > 2)
        TextToInt64(pieces[2], record.value1);
    if (pieces.size() > 3)
        TextToInt64(pieces[3], record.value2);
}

void BookmarkRecordToText(const BookmarkRecord& record, wxString& text)
{
    // Four fields joined by ":", in the order in which ParseBookmarkRecord takes them.
    text = StringToHex(record.text1) + ":" + StringToHex(record.text2) + ":" +
           wxString::Format("%lld:%lld", static_cast<long long>(record.value1), static_cast<long long>(record.value2));
}

void SplitInt64Records(const wxString& text, std::vector<BookmarkRecord>& records)
{
    SplitItems(text, records, ParseBookmarkRecord);
}

void JoinInt64Records(const std::vector<BookmarkRecord>& records, wxString& text)
{
    JoinItems(records, text, BookmarkRecordToText);
}

void ParseFilterRecord(const wxString& text, FilterRecord& record)
{
    // As with bookmarks, a field without a piece is left as the caller set it.
    const std::vector<wxString> pieces = SplitPieces(text, ':');
    if (pieces.size() > 0)
        TextFromHex(pieces[0], record.text1);
    if (pieces.size() > 1)
        TextFromHex(pieces[1], record.text2);
}

void FilterRecordToText(const FilterRecord& record, wxString& text)
{
    text = StringToHex(record.text1) + ":" + StringToHex(record.text2);
}

void TextToEncoding(const wxString& text, int32_t& encoding)
{
    TextToInt(text, encoding);
    // TextToInt gives 0 for words and for numbers outside the 32-bit range too, so these also end
    // in the default encoding.
    if (encoding == 0)
        encoding = GetDefaultEncoding();
}
