#pragma once

#include <string>

#include "docconv/ConversionContext.h"

// Parts of an Office Open XML package found through the relationships of
// the part that names them.

// The bytes of the attribute value at `value`, up to its closing quote; ""
// for a value longer than any part name of a sound package.
std::string XmlAttributeBytes(const InputSpan& part, std::uint64_t value);

// The Target of the relationship whose Id is `id` in the relationships part
// `rels`, or "".
std::string RelationshipTarget(const InputSpan& rels, const std::string& id);

// Extracts into `part` the part that `target` names: relative to `folder`
// ("ppt/", "xl/"), or from the package root when it begins with "/". False
// when the package has no such part.
bool FindRelatedPart(ConversionContext& context, const std::string& folder, const std::string& target,
                     InputSpan& part);
