#pragma once

#include <array>
#include <cstdint>

#include <wx/object.h>
#include <wx/string.h>

// The sort settings of the sort dialog, as far as the settings store keeps
// them: 42 fields of three kinds in a fixed order, stored as one "|" text.
class ovGNUSortData : public wxObject {
public:
    static constexpr size_t kFieldCount = 42;
    enum class Kind { Number, Flag, Text };

    ovGNUSortData() = default;
    ~ovGNUSortData() override = default;

    static Kind KindOf(size_t field);

    int32_t GetNumber(size_t field) const { return m_numbers[field]; }
    bool GetFlag(size_t field) const { return m_numbers[field] != 0; }
    const wxString& GetText(size_t field) const { return m_texts[field]; }
    void SetNumber(size_t field, int32_t value) { m_numbers[field] = value; }
    void SetFlag(size_t field, bool value) { m_numbers[field] = value ? 1 : 0; }
    void SetText(size_t field, const wxString& value) { m_texts[field] = value; }

    // Reads piece n of the text into field n; a missing piece leaves its field.
    void FromString(const wxString& text);
    // All 42 fields joined by "|"; never empty.
    void ToString(wxString& text) const;

    bool operator==(const ovGNUSortData& other) const
    {
        return m_numbers == other.m_numbers && m_texts == other.m_texts;
    }

private:
    // Numbers and flags (0 or 1) by field; texts by field.
    std::array<int32_t, kFieldCount> m_numbers{};
    std::array<wxString, kFieldCount> m_texts{};
};
