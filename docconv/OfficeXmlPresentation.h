#pragma once

#include "docconv/ConversionContext.h"

class OfficeXmlWriter;

// The slides of a presentation package in presentation order, found
// through ppt/_rels/presentation.xml.rels.
bool ConvertPresentationPackage(ConversionContext& context);

// Appends the paragraphs of one slide part, each ending with CR LF.
void ConvertSlidePart(OfficeXmlWriter& output, const InputSpan& slide);
