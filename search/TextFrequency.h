#pragma once

#include <cstring>

// How often a (lower-case) character appears in ordinary text, by rank:
// letters by their frequency in English, blanks most often, every other
// character rarely (0). A quick search looks for the rarest character of a
// text first.
inline int CharCommonness(unsigned c)
{
    static const char kByFrequency[] = "zqxjkvbpygfwmucldrhsnioate ";
    if (c == 0 || c > 0x7F)
        return 0;
    const char* found = std::strchr(kByFrequency, static_cast<int>(c));
    return found != nullptr ? static_cast<int>(found - kByFrequency) + 1 : 0;
}

// The index of the rarest character of `text` (the first of equals).
template <class Text>
size_t RarestCharIndex(const Text& text)
{
    size_t key = 0;
    for (size_t i = 1; i < text.size(); ++i)
        if (CharCommonness(static_cast<unsigned>(text[i])) < CharCommonness(static_cast<unsigned>(text[key])))
            key = i;
    return key;
}

// The index of the rarest character of `text` but the one at `key`; `key`
// itself for a text of one character. A quick search that looks for two
// characters at once takes these two.
template <class Text>
size_t SecondRarestCharIndex(const Text& text, size_t key)
{
    size_t second = key;
    for (size_t i = 0; i < text.size(); ++i)
        if (i != key && (second == key || CharCommonness(static_cast<unsigned>(text[i])) <
                                               CharCommonness(static_cast<unsigned>(text[second]))))
            second = i;
    return second;
}
