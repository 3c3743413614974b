/*
 * Keeps a path either in the fixed buffer or in a heap string, and `m_long` decides which one View
 * reads. While `m_long` is set the buffer holds an empty text, so copies and moves treat both
 * parts alike without asking which is in use. A copy duplicates the heap string; a move hands it
 * over and leaves the source empty.
 */
#include "search/PathText.h"

#include <utility>

namespace {

// Copies the units in place up to and with their terminating zero: the units
// after it were never set.
void CopyInPlace(char16_t* to, const char16_t* from)
{
    std::char_traits<char16_t>::copy(to, from, std::char_traits<char16_t>::length(from) + 1);
}

}  // namespace

PathText& PathText::operator=(const PathText& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

PathText::PathText(PathText&& other) noexcept
{
    TakeFrom(other);
}

PathText& PathText::operator=(PathText&& other) noexcept
{
    // A self-move would otherwise erase a text held in place.
    if (this != &other)
        TakeFrom(other);
    return *this;
}

std::u16string_view PathText::View() const
{
    return m_long ? std::u16string_view(*m_long) : std::u16string_view(m_inPlace);
}

bool PathText::Store(std::u16string_view text)
{
    if (text.size() > kMaxUnits)
        return false;
    if (text.size() > kInPlaceUnits) {
        // Allocated before the buffer changes, so a failed allocation keeps the old text.
        m_long = std::make_unique<std::u16string>(text);
        m_inPlace[0] = u'\0';
        return true;
    }
    m_long.reset();
    text.copy(m_inPlace, text.size());
    m_inPlace[text.size()] = u'\0';
    return true;
}

void PathText::Clear()
{
    m_inPlace[0] = u'\0';
    m_long.reset();
}

void PathText::CopyFrom(const PathText& other)
{
    CopyInPlace(m_inPlace, other.m_inPlace);
    m_long = other.m_long ? std::make_unique<std::u16string>(*other.m_long) : nullptr;
}

void PathText::TakeFrom(PathText& other)
{
    CopyInPlace(m_inPlace, other.m_inPlace);
    m_long = std::move(other.m_long);
    other.m_inPlace[0] = u'\0';
}
