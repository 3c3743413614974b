/*
 * Tries the signatures at the head of the input in turn, RTF, PDF, then ZIP, and takes whatever
 * none of these readers claims as a compound file. There the first non-empty stream decides, Word
 * before PowerPoint before Excel, and the reader's outcome becomes the return code.
 */
#include "docconv/FormatDetection.h"

#include <cstring>

#include "docconv/CompoundFile.h"
#include "docconv/ExcelBinary.h"
#include "docconv/PdfReader.h"
#include "docconv/PowerPointText.h"
#include "docconv/RtfText.h"
#include "docconv/WordText.h"
#include "docconv/ZipPackage.h"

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
    if (input.Contains(0, 4) && std::memcmp(input.At(0, 4), "%PDF", 4) == 0) {
        context.docKind = kDocPdf;
        failed = !ConvertPdf(context);
        return true;
    }
    if (input.Contains(0, 2) && std::memcmp(input.At(0, 2), "PK", 2) == 0) {
        bool converted;
        // A ZIP archive this reader does not take falls through to the return below, and the
        // caller then tries it as a compound file.
        if (ConvertZipPackage(context, converted)) {
            failed = !converted;
            return true;
        }
    }
    return false;
}

int DetectAndConvertCompoundFile(ConversionContext& context)
{
    bool failed = false;
    if (DetectAndConvertOtherFormat(context, failed))
        return failed ? 1 : 0;
    // Cleared only now: the PDF reader, which may need it, has had its turn.
    context.password = nullptr;
    if (!OpenCompoundFile(context))
        return 1;
    const CompoundStream* streams = context.compound.streams;
    if (streams[kStreamWordDocument].size != 0)
        return ConvertWordBinary(context);
    if (streams[kStreamPowerPoint].size != 0) {
        context.docKind = kDocPowerPoint;
        ConvertPowerPointBinary(context);
        return 0;
    }
    if (streams[kStreamWorkbook].size == 0)
        return 1;
    return ConvertExcelBinary(context) ? 0 : 1;
}
