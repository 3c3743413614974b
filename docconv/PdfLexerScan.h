/*
 * Walks PDF text from left to right, hashing each name and handing it to a callback with the
 * number of dictionaries open around it; strings in parentheses are stepped over whole, so a slash
 * inside one is not taken for a name.
 */
#pragma once

#include "docconv/NameHash.h"

// Skips the literal string whose "(" is at `pos`; returns the place after it.
std::uint64_t SkipPdfLiteralString(const InputSpan& text, std::uint64_t pos, std::uint64_t end);

template <class Visit>
void ScanPdfNames(const InputSpan& text, std::uint64_t begin, std::uint64_t end, Visit visit)
{
    int depth = 0;
    std::uint64_t pos = begin;
    while (pos < end) {
        const std::uint8_t byte = text.U8(pos);
        if (byte == '(') {
            pos = SkipPdfLiteralString(text, pos, end);
        } else if (byte == '<' && pos + 1 < end && text.U8(pos + 1) == '<') {
            ++depth;
            pos += 2;
        } else if (byte == '>' && pos + 1 < end && text.U8(pos + 1) == '>') {
            --depth;
            pos += 2;
        } else if (byte == '/') {
            std::uint64_t length = 0;
            // The span starts at 0, so positions stay those of `text`, while its cut at `end`
            // bounds the name.
            const std::uint32_t hash = HashPdfName(text.Sub(0, end), pos + 1, length);
            PdfName name;
            name.hash = hash;
            name.after = pos + 1 + length;
            name.depth = depth;
            if (!visit(static_cast<const PdfName&>(name)))
                return;
            pos = name.after;
        } else {
            ++pos;
        }
    }
}
