#include "docconv/ConversionContext.h"

int RunConversion(ConversionContext&)
{
    // No format reader is built in yet: every document is one the converter
    // does not read.
    return 1;
}
