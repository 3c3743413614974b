#pragma once

#include <cstdint>

#include "docconv/PdfDocument.h"

// Loads every form object of the XObject dictionary whose value starts at
// `pos` (inline, or a reference followed) and extracts its text.
void LoadXObjectDictionary(PdfDocument& doc, const InputSpan& text, std::uint64_t pos, std::uint64_t end);

// The form object `object` under the name `nameHash`: its resources are
// loaded and its text extracted once; a form that reaches itself, and
// images, give no text.
void LoadFormObject(PdfDocument& doc, std::uint32_t nameHash, std::uint32_t object);
