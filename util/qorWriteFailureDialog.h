#pragma once

// The one form in which the program tells that a file a person asked for was
// not written: the caption in the title bar, an error picture, the lines of
// the text a line each (what failed, the file, the system's reason) and an
// OK button. A line too wide for the screen, as a long path is, is wrapped;
// one that would still make the box taller than the screen is shortened in
// its middle: the box always fits the screen and its button can be reached.

#include <functional>
#include <vector>

#include <wx/dialog.h>

class qorWriteFailureDialog : public wxDialog {
public:
    qorWriteFailureDialog(wxWindow* parent, const wxString& caption, const wxString& text);

    // The text as it was given, each line whole.
    const wxString& GetMessage() const { return m_message; }
    // The lines as the box shows them, wrapped or shortened.
    const std::vector<wxString>& GetShownLines() const { return m_shown; }

    // The pieces `line` is shown in: each no wider than `width` by `measure`,
    // broken after the last "/" or blank that leaves a piece at least half
    // that wide, else between characters. More than `most` pieces give way in
    // the middle to one "…".
    static std::vector<wxString> FitLine(const wxString& line, int width, size_t most,
                                         const std::function<int(const wxString&)>& measure);

private:
    wxString m_message;
    std::vector<wxString> m_shown;
};

// Shows `text` in that form over `parent` (else over the program's active
// window) and waits until the person closes it.
void ShowWriteFailure(wxWindow* parent, const wxString& caption, const wxString& text);
