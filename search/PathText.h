#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// A text field of a result item that holds a path. Paths are short as a
// rule and are held in place, as the item's other texts are, so that making
// and copying an item allocates nothing for them; a longer path, up to what
// the system takes (PATH_MAX bytes, ended by a zero byte), is held on the
// heap.
class PathText {
public:
    // Units held in place, and the most units of any path (a path of up to
    // PATH_MAX - 1 bytes has no more units).
    static constexpr std::size_t kInPlaceUnits = 259;
    static constexpr std::size_t kMaxUnits = 4095;

    // Empty.
    PathText() { m_inPlace[0] = u'\0'; }
    PathText(const PathText& other) { CopyFrom(other); }
    PathText& operator=(const PathText& other);
    PathText(PathText&& other) noexcept;
    PathText& operator=(PathText&& other) noexcept;
    ~PathText() = default;

    std::u16string_view View() const;
    bool IsEmpty() const { return !m_long && m_inPlace[0] == u'\0'; }
    // Takes `text`; false, keeping the text held, when it has more than
    // kMaxUnits units.
    bool Store(std::u16string_view text);
    void Clear();

private:
    void CopyFrom(const PathText& other);
    void TakeFrom(PathText& other);

    char16_t m_inPlace[kInPlaceUnits + 1];
    std::unique_ptr<std::u16string> m_long;  // set for a text longer than kInPlaceUnits
};
