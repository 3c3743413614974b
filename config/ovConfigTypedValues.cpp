// The typed readers and writers of ovConfig: one text per key, converted by the
// rules of ConfigValueText; whole-section values take one entry per element.
#include <algorithm>
#include <climits>
#include <set>

#include "config/ConfigValueText.h"
#include "config/ovConfig.h"
#include "util/identifiers.h"

// Joins the two halves of reading a single key: fetches its text, with d as the default, and lets
// convert store the result in value. The field is passed by reference, so what it holds after a
// text that does not convert is up to convert.
template <typename T, typename Convert>
void ovConfig::ReadKey(T& value, const wxString& s, const wxString& k, const wxString& d, bool vol, Convert convert)
{
    convert(ReadString(s, k, d, vol), value);
}

void ovConfig::ReadFlag(bool& v, const wxString& s, const wxString& k, const wxString& d, bool vol)
{
    ReadKey(v, s, k, d, vol, ParseBool);
}

// Takes the default as text too, so a default goes through the same conversion as a stored number.
void ovConfig::ReadNumber(int32_t& v, const wxString& s, const wxString& k, const wxString& d, bool vol)
{
    ReadKey(v, s, k, d, vol, TextToInt);
}

void ovConfig::ReadText(wxString& v, const wxString& s, const wxString& k, const wxString& d, bool vol)
{
    ReadKey(v, s, k, d, vol, TextFromHex);
}

void ovConfig::ReadTextList(wxArrayString& v, const wxString& s, const wxString& k, const wxString& d, bool vol)
{
    ReadKey(v, s, k, d, vol, TextToList);
}

void ovConfig::ReadRect(ovConfigRect& v, const wxString& s, const wxString& k, const wxString& d, bool vol)
{
    ReadKey(v, s, k, d, vol, TextToRect);
}

void ovConfig::ReadChar(unsigned char& v, const wxString& s, const wxString& k, const wxString& d, bool vol)
{
    ReadKey(v, s, k, d, vol, TextToChar);
}

void ovConfig::ReadEncoding(int32_t& v, const wxString& s, const wxString& k, const wxString& d, bool vol)
{
    ReadKey(v, s, k, d, vol, TextToEncoding);
}

// Goes around ReadKey because the settings object parses its own text. FromString changes only the
// fields that have a token, so a short text leaves the later fields of v as they were.
void ovConfig::ReadSortSettings(ovGNUSortData& v, const wxString& s, const wxString& k, const wxString& d, bool vol)
{
    v.FromString(ReadString(s, k, d, vol));
}

namespace {

// Every entry of a whole section as (name, text), in the store's order.
std::vector<std::pair<wxString, wxString>> SectionEntries(const ovConfig& config, const wxString& section, bool vol)
{
    wxArrayString names;
    // The names are collected first and each text is then fetched by its name, with an empty
    // default.
    config.GetEntryNames(section, names, vol);
    std::vector<std::pair<wxString, wxString>> entries;
    for (const wxString& name : names)
        entries.emplace_back(name, config.ReadString(section, name, wxString(), vol));
    return entries;
}

// Fills a map keyed by the decoded entry names; a later name that decodes to
// the same key replaces the earlier one.
template <typename Map, typename Parse>
void ReadSectionMap(const ovConfig& config, Map& map, const wxString& section, bool vol, Parse parse)
{
    // Emptied first, so that keys held before the read do not survive when the section lacks them.
    map.clear();
    for (const auto& [name, text] : SectionEntries(config, section, vol)) {
        // A fresh value-initialised element for each entry keeps one entry's data from leaking
        // into the next when its text sets only part of the element.
        typename Map::mapped_type element{};
        parse(text, element);
        map[HexToString(name)] = element;
    }
}

// The entries of a map: hexadecimal key, element text; elements whose text is
// empty have no entry.
template <typename Map, typename Format>
std::vector<std::pair<wxString, wxString>> MapEntries(const Map& map, Format format)
{
    std::vector<std::pair<wxString, wxString>> entries;
    // One buffer serves all elements, so format must replace its content and not append to it.
    wxString text;
    for (const auto& [key, element] : map) {
        format(element, text);
        if (!text.empty())
            entries.emplace_back(StringToHex(key), text);
    }
    return entries;
}

// The position that a filter entry's name gives, the hexadecimal text of its
// decimal index; names that are no index sort last.
unsigned long FilterIndexOf(const wxString& name)
{
    unsigned long index = 0;
    // The position counts only when the whole decoded name converts; otherwise ULONG_MAX puts the
    // entry behind the real indexes.
    return HexToString(name).ToULong(&index) ? index : ULONG_MAX;
}

}  // namespace

// The whole section is the value, so the key and default parameters stay unnamed and unused; they
// keep the signature equal to that of the single-key readers.
void ovConfig::ReadFileStateMap(FileStateMap& v, const wxString& s, const wxString&, const wxString&, bool vol)
{
    ReadSectionMap(*this, v, s, vol, ParseFileStateRecord);
}

// Each entry holds the number pairs of one map key, parsed by SplitInt64Pairs.
void ovConfig::ReadFoldingMap(FoldingMap& v, const wxString& s, const wxString&, const wxString&, bool vol)
{
    ReadSectionMap(*this, v, s, vol, SplitInt64Pairs);
}

void ovConfig::ReadBookmarkMap(BookmarkMap& v, const wxString& s, const wxString&, const wxString&, bool vol)
{
    ReadSectionMap(*this, v, s, vol, SplitInt64Records);
}

