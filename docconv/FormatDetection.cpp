#include "docconv/FormatDetection.h"

#include <cstring>

#include "docconv/CompoundFile.h"

bool DetectAndConvertOtherFormat(ConversionContext& context, bool& failed)
{
    failed = false;
    (void)context;
    // No reader of RTF, PDF or ZIP packages is built in yet.
    return false;
}

int DetectAndConvertCompoundFile(ConversionContext& context)
{
    bool failed = false;
    if (DetectAndConvertOtherFormat(context, failed))
        return failed ? 1 : 0;
    context.password = nullptr;
    if (!OpenCompoundFile(context))
        return 1;
    // No reader of Word, PowerPoint or Excel binaries is built in yet.
    return 1;
}
