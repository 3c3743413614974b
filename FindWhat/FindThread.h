#pragma once

#include "thread.h"

namespace qor {

// The command thread of the find broker's thread: find-in-files and find-duplicates requests.
class FindThread : public qorCommandThread {
public:
    explicit FindThread(wxEvtHandler* owner);
    ~FindThread() override;
};

}  // namespace qor
