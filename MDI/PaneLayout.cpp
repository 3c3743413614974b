/*
 * Works on docking layouts as text: it scales their sizes, takes auto sizes out and puts them
 * back, and checks their form and whether the main panes can be reached. MapRecords cuts a layout
 * at its "|" and hands over one record at a time, and PaneNameOf tells pane records from the
 * header and the dock records; only the scaling scans the raw text for keywords instead.
 * StripAutoSizes fills a map by pane name that SpliceAutoSizes later reads, so the two belong
 * together. Two small mappings at the end turn setting values into a tab style and an icon size.
 */
#include "MDI/PaneLayout.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include <wx/tokenzr.h>

// clang-format off
const wxChar* const kDefaultPerspective =
    wxT("layout2|")
    wxT("name=mdiclient;caption=;state=258;dir=5;layer=0;row=0;pos=0;prop=100000;bestw=100;besth=100;autow=-1;autoh=-1;minw=100;minh=100;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;floath=-1|")
    wxT("name=Find_What;caption=Output Window;state=2099196;dir=3;layer=0;row=0;pos=0;prop=100000;bestw=1154;besth=162;autow=600;autoh=250;minw=1;minh=1;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;floath=-1|")
    wxT("name=File View;caption=File View;state=2099196;dir=4;layer=0;row=0;pos=0;prop=100000;bestw=217;besth=521;autow=300;autoh=400;minw=1;minh=1;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;floath=-1|")
    wxT("name=FW Setup;caption=Finder Setup;state=252;dir=5;layer=0;row=0;pos=0;prop=100000;bestw=935;besth=537;autow=300;autoh=400;minw=1;minh=1;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;floath=-1|")
    wxT("name=Main;caption=;state=8956;dir=1;layer=10;row=0;pos=0;prop=100000;bestw=773;besth=34;autow=-1;autoh=-1;minw=-1;minh=-1;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;floath=-1|")
    wxT("dock_size(5,0,0)=20|dock_size(3,0,0)=179|dock_size(4,0,0)=217|dock_size(1,10,0)=34");
// clang-format on

const PaneDefault kPaneDefaults[] = {
    {"Find_What", "Output Window", 600, 250},
    {"File View", "File View", 300, 400},
    {"FW Setup", "FW Setup", 300, 400},
    {nullptr, nullptr, 0, 0},
};

namespace {

// ScalePerspectiveForDpi tells these apart by length alone: 4 means a "best" or "auto" field,
// anything else takes the dock branch.
const wxString kKeywords[] = {"best", "auto", "dock_size("};

// The first keyword at or after `from`, or npos.
size_t NextKeyword(const wxString& text, size_t from, size_t& length)
{
    // The earliest match of the three wins, and `length` is set along with it; without a match
    // `length` keeps its old value.
    size_t best = wxString::npos;
    for (const wxString& keyword : kKeywords) {
        const size_t at = text.find(keyword, from);
        if (at != wxString::npos && (best == wxString::npos || at < best)) {
            best = at;
            length = keyword.length();
        }
    }
    return best;
}

}  // namespace

// Copies the text piece by piece and replaces only the digits after a keyword. At 150 percent
// "bestw=217" becomes "bestw=325" and "dock_size(4,0,0)=217" becomes "dock_size(4,0,0)=325".
wxString ScalePerspectiveForDpi(const wxString& layout, int scalePercent)
{
    wxString result;
    // Everything before `mark` is already in the result; the text from `mark` on still has to be
    // copied.
    size_t mark = 0;
    bool marked = true;
    size_t keywordLength = 0;
    size_t at = NextKeyword(layout, 0, keywordLength);
    if (at == wxString::npos)
        return layout;
    while (at != wxString::npos && at < layout.length()) {
        if (keywordLength == 4) {
            result += layout.substr(mark, at + 4 - mark);
            at += 4;
            // "best" or "auto" can also occur inside a name or caption. Only when "w=" or "h="
            // follows is it a size; otherwise the word is copied and the search goes on behind it.
            const bool sizeField = at + 1 < layout.length() && (layout[at] == 'w' || layout[at] == 'h') &&
                                   layout[at + 1] == '=';
            if (sizeField) {
                result += layout.substr(at, 2);
                at += 2;
            }
            mark = at;
            if (!sizeField) {
                at = NextKeyword(layout, at, keywordLength);
                continue;
            }
        } else {
            const size_t close = layout.find(")=", at + 2);
            if (close == wxString::npos) {
                result += layout.substr(mark);
                // The rest has just been copied, so the final copy after the loop must not add it
                // a second time.
                marked = false;
                break;
            }
            result += layout.substr(mark, close + 2 - mark);
            at = close + 2;
        }
        const size_t digitsStart = at;
        while (at < layout.length() && layout[at] >= '0' && layout[at] <= '9')
            ++at;
        // A value such as "-1" has no digit here, so nothing is replaced and the minus sign and
        // number are copied with the next piece.
        if (at > digitsStart) {
            unsigned long value = 0;
            layout.substr(digitsStart, at - digitsStart).ToULong(&value);
            // Multiplying before dividing keeps the precision; the fraction is cut off, so 179 at
            // 125 percent gives 223.
            const int32_t scaled = static_cast<int32_t>(static_cast<int32_t>(value) * scalePercent / 100);
            result << scaled;
        }
        mark = at;
        at = NextKeyword(layout, at, keywordLength);
    }
    if (marked)
        result += layout.substr(mark);
    return result;
}

