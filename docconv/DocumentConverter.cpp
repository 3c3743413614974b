#include "docconv/DocumentConverter.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "docconv/ConversionFault.h"
#include "docconv/MappedInput.h"
#include "docconv/ZipPackage.h"
#include "util/ovConverter/Conversions.h"
#include "util/ovConverter/EncodingTable.h"
#include "util/ovConverter/Utf16Text.h"
#include "platform/FileNameConversion.h"

namespace {

constexpr std::uint64_t kPdfTextRoom = std::uint64_t{1} << 30;

// The result text at `offset` of the area: a byte length, then UTF-16LE,
// the text's own layout. The area's pages are given back as the text leaves
// them, so that the text is held once, not twice.
std::unique_ptr<std::u16string> CopyText(WorkArea& area, std::uint64_t offset)
{
    static_assert(std::endian::native == std::endian::little);
    constexpr std::uint64_t kStepUnits = 1 << 18;
    const std::uint64_t units = area.View().U32(offset) / 2;
    auto text = std::make_unique<std::u16string>();
    text->reserve(units);
    for (std::uint64_t done = 0; done < units;) {
        const std::uint64_t at = offset + 4 + done * 2;
        const std::uint64_t count = std::min(kStepUnits, units - done);
        text->resize(done + count);
        std::memcpy(text->data() + done, area.View().At(at, count * 2), count * 2);
        area.Release(at, count * 2);
        done += count;
    }
    return text;
}

// A title or author at `offset`: a length word, then ANSI text up to its
// first zero byte. Null when absent or empty.
std::unique_ptr<std::u16string> CopyAnsiText(const InputSpan& area, std::uint64_t offset)
{
    if (offset == 0)
        return nullptr;
    const std::uint32_t length = area.U32(offset);
    const char* bytes = reinterpret_cast<const char*>(area.At(offset + 4, length));
    std::string narrow(bytes, length);
    narrow.resize(narrow.find('\0') == std::string::npos ? narrow.size() : narrow.find('\0'));
    if (narrow.empty())
        return nullptr;
    return std::make_unique<std::u16string>(ToUtf16(wxString(ConvertToWide(narrow, GetDefaultEncoding()))));
}

bool IsEncryptedPdf(const ConversionContext& context)
{
    return (context.flags & kFlagEncrypted) && context.docKind == kDocPdf;
}

int RunGuarded(ConversionContext& context, ExtractedText& extracted, bool memoryRoad,
               const ConversionReaders& readers)
{
    if (readers(context) != 0) {
        const int code = (context.flags & kFlagEncrypted) ? -3 : -2;
        return IsEncryptedPdf(context) ? -4 : code;
    }
    const InputSpan area = context.area.View();
    const bool noText = context.outputText == 0 || area.U32(context.outputText) == 0;
    if (noText && !memoryRoad)
        return IsEncryptedPdf(context) ? -4 : 0;
    extracted.title = CopyAnsiText(area, context.titleText);
    extracted.author = CopyAnsiText(area, context.authorText);
    extracted.text = noText ? std::make_unique<std::u16string>() : CopyText(context.area, context.outputText);
    return 0;
}

}  // namespace

void FreeExtractedText(ExtractedText& extracted)
{
    extracted.author.reset();
    extracted.title.reset();
    extracted.text.reset();
}

int ConvertInput(InputSpan input, ExtractedText& extracted, bool memoryRoad, const ConversionReaders& readers)
{
    FreeExtractedText(extracted);
    WorkArea area;
    const std::uint8_t* head = input.Size() ? input.At(0, std::min<std::uint64_t>(input.Size(), 8)) : nullptr;
    // A package's text comes from its inflated parts, and a PDF's from
    // content that pages share or that inflates many times over: either may
    // be far larger than the document. The room is committed only as the
    // text fills it.
    std::uint64_t room = 0;
    if (head && input.Size() >= 4 && std::memcmp(head, "%PDF", 4) == 0)
        room = kPdfTextRoom;
    else if (head && input.Size() >= 2 && head[0] == 'P' && head[1] == 'K')
        room = 2 * DeclaredPackageSize(input);
    if (!area.Commit(WorkAreaSize(head, input.Size()) + room))
        return -1;
    ConversionContext context(input, area);
    context.inputSize = input.Size();
    context.password = extracted.password;
    try {
        return RunGuarded(context, extracted, memoryRoad, readers);
    } catch (const ConversionFault&) {
        FreeExtractedText(extracted);
        return -1;
    }
}

int ExtractTextFromFileW(const wxString& path, ExtractedText& extracted)
{
    return ExtractTextFromFileEx(std::string(platform::NativeName(path)), extracted);
}

int ExtractTextFromFileEx(const std::string& path, ExtractedText& extracted)
{
    FreeExtractedText(extracted);
    MappedInput mapped;
    if (!MapInputFile(path, mapped))
        return -1;
    return ConvertInput(mapped.View(), extracted, false);
}

int ExtractTextFromMemory(const std::uint8_t* data, std::uint64_t size, ExtractedText& extracted)
{
    return -ConvertInput(InputSpan(data, size), extracted, true);
}
