#pragma once

#include <array>
#include <cstdint>
#include <variant>

#include <wx/object.h>
#include <wx/string.h>

// The file-sort settings the settings store keeps under "Settings/Sort File
// Settings": thirteen general values and four sort keys, stored as one text
// of 42 "|"-separated tokens (numbers in decimal, flags as "true"/"false",
// texts hex-encoded UTF-8).
class ovGNUSortData : public wxObject {
public:
    static constexpr size_t kFieldCount = 42;
    enum class Kind { Number, Flag, Text };

    // One sort key: four texts, two flags and a number, in token order.
    struct SortKey {
        std::array<wxString, 4> texts;
        bool flag1 = false;
        bool flag2 = false;
        int32_t number = 0;
        bool operator==(const SortKey&) const = default;
    };

    ovGNUSortData() = default;
    ovGNUSortData(const ovGNUSortData&) = default;
    ovGNUSortData& operator=(const ovGNUSortData&) = default;
    ~ovGNUSortData() override = default;

    static Kind KindOf(size_t field);

    // The fields by token index.
    int32_t GetNumber(size_t field) const;
    bool GetFlag(size_t field) const;
    wxString GetText(size_t field) const;
    void SetNumber(size_t field, int32_t value);
    void SetFlag(size_t field, bool value);
    void SetText(size_t field, const wxString& value);

    // Reads token n of the text into field n; a missing token leaves its
    // field, tokens past the last field are ignored.
    void FromString(const wxString& text);
    // All 42 fields joined by "|"; never empty.
    void ToString(wxString& text) const;

    bool operator==(const ovGNUSortData& other) const;

    // General values, tokens 0 to 12.
    int32_t number0 = 0;
    bool flag1 = false;
    int32_t number2 = 0;
    std::array<bool, 6> flags3to8{};
    wxString text9;
    bool flag10 = false;
    wxString localeName = "C";
    bool flag12 = true;
    // Tokens 13 to 40, seven for each key.
    std::array<SortKey, 4> keys;
    // Token 41.
    bool finalFlag = false;

private:
    using Field = std::variant<int32_t*, bool*, wxString*>;
    Field FieldAt(size_t field);
    Field FieldAt(size_t field) const { return const_cast<ovGNUSortData*>(this)->FieldAt(field); }

    wxDECLARE_DYNAMIC_CLASS(ovGNUSortData);
};
