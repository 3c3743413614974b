#pragma once

#include <cstdint>
#include <string>

namespace olvex::bench {

// Fills `root` with text in every encoding of the table that has a
// converter: for each, a short file and one whose first non-ASCII line lies
// past the encoding sample, with and without the encoding's byte-order mark
// where it has one. The lines hold the words the find-in-files comparisons
// look for ("Copyright", "license", C declarations, upper-case assignments)
// beside letters of several scripts, so that the rows show which encoding
// each file was read in. Returns the number of files written.
std::uint64_t FillEncodingCorpus(const std::string& root);

}  // namespace olvex::bench
