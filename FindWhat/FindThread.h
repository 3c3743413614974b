#pragma once

#include "FindWhat/FindBrokerRequest.h"
#include "util/thread.h"

namespace qor {

// The command thread of the find broker: find-in-files and find-duplicates
// requests, run by a FindExecutor with the components that `factory` makes.
class FindThread : public qorCommandThread {
public:
    FindThread(wxEvtHandler* owner, FindComponentFactory factory);
    ~FindThread() override;
};

}  // namespace qor
