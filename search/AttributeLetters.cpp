/*
 * Converts between a mask of attribute bits and a text of letters through one table that both
 * directions share, so a row added there works both ways. Bits and letters without a row are
 * dropped.
 */
#include "search/AttributeLetters.h"

namespace {

struct AttributeLetter {
    wchar_t letter;
    std::uint64_t bit;
};

// The order of the rows is the order of the letters written: 0x21 gives "AR".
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

namespace {

template <class Text>
std::uint64_t BitsOfLetters(const Text& letters)
{
    std::uint64_t attributes = 0;
    for (const auto c : letters) {
        for (const AttributeLetter& entry : kLetters) {
            // Lower-case letters match no row and a repeated letter sets the same bit again, so
            // "RrR" gives 0x1.
            if (static_cast<wchar_t>(c) == entry.letter)
                attributes |= entry.bit;
        }
    }
    return attributes;
}

}  // namespace

std::uint64_t LettersToFileAttributes(const wxString& letters)
{
    return BitsOfLetters(letters.ToStdWstring());
}

std::uint64_t LettersToFileAttributes(std::u16string_view letters)
{
    return BitsOfLetters(letters);
}