// Rebuilds the record from the fields it keeps. A size that is absent stays -1, and an "autow" or
// "autoh" whose value is not a number stays in the record.
wxString StripAutoSize(const wxString& paneRecord, PaneAutoSize& autoSize)
{
    autoSize = PaneAutoSize();
    wxString kept;
    wxStringTokenizer fields(paneRecord, ";", wxTOKEN_RET_EMPTY_ALL);
    while (fields.HasMoreTokens()) {
        const wxString field = fields.GetNextToken();
        long value = 0;
        if (field.StartsWith("autow=") && field.Mid(6).ToLong(&value)) {
            autoSize.width = static_cast<int>(value);
            continue;
        }
        if (field.StartsWith("autoh=") && field.Mid(6).ToLong(&value)) {
            autoSize.height = static_cast<int>(value);
            continue;
        }
        if (!kept.empty())
            kept += ";";
        kept += field;
    }
    return kept;
}

// Expects a record without auto sizes, since it doesn't look for existing ones: "besth=521;minw=1"
// becomes "besth=521;autow=300;autoh=400;minw=1". Without a "minw" field they go at the end.
wxString SpliceAutoSize(const wxString& paneRecord, const PaneAutoSize& autoSize)
{
    const size_t minimum = paneRecord.find(";minw=");
    const wxString fields = wxString::Format(";autow=%d;autoh=%d", autoSize.width, autoSize.height);
    if (minimum == wxString::npos)
        return paneRecord + fields;
    return paneRecord.substr(0, minimum) + fields + paneRecord.substr(minimum);
}

namespace {

wxString PaneNameOf(const wxString& record)
{
    if (!record.StartsWith("name="))
        return wxString();
    // Starts behind "name=" and steps over a backslash together with the character after it, so
    // "\;" doesn't end the name. The name is returned with its escapes, as the map keys need it on
    // both sides.
    size_t end = 5;
    while (end < record.length() && record[end] != ';')
        end += record[end] == '\\' ? 2 : 1;
    return record.substr(5, end - 5);
}

// Splits a layout at the "|" that end its records ("\|" inside names stays).
template <typename EachRecord>
wxString MapRecords(const wxString& layout, EachRecord each)
{
    wxString result;
    size_t start = 0;
    // Runs one step past the last character so that a final record without a "|" is handed over
    // too. A layout ending in "|" therefore yields one last empty record, which callbacks must
    // accept.
    for (size_t at = 0; at <= layout.length(); ++at) {
        if (at < layout.length() && layout[at] == '\\') {
            ++at;
            continue;
        }
        if (at < layout.length() && layout[at] != '|')
            continue;
        result += each(layout.substr(start, at - start));
        if (at < layout.length())
            result += "|";
        start = at + 1;
    }
    return result;
}

}  // namespace

wxString StripAutoSizes(const wxString& layout, std::map<wxString, PaneAutoSize>& autoSizes)
{
    autoSizes.clear();
    return MapRecords(layout, [&](const wxString& record) {
        // The "layout2" header and the dock records have no name and pass through unchanged.
        const wxString name = PaneNameOf(record);
        if (name.empty())
            return record;
        PaneAutoSize autoSize;
        const wxString stripped = StripAutoSize(record, autoSize);
        autoSizes[name] = autoSize;
        return stripped;
    });
}

wxString SpliceAutoSizes(const wxString& layout, const std::map<wxString, PaneAutoSize>& autoSizes)
{
    return MapRecords(layout, [&](const wxString& record) {
        const wxString name = PaneNameOf(record);
        if (name.empty())
            return record;
        const auto found = autoSizes.find(name);
        // A pane the map doesn't know still gets both fields, each as -1.
        return SpliceAutoSize(record, found == autoSizes.end() ? PaneAutoSize() : found->second);
    });
}

