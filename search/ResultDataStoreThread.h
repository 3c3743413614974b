#pragma once

#include "thread.h"

namespace qor {

// The command thread of one result store's thread: moving found items into the stores, sorting and saving.
class ResultDataStoreThread : public qorCommandThread {
public:
    explicit ResultDataStoreThread(wxEvtHandler* owner);
    ~ResultDataStoreThread() override;
};

}  // namespace qor
