#pragma once

#include <mutex>
#include <utility>

// Where an engine asks the user something that only the windows layer can
// show: the windows layer installs the function at start, tests install
// their own, and until then the engine takes the empty answer. Any thread
// may install or read it.
template <class Function>
class PromptSeam {
public:
    void Set(Function prompt)
    {
        std::lock_guard lock(m_lock);
        m_prompt = std::move(prompt);
    }
    // A copy of the installed function, so that it runs without the lock.
    Function Get() const
    {
        std::lock_guard lock(m_lock);
        return m_prompt;
    }

private:
    mutable std::mutex m_lock;
    Function m_prompt;
};
