#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <wx/string.h>

#include "docconv/ConversionContext.h"
#include "docconv/ExtractedText.h"

// The document converter's entry points. Each call maps the document,
// commits one work area sized from it, runs the format readers inside it and
// copies the text out; everything is released before it returns, on every
// road. Results of the file road:
//    0  converted (the text is null when the document gives none)
//   -1  the file cannot be opened or mapped (an empty file cannot be), the
//       work area cannot be committed, or the conversion left the document
//       or the work area
//   -2  the reader failed on a document not marked encrypted, or no reader
//       takes the document
//   -3  the reader failed on a document marked encrypted
//   -4  a PDF marked encrypted whose reading failed or gave no text
// Calls share nothing, so they may run on several threads at once.

// The document at `path`.
int ExtractTextFromFileW(const wxString& path, ExtractedText& extracted);
// The document at the native path `path`.
int ExtractTextFromFileEx(const std::string& path, ExtractedText& extracted);
// A document already in memory. Its codes are the negations of the file
// road's (1 also when the work area cannot be committed), and an empty text
// gives an empty, non-null text and 0, never 4.
int ExtractTextFromMemory(const std::uint8_t* data, std::uint64_t size, ExtractedText& extracted);

// The conversion of `input` with `readers` in place of RunConversion, on the
// file road's codes, or on the memory road's rule for empty texts (the
// caller negates). The three texts of `extracted` are cleared first.
using ConversionReaders = std::function<int(ConversionContext&)>;
int ConvertInput(InputSpan input, ExtractedText& extracted, bool memoryRoad,
                 const ConversionReaders& readers = RunConversion);
