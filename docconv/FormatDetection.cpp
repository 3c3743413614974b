#include "docconv/FormatDetection.h"

#include <cstring>

#include "docconv/CompoundFile.h"
#include "docconv/PowerPointText.h"
#include "docconv/RtfText.h"

bool DetectAndConvertOtherFormat(ConversionContext& context, bool& failed)
{
    const InputSpan& input = context.input;
    failed = false;
    // The first byte is not looked at.
    if (input.Contains(1, 4) && std::memcmp(input.At(1, 4), "\\rtf", 4) == 0) {
        context.docKind = kDocRtf;
        ConvertRtf(context);
        return true;
    }
    // No reader of PDF documents or ZIP packages is built in yet.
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
    const CompoundStream* streams = context.compound.streams;
    // Word documents and Excel workbooks have no reader built in yet.
    if (streams[kStreamWordDocument].size != 0 || streams[kStreamPowerPoint].size == 0)
        return 1;
    context.docKind = kDocPowerPoint;
    ConvertPowerPointBinary(context);
    return 0;
}
