#pragma once

#include <cstdint>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "config/ConfigRecords.h"

// The texts that stand for settings values in the configuration files. Every
// text, however malformed, yields a value; the writers produce one canonical
// form that reads back as the same value.

// Cuts a text at `separator`: the empty text has no pieces, empty pieces after
// the last non-empty one are dropped, and a text of separators only gives one
// empty piece.
std::vector<wxString> SplitPieces(const wxString& text, wxUniChar separator);

// False exactly for "false" in any letter case; every other text is true.
void ParseBool(const wxString& text, bool& flag);
void BoolToText(bool flag, wxString& text);

// Leading blanks, a sign and decimal digits; no number, or one outside the
// 32-bit range, reads 0.
void TextToInt(const wxString& text, int32_t& value);
void IntToText(int32_t value, wxString& text);
// As TextToInt, saturating at the ends of the 64-bit range.
void TextToInt64(const wxString& text, int64_t& value);
void Int64ToText(int64_t value, wxString& text);

void TextFromHex(const wxString& hex, wxString& text);
void TextToHex(const wxString& text, wxString& hex);

// A hexadecimal number ("0x0c", "c"); its low 8 bits are the character.
void TextToChar(const wxString& text, unsigned char& value);
void CharToText(unsigned char value, wxString& text);

// A number; 0 (or no number) names the encoding of the system's default converter.
void TextToEncoding(const wxString& text, int32_t& encoding);

void TextToRect(const wxString& text, ovConfigRect& rect);
void RectToText(const ovConfigRect& rect, wxString& text);

// Items as hexadecimal texts joined by "|".
void TextToList(const wxString& text, wxArrayString& list);
void JoinBarSeparated(const wxArrayString& list, wxString& text);

void ParseFileStateRecord(const wxString& text, FileStateRecord& record);
void FileStateRecordToText(const FileStateRecord& record, wxString& text);

void SplitInt64Pairs(const wxString& text, std::vector<Int64Pair>& pairs);
void JoinInt64Pairs(const std::vector<Int64Pair>& pairs, wxString& text);

void ParseBookmarkRecord(const wxString& text, BookmarkRecord& record);
void BookmarkRecordToText(const BookmarkRecord& record, wxString& text);
void SplitInt64Records(const wxString& text, std::vector<BookmarkRecord>& records);
void JoinInt64Records(const std::vector<BookmarkRecord>& records, wxString& text);

void ParseFilterRecord(const wxString& text, FilterRecord& record);
void FilterRecordToText(const FilterRecord& record, wxString& text);
