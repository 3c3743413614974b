#pragma once

#include "docconv/ConversionContext.h"

// Reads the Workbook stream of an Excel binary file: the text of every
// worksheet in order, its cells separated by TAB and its rows by CR LF,
// strings from the shared string table, numbers and dates through their
// cells' number formats. False, with kFlagEncrypted set, for a workbook
// protected by a password (FILEPASS).
bool ConvertExcelBinary(ConversionContext& context);
