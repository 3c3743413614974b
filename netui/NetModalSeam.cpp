/*
 * Routes modal dialogs and message boxes through process-wide replaceable functions, falling back
 * to wx when none is set.
 */
#include "netui/NetModalSeam.h"

#include <wx/dialog.h>
#include <wx/msgdlg.h>

#include "util/PromptSeam.h"

namespace {

PromptSeam<NetModalRunner> g_runner;
PromptSeam<NetQuestion> g_question;

}  // namespace

void SetNetModalRunner(NetModalRunner runner) { g_runner.Set(std::move(runner)); }

void SetNetQuestion(NetQuestion question) { g_question.Set(std::move(question)); }

int RunNetModal(wxDialog& dialog)
{
    // The local copy keeps the runner alive during the call, even if it installs another one.
    if (const NetModalRunner runner = g_runner.Get())
        return runner(dialog);
    return dialog.ShowModal();
}

int AskNetQuestion(const wxString& text, const wxString& caption, long style)
{
    if (const NetQuestion question = g_question.Get())
        return question(text, caption, style);
    return wxMessageBox(text, caption, style);
}
