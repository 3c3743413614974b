#pragma once

#include <cstdint>

#include "docconv/InputSpan.h"

// The tag scanning that the package readers share. Nothing builds a tree: a
// reader walks a part from "<" to "<" and recognises tag names by the hash
// of their token, writing text as it goes. A part ends at the end of its
// span or at a zero byte.

// Where the text of a copy goes, one UTF-16 unit at a time.
class XmlTextSink {
public:
    virtual void Put(char16_t unit) = 0;
    // Puts a run of ASCII characters, one unit each; a sink that takes runs
    // whole spares its writer a call per character.
    virtual void PutAscii(const std::uint8_t* bytes, std::uint64_t count)
    {
        for (std::uint64_t i = 0; i < count && !Full(); ++i)
            Put(bytes[i]);
    }
    // A sink of bounded size ends the copy once it holds all it keeps.
    virtual bool Full() const { return false; }

protected:
    ~XmlTextSink() = default;
};

// The hash of the tag token at `offset` after any leading spaces, TABs, CR
// and LF: the run of bytes from 0x2C to 0x7A other than "=" and ">" (so
// "</text:p>" gives "/text:p" and "<text:tab/>" gives "text:tab/").
// `consumed` receives the bytes passed over, white space included.
std::uint32_t HashXmlName(const InputSpan& part, std::uint64_t offset, std::uint64_t& consumed);

// Looks for the attribute whose name hashes to `nameHash` between `tagStart`
// and the tag's first ">"; true with `value` at the value's first byte (after
// its opening double quote).
bool FindXmlAttribute(const InputSpan& part, std::uint64_t tagStart, std::uint32_t nameHash, std::uint64_t& value);

// The decimal integer at `offset`: other bytes are skipped up to the first
// digit, a "-" before it makes it negative, and a double quote, ">" or the
// end of the part before any digit give 0. Saturates at 2^31 - 1.
std::int64_t ParseXmlInteger(const InputSpan& part, std::uint64_t offset);

// How a copy writes the white space (spaces, TABs, CR and LF) of the text.
enum class XmlSpace {
    kPreserve,  // as it stands
    // As OpenDocument paragraphs have it: each run gives one space, and none
    // at the start or end of the copy; text:s, text:tab and line breaks give
    // theirs.
    kCollapse,
};

// Copies the UTF-8 element text at `offset` as UTF-16 and returns the units
// written. A `stop` of "<" copies inline: the copy ends at a closing text
// tag (`end` then is its "<"); any other stop byte ends it where it occurs.
// Entities and numeric character references give their character; text:s
// gives its spaces, line breaks CR LF, text:tab a TAB; other tags are
// skipped. Characters U+F000 to U+F0FF (symbol fonts) lose 0xF000;
// characters beyond U+FFFF become surrogate pairs.
std::uint64_t CopyXmlText(const InputSpan& part, std::uint64_t offset, XmlTextSink& sink, std::uint8_t stop,
                          std::uint64_t& end, XmlSpace space = XmlSpace::kPreserve);

// The offset of the first `count` bytes equal to `text` from `offset` on;
// false when there are none.
bool FindXmlText(const InputSpan& part, std::uint64_t offset, const char* text, std::uint64_t& found);
