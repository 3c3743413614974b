/*
 * Lays out one line of text from left to right. Drawing and measuring with tabs share one walk
 * that differs only in what is done with a run, so both advance by the same rules. The column
 * function does not use that walk: it splits at commas and advances by the given widths, not by
 * the text's own.
 */
#include "util/TextWithTabs.h"

namespace {

// Walks the runs between tabs: `run` gets each run's text and start x and
// returns its width; the result is the x after the text.
template <typename RunFn>
int WalkTabbedText(const wxString& text, int x, int tabAdvance, RunFn run)
{
    // With x 10, runs 7 wide and a tab advance of 20, "a", tab, "b" puts "a" at 10 and "b" at 37,
    // and returns 44.
    size_t position = 0;
    for (size_t tab = text.find('\t'); tab != wxString::npos; tab = text.find('\t', position)) {
        // A leading tab or two tabs in a row leave no text between them: the callback is skipped,
        // but the advance still counts.
        if (tab > position)
            x += run(text.substr(position, tab - position), x);
        x += tabAdvance;
        position = tab + 1;
    }
    if (position < text.length())
        x += run(text.substr(position), x);
    return x;
}

}  // namespace

int DrawTextWithTabs(ovTextPainter& painter, const wxString& text, int x, int y)
{
    if (text.empty())
        return x;
    // The advance is asked for only when a tab will use it; the 0 is never added.
    const int tabAdvance = text.find('\t') == wxString::npos ? 0 : painter.GetTabAdvance();
    return WalkTabbedText(text, x, tabAdvance, [&](const wxString& run, int runX) {
        painter.DrawText(run, runX, y);
        return painter.GetTextWidth(run);
    });
}

void GetTextWidthWithTabs(const ovTextMeasurer& measurer, const wxString& text, int* width)
{
    if (width == nullptr)
        return;
    const int tabAdvance = text.find('\t') == wxString::npos ? 0 : measurer.GetTabAdvance();
    *width = WalkTabbedText(text, 0, tabAdvance,
                            [&](const wxString& run, int) { return measurer.GetTextWidth(run); });
}

int DrawColumnTexts(ovTextPainter& painter, const wxString& line, int x, int y, wxArrayInt widths,
                    wxArrayShort shown)
{
    if (line.find(',') == wxString::npos) {
        painter.DrawText(line, x, y);
        return x;
    }
    wxString rest = line;
    bool fieldsLeft = true;
    for (size_t column = 0; column < widths.size(); ++column) {
        // A column without an entry in `shown` counts as hidden.
        if (column >= shown.size() || shown[column] == 0)
            continue;
        // After the last field the loop goes on, so that x still moves past the remaining shown
        // columns.
        if (fieldsLeft) {
            const size_t comma = rest.find(',');
            if (comma == wxString::npos) {
                painter.DrawText(rest, x, y);
                fieldsLeft = false;
            } else {
                painter.DrawText(rest.substr(0, comma), x, y);
                rest = rest.substr(comma + 1);
            }
        }
        x += widths[column];
    }
    return x;
}
