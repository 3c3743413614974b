#pragma once

#include "docconv/ConversionContext.h"

// The OpenDocument readers over the parts of the package (content.xml,
// styles.xml, mimetype). Each returns whether the file was converted.

// Chooses the reader by the package's mimetype; templates, drawings and
// anything else are not converted.
bool ConvertOpenDocument(ConversionContext& context);

bool ConvertOdfText(ConversionContext& context);
bool ConvertOdfSpreadsheet(ConversionContext& context);
bool ConvertOdfPresentation(ConversionContext& context);
