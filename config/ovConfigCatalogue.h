#pragma once

#include <cstdint>
#include <span>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "config/ConfigRecords.h"
#include "config/ovGNUSortData.h"

// The type labels of settings keys; each names the field type below, the
// reader ovConfig::Read<label> and the writer ovConfig::Write<label>.
enum class ovConfigType {
    Flag,
    Number,
    Text,
    TextList,
    Rect,
    Char,
    Encoding,
    SortSettings,
    FileStateMap,
    FoldingMap,
    BookmarkMap,
    FilterList
};

// The file a key lives in: "ov.conf" or its volatile companion.
enum class ovConfigStore { Main, Volatile };

template <ovConfigType> struct ovConfigField;
template <> struct ovConfigField<ovConfigType::Flag> { using type = bool; };
template <> struct ovConfigField<ovConfigType::Number> { using type = int32_t; };
template <> struct ovConfigField<ovConfigType::Text> { using type = wxString; };
template <> struct ovConfigField<ovConfigType::TextList> { using type = wxArrayString; };
template <> struct ovConfigField<ovConfigType::Rect> { using type = ovConfigRect; };
template <> struct ovConfigField<ovConfigType::Char> { using type = unsigned char; };
template <> struct ovConfigField<ovConfigType::Encoding> { using type = int32_t; };
template <> struct ovConfigField<ovConfigType::SortSettings> { using type = ovGNUSortData; };
template <> struct ovConfigField<ovConfigType::FileStateMap> { using type = FileStateMap; };
template <> struct ovConfigField<ovConfigType::FoldingMap> { using type = FoldingMap; };
template <> struct ovConfigField<ovConfigType::BookmarkMap> { using type = BookmarkMap; };
template <> struct ovConfigField<ovConfigType::FilterList> { using type = FilterList; };

// One settings key as the catalogue declares it. Keys whose row has an empty
// key stand for a whole section.
struct ovConfigRow {
    int number;
    ovConfigType type;
    const char* section;
    const char* key;
    const char* defaultText;
    ovConfigStore store;
    const char* field;
};

// Every row in catalogue order, the order of loading and saving.
std::span<const ovConfigRow> GetConfigCatalogue();
