#pragma once

// Where the remote windows run modal loops and ask their yes/no questions.
// The toolkit's by default; tests install their own, which act in the
// dialog's place and answer.

#include <functional>

#include <wx/string.h>

class wxDialog;

using NetModalRunner = std::function<int(wxDialog& dialog)>;
// wxMessageBox's answer (wxYES, wxNO, ...) to `text`.
using NetQuestion = std::function<int(const wxString& text, const wxString& caption, long style)>;

// Null puts the toolkit's back.
void SetNetModalRunner(NetModalRunner runner);
void SetNetQuestion(NetQuestion question);

int RunNetModal(wxDialog& dialog);
int AskNetQuestion(const wxString& text, const wxString& caption, long style);
