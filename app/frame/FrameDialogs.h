#pragma once

// What the main frame's commands ask the user and where they put text: a
// message box, the Save As dialog and the clipboard. The frame uses the
// toolkit's by default; tests put their own in.

#include <wx/string.h>

class wxDialog;

class FrameDialogs {
public:
    virtual ~FrameDialogs() = default;
    // wxMessageBox's answer (wxYES, wxNO, wxOK, wxCANCEL) to `text`.
    virtual int MessageBox(const wxString& text, const wxString& caption, long style) = 0;
    // Tells that a file the person asked for was not written: `text` (what
    // failed, the file, the system's reason) in the one form every such
    // message takes, under `caption`.
    virtual void TellWriteFailure(const wxString& text, const wxString& caption);
    // The Save As dialog for text files; the chosen path, empty unless OK.
    virtual wxString AskSavePath(const wxString& defaultName) = 0;
    // Runs a dialog the frame built modally; its end code. Tests answer in
    // the dialog's place.
    virtual int RunModal(wxDialog& dialog);
};

class TextClipboard {
public:
    virtual ~TextClipboard() = default;
    // Puts `text` on the clipboard as plain text; false when the clipboard
    // cannot be opened or refuses the text.
    virtual bool SetText(const wxString& text) = 0;
};
