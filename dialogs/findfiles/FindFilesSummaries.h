#pragma once

// The texts the find-files panel shows about a search: the summary rows at
// the end of a name search and the status-bar summaries of its options.

#include <cstdint>

#include <wx/string.h>

// "Items Found: N" with the files and folders it counts in brackets.
wxString ItemsFoundText(std::uint64_t files, std::uint64_t folders);
// "Total Search Time: " and the elapsed time.
wxString TotalSearchTimeText(std::int64_t milliseconds);
// "Filters: " and the filters that are on; empty when none is.
wxString FilterSummaryText(bool date, bool size, bool attributes);
// "Encoding: " and the code page of a content search with a chosen
// encoding; empty otherwise.
wxString EncodingSummaryText(bool contentSearch, bool useEncoding, int encodingId);
