/*
 * Holds one process-wide prompt function and calls it on request.
 */
#include "accounts/PasswordPrompt.h"

#include <utility>

#include "util/PromptSeam.h"

namespace {

PromptSeam<PasswordPromptFunction>& Prompt()
{
    static PromptSeam<PasswordPromptFunction> prompt;
    return prompt;
}

}  // namespace

void SetPasswordPrompt(PasswordPromptFunction prompt)
{
    Prompt().Set(std::move(prompt));
}

wxString PromptForPassword(wxWindow* parent, bool passphrase, const wxString& message)
{
    // The call runs on a local copy, so a prompt set meanwhile counts from the next call.
    const PasswordPromptFunction prompt = Prompt().Get();
    return prompt ? prompt(parent, passphrase, message) : wxString();
}
