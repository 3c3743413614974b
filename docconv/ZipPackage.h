#pragma once

#include <cstdint>

#include "docconv/ConversionContext.h"

// Reads a ZIP-based office package (OpenDocument, Office Open XML): finds
// the central directory (or, when it is damaged, the local headers),
// inflates the parts the text readers need and runs the reader those parts
// call for. False when the input has neither an end-of-central-directory
// record nor a local header (no ZIP archive: not taken); otherwise true,
// with `converted` telling whether a reader turned it into text.
bool ConvertZipPackage(ConversionContext& context, bool& converted);

// The sum of the uncompressed sizes the archive's central directory
// declares, up to the room all parts of a package may take; 0 when there is
// no directory.
std::uint64_t DeclaredPackageSize(const InputSpan& input);

// Inflates or copies `entry` into a block of its own and points `slot` at it. The slot is left absent
// when the entry lies outside the input, uses a method other than stored or
// Deflate, does not fit the room left for parts, or inflates to more than
// its declared size. An entry beyond the room all parts may take, or one
// that would inflate like a bomb once the parts read hold more than any
// package may inflate to whatever its ratio, makes the conversion fail as
// damaged (a ConversionFault) before any of it is inflated.
void ExtractZipEntry(ConversionContext& context, const ZipEntry& entry, InputSpan& slot);

// Extracts into `slot` the first entry whose stored name hashes to
// `nameHash`; false, with the slot untouched, when there is none.
bool FindZipEntry(std::uint32_t nameHash, InputSpan& slot, ConversionContext& context);