bool IsWellFormedLayout(const wxString& layout)
{
    static const wxString kFields[] = {"name", "caption", "state", "dir", "layer", "row", "pos", "prop",
                                       "bestw", "besth", "autow", "autoh", "minw", "minh", "maxw", "maxh",
                                       "floatx", "floaty", "floatw", "floath", "notebookid", "transparent"};
    if (!layout.StartsWith("layout2|"))
        return false;
    bool wellFormed = true;
    // MapRecords serves only as a loop here: its result is dropped and the verdict gathers in
    // `wellFormed`, which never turns true again.
    MapRecords(layout.substr(8), [&](const wxString& record) {
        if (record.empty())
            return record;
        if (record.StartsWith("dock_size(")) {
            long direction = 0, layer = 0, row = 0, size = 0;
            const size_t close = record.find(")=");
            wxStringTokenizer numbers(record.substr(10, close == wxString::npos ? 0 : close - 10), ",");
            // The order matters: the tokens are counted before any is taken, and `close` is known
            // to be valid before the size behind it is read.
            wellFormed = wellFormed && close != wxString::npos && numbers.CountTokens() == 3 &&
                         numbers.GetNextToken().ToLong(&direction) && numbers.GetNextToken().ToLong(&layer) &&
                         numbers.GetNextToken().ToLong(&row) && record.substr(close + 2).ToLong(&size);
            return record;
        }
        if (PaneNameOf(record).empty()) {
            wellFormed = false;
            return record;
        }
        wxStringTokenizer fields(record, ";", wxTOKEN_RET_EMPTY_ALL);
        while (fields.HasMoreTokens()) {
            const wxString field = fields.GetNextToken();
            const wxString key = field.BeforeFirst('=');
            const bool known = std::find(std::begin(kFields), std::end(kFields), key) != std::end(kFields);
            long value = 0;
            const bool text = key == "name" || key == "caption";
            // BeforeFirst returns the whole field when there is no "=", so a bare "name" would
            // pass as known without the separate test. Empty fields, as from a doubled ";", fail
            // as unknown.
            if (!known || !field.Contains("=") || (!text && !field.AfterFirst('=').ToLong(&value)))
                wellFormed = false;
        }
        return record;
    });
    return wellFormed;
}

bool LeavesAPaneUnreachable(const wxString& layout, const std::vector<ScreenArea>& screens)
{
    constexpr unsigned long kFloating = 0x1;
    constexpr unsigned long kHidden = 0x2;
    // A caption this high must show for the pane to be dragged back.
    constexpr long kCaption = 20;
    bool unreachable = false;
    MapRecords(layout.AfterFirst('|'), [&](const wxString& record) {
        const wxString name = PaneNameOf(record);
        bool main = false;
        // Other panes aren't judged: "mdiclient" has the hidden bit in its default state 258, yet
        // doesn't count as unreachable.
        for (const PaneDefault* entry = kPaneDefaults; entry->name != nullptr; ++entry)
            main = main || name == entry->name;
        if (!main)
            return record;
        std::map<wxString, long> values;
        wxStringTokenizer fields(record, ";", wxTOKEN_RET_EMPTY_ALL);
        while (fields.HasMoreTokens()) {
            const wxString field = fields.GetNextToken();
            long value = 0;
            if (field.AfterFirst('=').ToLong(&value))
                values[field.BeforeFirst('=')] = value;
        }
        // A missing state reads as 0, that is docked and visible.
        const unsigned long state = static_cast<unsigned long>(values["state"]);
        if (name == "FW Setup" && (state & kHidden) != 0)
            unreachable = true;
        if ((state & kFloating) == 0)
            return record;
        const long x = values.count("floatx") ? values["floatx"] : -1;
        const long y = values.count("floaty") ? values["floaty"] : -1;
        // A missing, zero or negative width counts as one pixel, so the overlap test below still
        // has something to check.
        const long width = std::max(1L, values.count("floatw") ? values["floatw"] : 1L);
        if (x == -1 && y == -1)
            return record;  // the toolkit places it
        // One visible pixel of the caption strip is enough. On a screen starting at y 0, a pane at
        // y -19 still shows, one at -20 doesn't. With no screens at all, a floating pane with a
        // set position is unreachable.
        const bool shown = std::any_of(screens.begin(), screens.end(), [&](const ScreenArea& screen) {
            return x < screen.x + screen.width && x + width > screen.x && y < screen.y + screen.height &&
                   y + kCaption > screen.y;
        });
        unreachable = unreachable || !shown;
        return record;
    });
    return unreachable;
}

// The row state picks the base, with values other than 1 and 2 taking the first one; the
// orientation then adds a low bit that all bases leave clear. Row state 2 with orientation 1 gives
// 0xF038.
long ComputeClientTabStyle(int tabsRowState, int tabsOrientation)
{
    long style = 0xB130;
    if (tabsRowState == 1)
        style = 0xB230;
    else if (tabsRowState == 2)
        style = 0xF030;
    return style | (tabsOrientation == 1 ? 0x8 : 0x1);
}

// The range is checked before the cast, so a negative index gives 64 instead of reading outside
// the table.
int IconSizeForIndex(int index)
{
    static constexpr std::array<int, 4> sizes{16, 24, 32, 48};
    return index >= 0 && index < 4 ? sizes[static_cast<size_t>(index)] : 64;
}
