/*
 * Maps token indexes 0 to 41 to the members of the sort settings and converts between those
 * members and one "|"-separated text. FieldAt holds the whole layout and returns a typed pointer;
 * the accessors, KindOf, FromString and ToString all go through it, so reading and writing cannot
 * disagree on the order. A change to the layout has to be made there, in kFieldCount and in
 * operator== together.
 */
#include "config/ovGNUSortData.h"

#include "config/ConfigValueText.h"

wxIMPLEMENT_DYNAMIC_CLASS(ovGNUSortData, wxObject);

// Returns a pointer to the member behind a token; the pointer's type tells the kind. An index past
// the end gives a null number pointer, so callers must check the range before they dereference it.
ovGNUSortData::Field ovGNUSortData::FieldAt(size_t field)
{
    if (field >= kFieldCount)
        return static_cast<int32_t*>(nullptr);
    switch (field) {
    case 0: return &number0;
    case 1: return &flag1;
    case 2: return &number2;
    case 9: return &text9;
    case 10: return &flag10;
    case 11: return &localeName;
    case 12: return &flag12;
    case 41: return &finalFlag;
    default: break;
    }
    // With 3 to 8 handled here and the other general fields and 41 in the switch, only 13 to 40
    // reach the arithmetic below; 41 would give a fifth key, past the array.
    if (field >= 3 && field <= 8)
        return &flags3to8[field - 3];
    // Seven tokens make one key. Field 24 gives 11 / 7 = 1 and 11 % 7 = 4, so it is flag1 of the
    // second key; field 40 gives 3 and 6, the number of the last key.
    SortKey& key = keys[(field - 13) / 7];
    const size_t inKey = (field - 13) % 7;
    if (inKey < 4)
        return &key.texts[inKey];
    if (inKey == 4)
        return &key.flag1;
    if (inKey == 5)
        return &key.flag2;
    return &key.number;
}

ovGNUSortData::Kind ovGNUSortData::KindOf(size_t field)
{
    // Any instance has the same layout, so one default object, built on the first call, serves all
    // queries. The pointer is never dereferenced, so an index out of range simply reports Number.
    static const ovGNUSortData layout;
    const Field at = layout.FieldAt(field);
    if (std::holds_alternative<int32_t*>(at))
        return Kind::Number;
    return std::holds_alternative<bool*>(at) ? Kind::Flag : Kind::Text;
}

int32_t ovGNUSortData::GetNumber(size_t field) const
{
    // Needed before the read, since FieldAt gives a null number pointer here. A field of another
    // kind also reads as 0.
    if (field >= kFieldCount)
        return 0;
    const Field at = FieldAt(field);
    return std::holds_alternative<int32_t*>(at) ? *std::get<int32_t*>(at) : 0;
}

bool ovGNUSortData::GetFlag(size_t field) const
{
    if (field >= kFieldCount)
        return false;
    const Field at = FieldAt(field);
    return std::holds_alternative<bool*>(at) && *std::get<bool*>(at);
}

wxString ovGNUSortData::GetText(size_t field) const
{
    if (field >= kFieldCount)
        return wxString();
    const Field at = FieldAt(field);
    return std::holds_alternative<wxString*>(at) ? *std::get<wxString*>(at) : wxString();
}

void ovGNUSortData::SetNumber(size_t field, int32_t value)
{
    // The range test must stand beside the kind test: an index out of range also yields a number
    // pointer, but a null one. A field of another kind is left unchanged.
    if (const Field at = FieldAt(field); field < kFieldCount && std::holds_alternative<int32_t*>(at))
        *std::get<int32_t*>(at) = value;
}

void ovGNUSortData::SetFlag(size_t field, bool value)
{
    if (const Field at = FieldAt(field); field < kFieldCount && std::holds_alternative<bool*>(at))
        *std::get<bool*>(at) = value;
}

void ovGNUSortData::SetText(size_t field, const wxString& value)
{
    if (const Field at = FieldAt(field); field < kFieldCount && std::holds_alternative<wxString*>(at))
        *std::get<wxString*>(at) = value;
}

void ovGNUSortData::FromString(const wxString& text)
{
    const std::vector<wxString> pieces = SplitPieces(text, '|');
    for (size_t i = 0; i < pieces.size() && i < kFieldCount; ++i) {
        const Field at = FieldAt(i);
        // get_if returns a pointer to the stored pointer, hence the double dereference.
        if (auto* number = std::get_if<int32_t*>(&at))
            TextToInt(pieces[i], **number);
        else if (auto* flag = std::get_if<bool*>(&at))
            ParseBool(pieces[i], **flag);
        else
            TextFromHex(pieces[i], *std::get<wxString*>(at));
    }
}

void ovGNUSortData::ToString(wxString& text) const
{
    text.clear();
    wxString piece;
    for (size_t i = 0; i < kFieldCount; ++i) {
        const Field at = FieldAt(i);
        if (auto* number = std::get_if<int32_t*>(&at))
            IntToText(**number, piece);
        else if (auto* flag = std::get_if<bool*>(&at))
            BoolToText(**flag, piece);
        else
            TextToHex(*std::get<wxString*>(at), piece);
        // Separators go between tokens only, 41 for 42 fields, so that token n splits back to
        // field n.
        if (i > 0)
            text += '|';
        text += piece;
    }
}

bool ovGNUSortData::operator==(const ovGNUSortData& other) const
{
    return number0 == other.number0 && flag1 == other.flag1 && number2 == other.number2 &&
           flags3to8 == other.flags3to8 && text9 == other.text9 && flag10 == other.flag10 &&
           localeName == other.localeName && flag12 == other.flag12 && keys == other.keys &&
           finalFlag == other.finalFlag;
}
