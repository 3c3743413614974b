#pragma once

#include <cstdint>
#include <functional>

#include "docconv/PdfDocument.h"

// Bounds of the page-tree walk; each node is visited once, so cycles end.
constexpr int kPdfMaxTreeDepth = 64;

// Appends the pages under tree node `number` to the page list; at depth 0
// the node's `/Count` (at most one page per object) sizes the list.
void WalkPageTree(PdfDocument& doc, std::uint32_t number, int depth);

// One page's decoded content, its `/Rotate` and its media box.
using PdfPageSink = std::function<void(PdfDocument& doc, const InputSpan& content, std::int64_t rotate,
                                       const std::uint16_t mediaBox[4])>;

// For every page of the list (`doc.pageIndex` set), appends its content
// streams in the page buffer and hands a non-empty result to `sink`. A page
// whose reading leaves the document or an area is dropped alone.
void ProcessPdfPages(PdfDocument& doc, const PdfPageSink& sink);
