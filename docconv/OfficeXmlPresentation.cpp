#include "docconv/OfficeXmlPresentation.h"

#include <string>
#include <vector>

#include "docconv/NameHash.h"
#include "docconv/OfficeXmlScan.h"
#include "docconv/OfficeXmlWriter.h"
#include "docconv/ZipPackage.h"

namespace {

// Slides beyond this many are not read.
constexpr std::size_t kMaxSlides = 256;
// Longer relationship targets name no part of a sound package.
constexpr std::uint64_t kMaxTarget = 1024;

// The text of the attribute value at `value`, up to its closing quote.
std::string AttributeBytes(const InputSpan& part, std::uint64_t value)
{
    std::uint64_t quote;
    if (!FindXmlText(part, value, "\"", quote) || quote - value > kMaxTarget)
        return std::string();
    return std::string(reinterpret_cast<const char*>(part.At(value, quote - value)), quote - value);
}

// The Target of the relationship whose Id is `id`, or "".
std::string RelationshipTarget(const InputSpan& rels, const std::string& id)
{
    for (std::uint64_t at = 0; FindXmlText(rels, at, "<Relationship ", at); ++at) {
        std::uint64_t value;
        if (!FindXmlAttribute(rels, at + 1, HashName("Id"), value) || AttributeBytes(rels, value) != id)
            continue;
        return FindXmlAttribute(rels, at + 1, HashName("Target"), value) ? AttributeBytes(rels, value) : std::string();
    }
    return std::string();
}

}  // namespace

void ConvertSlidePart(OfficeXmlWriter& output, const InputSpan& slide)
{
    bool inParagraph = false;
    std::uint64_t at = 0;
    for (std::uint64_t lt; FindXmlText(slide, at, "<", lt);) {
        std::uint64_t length, gt;
        const std::uint32_t token = HashXmlName(slide, lt + 1, length);
        at = lt + 1 + length;
        if (token == HashName("a:p")) {
            inParagraph = true;
        } else if (token == HashName("/a:p")) {
            output.PutLineEnd();
            inParagraph = false;
        } else if (token == HashName("a:t") && inParagraph && FindXmlText(slide, at, ">", gt)) {
            CopyXmlText(slide, gt + 1, output, '<', at);
        }
    }
    if (inParagraph)
        output.PutLineEnd();
}

bool ConvertPresentationPackage(ConversionContext& context)
{
    const InputSpan& presentation = context.package.parts[kPartPresentation];
    std::vector<std::string> ids;
    for (std::uint64_t at = 0; ids.size() < kMaxSlides && FindXmlText(presentation, at, "<p:sldId ", at); ++at) {
        std::uint64_t value;
        if (FindXmlAttribute(presentation, at + 1, HashName("r:id"), value))
            ids.push_back(AttributeBytes(presentation, value));
    }
    context.package.slideCount = static_cast<std::uint32_t>(ids.size());
    OfficeXmlWriter output(context, false);
    InputSpan rels;
    if (FindZipEntry(HashName("ppt/_rels/presentation.xml.rels"), rels, context)) {
        for (const std::string& id : ids) {
            const std::string target = RelationshipTarget(rels, id);
            if (target.empty())
                continue;
            const std::string name = "ppt/" + target;
            InputSpan slide;
            if (FindZipEntry(HashBytes(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()), slide,
                             context))
                ConvertSlidePart(output, slide);
        }
    }
    output.Finish();
    return true;
}
