#pragma once

#include <cstdint>

#include "docconv/ConversionContext.h"

// Reads a ZIP-based office package (OpenDocument, Office Open XML): finds
// the central directory, inflates the parts the text readers need and runs
// the reader those parts call for. False when the input has no
// end-of-central-directory record (no ZIP archive: not taken); otherwise
// true, with `converted` telling whether a reader turned it into text.
bool ConvertZipPackage(ConversionContext& context, bool& converted);

// Inflates or copies the entry of the central-directory header at `header`
// into a block of its own and points `slot` at it. The slot is left absent
// when the entry lies outside the input, uses a method other than stored or
// Deflate, does not fit the room left for parts, or inflates to more than
// its declared size.
void ExtractZipEntry(ConversionContext& context, std::uint64_t header, InputSpan& slot);

// Extracts into `slot` the first entry whose stored name hashes to
// `nameHash`; false, with the slot untouched, when there is none.
bool FindZipEntry(std::uint32_t nameHash, InputSpan& slot, ConversionContext& context);
