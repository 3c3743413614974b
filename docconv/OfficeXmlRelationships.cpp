/*
 * Resolves a relationship id to a target and the target to an extracted part, by scanning the text
 * of the relationships part on each call. An empty string stands for failure throughout, and
 * FindRelatedPart turns it into false.
 */
#include "docconv/OfficeXmlRelationships.h"

#include "docconv/NameHash.h"
#include "docconv/OfficeXmlScan.h"
#include "docconv/ZipPackage.h"

namespace {

// Longer relationship targets name no part of a sound package.
constexpr std::uint64_t kMaxTarget = 1024;

}  // namespace

std::string XmlAttributeBytes(const InputSpan& part, std::uint64_t value)
{
    std::uint64_t quote;
    // A value without a closing quote gives "" too.
    if (!FindXmlText(part, value, "\"", quote) || quote - value > kMaxTarget)
        return std::string();
    return std::string(reinterpret_cast<const char*>(part.At(value, quote - value)), quote - value);
}

std::string RelationshipTarget(const InputSpan& rels, const std::string& id)
{
    // The space keeps the enclosing "<Relationships" from matching.
    for (std::uint64_t at = 0; FindXmlText(rels, at, "<Relationship ", at); ++at) {
        std::uint64_t value;
        if (!FindXmlAttribute(rels, at + 1, HashName("Id"), value) || XmlAttributeBytes(rels, value) != id)
            continue;
        return FindXmlAttribute(rels, at + 1, HashName("Target"), value) ? XmlAttributeBytes(rels, value)
                                                                          : std::string();
    }
    return std::string();
}

bool FindRelatedPart(ConversionContext& context, const std::string& folder, const std::string& target,
                     InputSpan& part)
{
    if (target.empty())
        return false;
    // Plain joining, so the folder must end in "/": "ppt/" and "slides/slide1.xml" give
    // "ppt/slides/slide1.xml", as does "/ppt/slides/slide1.xml".
    const std::string name = target[0] == '/' ? target.substr(1) : folder + target;
    return FindZipEntry(HashBytes(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()), part, context);
}
