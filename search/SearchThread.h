#pragma once

#include "util/thread.h"

namespace qor {

// The command thread of the search manager's thread: file-name searches.
class SearchThread : public qorCommandThread {
public:
    explicit SearchThread(wxEvtHandler* owner);
    ~SearchThread() override;
};

}  // namespace qor
