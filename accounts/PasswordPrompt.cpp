#include "accounts/PasswordPrompt.h"

#include <mutex>
#include <utility>

namespace {

std::mutex& PromptLock()
{
    static std::mutex lock;
    return lock;
}

PasswordPromptFunction& Prompt()
{
    static PasswordPromptFunction prompt;
    return prompt;
}

}  // namespace

void SetPasswordPrompt(PasswordPromptFunction prompt)
{
    std::lock_guard<std::mutex> lock(PromptLock());
    Prompt() = std::move(prompt);
}

wxString PromptForPassword(wxWindow* parent, bool passphrase)
{
    PasswordPromptFunction prompt;
    {
        std::lock_guard<std::mutex> lock(PromptLock());
        prompt = Prompt();
    }
    return prompt ? prompt(parent, passphrase) : wxString();
}
