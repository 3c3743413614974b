/*
 * Defines the plain value types that config/ConfigValueText.cpp turns into texts and back. Where a
 * record's text has too few pieces, the defaults given here remain in a fresh record. The
 * comparisons take in a new member by themselves, but its reader and writer must be extended by
 * hand.
 */
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <wx/string.h>

// The values that settings keys hold besides plain numbers, flags and texts.

struct ovConfigRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const ovConfigRect&) const = default;
};

// The remembered state of one file, kept by its path.
struct FileStateRecord {
    bool flag1 = false;
    bool flag2 = false;
    bool flag3 = false;
    // These two do not start at 0, so a text that ends early leaves 4 and 1.
    int32_t number1 = 4;
    int32_t number2 = 1;
    int64_t value1 = 0;
    int64_t value2 = 0;
    int64_t value3 = 0;
    int64_t value4 = 0;
    wxString text;
    bool operator==(const FileStateRecord&) const = default;
};

struct Int64Pair {
    int64_t first = 0;
    int64_t second = 0;
    bool operator==(const Int64Pair&) const = default;
};

struct BookmarkRecord {
    int64_t value1 = 0;
    int64_t value2 = 0;
    wxString text1;
    wxString text2;
    bool operator==(const BookmarkRecord&) const = default;
};

struct FilterRecord {
    wxString text1;
    wxString text2;
    bool operator==(const FilterRecord&) const = default;
};

using FileStateMap = std::map<wxString, FileStateRecord>;
using FoldingMap = std::map<wxString, std::vector<Int64Pair>>;
using BookmarkMap = std::map<wxString, std::vector<BookmarkRecord>>;
using FilterList = std::vector<FilterRecord>;
