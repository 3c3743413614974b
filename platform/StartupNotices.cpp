#include "platform/StartupNotices.h"

#include <mutex>
#include <utility>

namespace platform {

namespace {

struct Notices {
    std::mutex lock;
    std::vector<wxString> texts;
};

Notices& Kept()
{
    static Notices notices;
    return notices;
}

}  // namespace

void AddStartupNotice(const wxString& text)
{
    Notices& notices = Kept();
    std::lock_guard<std::mutex> lock(notices.lock);
    notices.texts.push_back(text.Clone());
}

std::vector<wxString> TakeStartupNotices()
{
    Notices& notices = Kept();
    std::lock_guard<std::mutex> lock(notices.lock);
    return std::exchange(notices.texts, {});
}

}  // namespace platform
