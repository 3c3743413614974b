#include "config/ovGNUSortData.h"

#include "config/ConfigValueText.h"

ovGNUSortData::Kind ovGNUSortData::KindOf(size_t field)
{
    using K = Kind;
    // Options, three key groups of seven fields each, then the closing options.
    static constexpr K kGroup[7] = {K::Flag, K::Flag, K::Number, K::Text, K::Text, K::Text, K::Text};
    static constexpr K kHead[17] = {K::Number, K::Flag, K::Number, K::Flag, K::Flag, K::Flag,
                                    K::Flag,   K::Flag, K::Flag,   K::Text, K::Flag, K::Text,
                                    K::Flag,   K::Text, K::Text,   K::Text, K::Text};
    static constexpr K kTail[4] = {K::Flag, K::Flag, K::Number, K::Flag};
    if (field < 17)
        return kHead[field];
    if (field < 17 + 21)
        return kGroup[(field - 17) % 7];
    return kTail[field - 38];
}

void ovGNUSortData::FromString(const wxString& text)
{
    const std::vector<wxString> pieces = SplitPieces(text, '|');
    for (size_t i = 0; i < pieces.size() && i < kFieldCount; ++i) {
        switch (KindOf(i)) {
        case Kind::Number: TextToInt(pieces[i], m_numbers[i]); break;
        case Kind::Flag: {
            bool flag = false;
            ParseBool(pieces[i], flag);
            m_numbers[i] = flag ? 1 : 0;
            break;
        }
        case Kind::Text: TextFromHex(pieces[i], m_texts[i]); break;
        }
    }
}

void ovGNUSortData::ToString(wxString& text) const
{
    text.clear();
    wxString piece;
    for (size_t i = 0; i < kFieldCount; ++i) {
        switch (KindOf(i)) {
        case Kind::Number: IntToText(m_numbers[i], piece); break;
        case Kind::Flag: BoolToText(m_numbers[i] != 0, piece); break;
        case Kind::Text: TextToHex(m_texts[i], piece); break;
        }
        if (i > 0)
            text += '|';
        text += piece;
    }
}
