#pragma once

#include "docconv/ConversionContext.h"

// Turns an RTF document into text in one pass: plain characters and those of
// a few control words are written (paragraphs end with LF), destinations
// such as the font table, headers, footnotes and pictures are skipped, and
// every other control word is ignored. After \uN the group's \ucN fallback
// characters (one by default) are skipped. Never fails: damaged RTF gives the
// text the rules make of it.
void ConvertRtf(ConversionContext& context);
