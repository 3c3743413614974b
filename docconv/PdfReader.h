#pragma once

#include "docconv/ConversionContext.h"
#include "docconv/PdfPageTree.h"

// Reads the document's structure and hands every page's decoded content to
// `sink`. False when the document is encrypted in a way, or with a
// password, that the reader cannot open: then nothing is read.
bool ReadPdfPages(ConversionContext& context, const PdfPageSink& sink);

// The converter's PDF reader: `outputText` holds the pages' texts in page
// order once the catalog is found. False as ReadPdfPages.
bool ConvertPdf(ConversionContext& context);