// Elements come back in the order of their indexes, not of their names as
// text, so that a list of more than ten keeps its order.
void ovConfig::ReadFilterList(FilterList& v, const wxString& s, const wxString&, const wxString&, bool vol)
{
    auto entries = SectionEntries(*this, s, vol);
    // Indexes compare as numbers: 2 comes before 10, while as text "10" would come before "2". The
    // sort is stable, so names that are no index, which all compare equal at ULONG_MAX, stay in
    // the store's order at the end.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return FilterIndexOf(a.first) < FilterIndexOf(b.first);
    });
    v.clear();
    for (const auto& entry : entries) {
        // A new record each time, so nothing of the previous filter remains in it.
        FilterRecord record;
        ParseFilterRecord(entry.second, record);
        v.push_back(record);
    }
}

// Writes only when the text differs from what a read with the same default gives. A value equal to
// its default therefore adds no entry where none exists, and saving unchanged settings writes
// nothing. The comparison is on text, so the writers must pass the same form that they store.
void ovConfig::WriteKeyText(const wxString& text, const wxString& s, const wxString& k, const wxString& d, bool vol)
{
    if (ReadString(s, k, d, vol) != text)
        WriteString(s, k, text, vol);
}

// Like the other single-key writers, turns the value into its stored text and leaves the decision
// to write to WriteKeyText.
void ovConfig::WriteFlag(bool v, const wxString& s, const wxString& k, const wxString& d, bool vol)
{
    wxString text;
    BoolToText(v, text);
    WriteKeyText(text, s, k, d, vol);
}

void ovConfig::WriteNumber(int32_t v, const wxString& s, const wxString& k, const wxString& d, bool vol)
{
    wxString text;
    IntToText(v, text);
    WriteKeyText(text, s, k, d, vol);
}

void ovConfig::WriteText(const wxString& v, const wxString& s, const wxString& k, const wxString& d, bool vol)
{
    wxString text;
    TextToHex(v, text);
    WriteKeyText(text, s, k, d, vol);
}

// The elements become one text, joined by JoinBarSeparated, so a change to any element rewrites
// the whole list.
void ovConfig::WriteTextList(const wxArrayString& v, const wxString& s, const wxString& k, const wxString& d,
                             bool vol)
{
    wxString text;
    JoinBarSeparated(v, text);
    WriteKeyText(text, s, k, d, vol);
}

void ovConfig::WriteRect(const ovConfigRect& v, const wxString& s, const wxString& k, const wxString& d, bool vol)
{
    wxString text;
    RectToText(v, text);
    WriteKeyText(text, s, k, d, vol);
}

void ovConfig::WriteChar(unsigned char v, const wxString& s, const wxString& k, const wxString& d, bool vol)
{
    wxString text;
    CharToText(v, text);
    WriteKeyText(text, s, k, d, vol);
}

// Stores all fields as one text, so a single changed field rewrites the key with all its tokens.
void ovConfig::WriteSortSettings(const ovGNUSortData& v, const wxString& s, const wxString& k, const wxString& d,
                                 bool vol)
{
    wxString text;
    v.ToString(text);
    WriteKeyText(text, s, k, d, vol);
}

// Makes the section hold exactly the given entries: names that are not among them are deleted,
// then each entry is written. An empty list thus removes every entry found in the section. Unlike
// WriteKeyText, it writes entries without comparing them with the stored text.
void ovConfig::ReplaceSection(const wxString& section, const std::vector<std::pair<wxString, wxString>>& entries,
                              bool vol)
{
    // Names are compared in upper case, so a stored name that differs from a new one only in the
    // case of its letters, such as 3a and 3A, counts as kept and is not deleted.
    std::set<wxString> kept;
    for (const auto& entry : entries)
        kept.insert(entry.first.Upper());
    wxArrayString names;
    // The names are copied out before the loop, so deleting entries does not disturb the listing.
    GetEntryNames(section, names, vol);
    for (const wxString& name : names) {
        if (kept.count(name.Upper()) == 0)
            DeleteEntry(section, name, vol);
    }
    for (const auto& [name, text] : entries)
        WriteString(section, name, text, vol);
}

// An element whose text is empty gets no entry from MapEntries, so ReplaceSection also deletes the
// entry it had before.
void ovConfig::WriteFileStateMap(const FileStateMap& v, const wxString& s, const wxString&, const wxString&,
                                 bool vol)
{
    ReplaceSection(s, MapEntries(v, FileStateRecordToText), vol);
}

void ovConfig::WriteFoldingMap(const FoldingMap& v, const wxString& s, const wxString&, const wxString&, bool vol)
{
    ReplaceSection(s, MapEntries(v, JoinInt64Pairs), vol);
}

void ovConfig::WriteBookmarkMap(const BookmarkMap& v, const wxString& s, const wxString&, const wxString&, bool vol)
{
    ReplaceSection(s, MapEntries(v, JoinInt64Records), vol);
}

// Names each entry by its position, the form FilterIndexOf reads back: element 10 is named by the
// hexadecimal text of "10". When the list shrinks from five to three, the entries for 3 and 4 are
// deleted by ReplaceSection.
void ovConfig::WriteFilterList(const FilterList& v, const wxString& s, const wxString&, const wxString&, bool vol)
{
    std::vector<std::pair<wxString, wxString>> entries;
    wxString text;
    for (size_t i = 0; i < v.size(); ++i) {
        FilterRecordToText(v[i], text);
        // Added even when the text is empty, unlike in MapEntries, so that the indexes stay
        // without gaps and the number of filters is kept.
        entries.emplace_back(StringToHex(wxString::Format("%zu", i)), text);
    }
    ReplaceSection(s, entries, vol);
}
