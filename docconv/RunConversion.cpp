#include "docconv/ConversionContext.h"
#include "docconv/FormatDetection.h"

int RunConversion(ConversionContext& context)
{
    if (DetectAndConvertCompoundFile(context) != 0)
        return 1;
    // Word binary documents (kind 1) need the Word text output, which is not
    // built in yet.
    return context.docKind >= kDocExcel ? 0 : 1;
}
