#pragma once

#include "docconv/ConversionContext.h"

// Tells the document's format from its first bytes and runs its reader:
// 0 when the document was read, non-zero when it is no document the
// converter reads or its reader failed. A compound file is read when it
// holds a stream of a reader built in; a sound compound file without one is
// unsupported, not damaged.
int DetectAndConvertCompoundFile(ConversionContext& context);

// Runs the reader of a document that is no compound file, when one takes
// it; `failed` then tells whether that reader failed. False when none takes
// the document.
bool DetectAndConvertOtherFormat(ConversionContext& context, bool& failed);
