/*
 * Keeps one process-wide trust question in a function-local static, built on first use, so setting
 * and asking share it; an empty function answers false without being called.
 */
#include "Net/manager/NetTrustPrompt.h"

#include <utility>

#include "util/PromptSeam.h"

namespace qor {

namespace {

PromptSeam<TrustPromptFunction>& Prompt()
{
    static PromptSeam<TrustPromptFunction> prompt;
    return prompt;
}

}  // namespace

void SetTrustPrompt(TrustPromptFunction prompt)
{
    Prompt().Set(std::move(prompt));
}

bool PromptForTrust(wxWindow* parent, const wxString& server, const wxString& description, bool changed)
{
    const TrustPromptFunction prompt = Prompt().Get();
    return prompt && prompt(parent, server, description, changed);
}

}  // namespace qor
