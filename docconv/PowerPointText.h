#pragma once

#include "docconv/ConversionContext.h"

// Turns a PowerPoint 97-2003 presentation into text: the texts of its slides
// in the order of their objects in the file, each followed by CR LF, with the
// outline texts of the slide list where the slides refer to them. Every edit
// of an incrementally saved presentation is read, the newest edit of each
// object winning. A "Text" stream, when present, is taken instead as the
// whole text.
void ConvertPowerPointBinary(ConversionContext& context);
