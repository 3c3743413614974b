#pragma once

#include <cstdint>

#include "docconv/PdfDocument.h"

// The page list of a linearized file from its page offset hint table, when
// the first object of the file at `firstLocation` is the linearization
// dictionary. The page-tree walk replaces it when the tree's root counts
// its pages.
void ReadLinearizationHints(PdfDocument& doc, std::uint32_t firstLocation);

// Fills the page list from the decoded hint stream `hints`: `pages` pages,
// located from the first page's object by the page lengths, every place
// shifted by the hint stream's length `hintLength`.
void ReadPageOffsetHints(PdfDocument& doc, const InputSpan& hints, std::uint32_t pages, std::uint64_t hintLength);
