#pragma once

#include <cstdint>

#include "docconv/PdfDocument.h"

// Reads every cross-reference section from "startxref" back along `/Prev`
// (each once), newest definition first: fills the object table, the
// trailer fields (each from the newest trailer that has it) and sets up
// decryption; then takes the objects out of object streams, repairs
// slightly wrong offsets and reads the page list of a linearized file.
void ReadPdfCrossReference(PdfDocument& doc);

// Copies every object of object stream `number` that the table still
// records as compressed in it into the work area.
void ExtractObjectStream(PdfDocument& doc, std::uint32_t number);
