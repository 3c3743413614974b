#include "search/AttributeLetters.h"

namespace {

struct AttributeLetter {
    wchar_t letter;
    std::uint64_t bit;
};

constexpr AttributeLetter kLetters[] = {
    {L'A', 0x20}, {L'C', 0x800}, {L'E', 0x4000}, {L'H', 0x2},   {L'R', 0x1},
    {L'S', 0x4},  {L'I', 0x2000}, {L'P', 0x80},  {L'T', 0x100},
};

}  // namespace

wxString FileAttributesToLetters(std::uint64_t attributes)
{
    wxString letters;
    for (const AttributeLetter& entry : kLetters) {
        if ((attributes & entry.bit) != 0)
            letters += entry.letter;
    }
    return letters;
}

std::uint64_t LettersToFileAttributes(const wxString& letters)
{
    std::uint64_t attributes = 0;
    for (const AttributeLetter& entry : kLetters) {
        if (letters.Find(entry.letter) != wxNOT_FOUND)
            attributes |= entry.bit;
    }
    return attributes;
}
