#pragma once

#include "docconv/ConversionContext.h"

// The text of a spreadsheet package: every worksheet of xl/workbook.xml in
// order, found through xl/_rels/workbook.xml.rels; cells separated by TAB
// and rows by CR LF, strings from the shared strings, numbers through the
// cell formats of xl/styles.xml.
bool ConvertSpreadsheetPackage(ConversionContext& context);
