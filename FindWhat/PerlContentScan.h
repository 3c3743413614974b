#pragma once

#include <cstdint>

#include <wx/string.h>

class FindLineSink;
class FindParams;
class ScanOutput;
class ovFile;

// The content scan of one file for a Perl-syntax expression. The find engine
// first tells whether the file has a match (or, for the non-matching lines
// mode, a line without one); only then does the scan post the file's header,
// let the engine report every line to `sink` in a second pass, and post the
// footer with the engine's count. `wide` searches the file as UTF-16 units.
// The counters of `params` grow as for the streaming scan; returns the
// engine's number of matches.
std::uint64_t PerlContentScan(ovFile& file, const wxString& displayPath, FindParams& params, bool documentText,
                              bool wide, ScanOutput& output, FindLineSink& sink);
