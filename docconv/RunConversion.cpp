/*
 * Returns 0 only when the conversion succeeds and docKind reaches kDocWord, otherwise 1.
 */
#include "docconv/ConversionContext.h"
#include "docconv/FormatDetection.h"

int RunConversion(ConversionContext& context)
{
    if (DetectAndConvertCompoundFile(context) != 0)
        return 1;
    return context.docKind >= kDocWord ? 0 : 1;
}
