#pragma once

#include <cstdint>

#include <wx/string.h>

#include "FindWhat/LineScanner.h"

class FindLineSink;
class FindParams;
class FindReporter;
class ovFile;

// The line scanner's storage for files read as bytes and as UTF-16 units.
struct ContentScanBuffers {
    LineScanBuffers<std::uint8_t> bytes;
    LineScanBuffers<char16_t> units;
};

// The content scan of one open file for the find text of a find-in-files
// search: the file's header, its matching lines (or, for the non-matching
// lines mode, its other lines) with the positions of every match, and its
// footer go to `sink`; the counters of `params` grow by what was found.
// `displayPath` is the path shown (a document's own path also when its
// extracted text is scanned); `documentText` marks such text, whose lines carry
// no numbers. Returns the number of matches; 0 when the search was stopped.
//
// FileScan reads files in a byte encoding as raw bytes and compares them with
// the find text in the file's encoding; FileScanWide reads UTF-16 and UTF-32
// files as UTF-16 units. Perl-syntax expressions (a regular expression of type
// 0) are searched by the find engine, other find texts by the line scanner.
//
// `buffers`, when given, is the line scanner's storage, kept from file to file.
std::uint64_t FileScan(ovFile& file, const wxString& displayPath, FindParams& params, bool documentText,
                       FindReporter& reporter, FindLineSink& sink, ContentScanBuffers* buffers = nullptr);
std::uint64_t FileScanWide(ovFile& file, const wxString& displayPath, FindParams& params, bool documentText,
                           FindReporter& reporter, FindLineSink& sink, ContentScanBuffers* buffers = nullptr);
