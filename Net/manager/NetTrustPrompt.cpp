#include "Net/manager/NetTrustPrompt.h"

#include <mutex>
#include <utility>

namespace qor {

namespace {

std::mutex& PromptLock()
{
    static std::mutex lock;
    return lock;
}

TrustPromptFunction& Prompt()
{
    static TrustPromptFunction prompt;
    return prompt;
}

}  // namespace

void SetTrustPrompt(TrustPromptFunction prompt)
{
    std::lock_guard lock(PromptLock());
    Prompt() = std::move(prompt);
}

bool PromptForTrust(wxWindow* parent, const wxString& server, const wxString& description)
{
    TrustPromptFunction prompt;
    {
        std::lock_guard lock(PromptLock());
        prompt = Prompt();
    }
    return prompt && prompt(parent, server, description);
}

}  // namespace qor
