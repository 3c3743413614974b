/*
 * Turns a presentation package into text: the slide ids are collected from the presentation part
 * first, then each id is resolved through the relationships part to a slide, whose paragraphs go
 * to one shared writer. The order of the ids in the presentation part sets the order of the text.
 */
#include "docconv/OfficeXmlPresentation.h"

#include <string>
#include <vector>

#include "docconv/NameHash.h"
#include "docconv/OfficeXmlRelationships.h"
#include "docconv/OfficeXmlScan.h"
#include "docconv/OfficeXmlWriter.h"
#include "docconv/ZipPackage.h"

namespace {

// Slides beyond this many are not read.
constexpr std::size_t kMaxSlides = 256;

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
            // A paragraph closed here is not ended again by the check after the loop.
            inParagraph = false;
        } else if (token == HashName("a:t") && inParagraph && FindXmlText(slide, at, ">", gt)) {
            // The copy moves on to the "<" of the closing tag, where the outer scan resumes.
            CopyXmlText(slide, gt + 1, output, '<', at);
        }
    }
    // A part that stops inside a paragraph still ends its line.
    if (inParagraph)
        output.PutLineEnd();
}

bool ConvertPresentationPackage(ConversionContext& context)
{
    const InputSpan& presentation = context.package.parts[kPartPresentation];
    std::vector<std::string> ids;
    // The space after the name keeps "<p:sldIdLst>" from matching.
    for (std::uint64_t at = 0; ids.size() < kMaxSlides && FindXmlText(presentation, at, "<p:sldId ", at); ++at) {
        std::uint64_t value;
        if (FindXmlAttribute(presentation, at + 1, HashName("r:id"), value))
            ids.push_back(XmlAttributeBytes(presentation, value));
    }
    context.package.slideCount = static_cast<std::uint32_t>(ids.size());
    OfficeXmlWriter output(context, false);
    InputSpan rels;
    if (FindZipEntry(HashName("ppt/_rels/presentation.xml.rels"), rels, context)) {
        for (const std::string& id : ids) {
            InputSpan slide;
            // An id without a target or a part skips that slide only.
            if (FindRelatedPart(context, "ppt/", RelationshipTarget(rels, id), slide))
                ConvertSlidePart(output, slide);
        }
    }
    output.Finish();
    return true;
}
