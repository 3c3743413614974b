#pragma once

#include "util/thread.h"

namespace qor {

struct StoreCommand;

// The command kind of result-store commands.
extern int THREAD_COMMAND_STORE;

// The worker thread of one result store: transfers of found items into the
// store, sorts and saves, one at a time in posting order. Joinable: the store
// stops it and waits for it before it goes.
class ResultDataStoreThread : public qorCommandThread {
public:
    explicit ResultDataStoreThread(wxEvtHandler* owner);
    ~ResultDataStoreThread() override;

    // Queues a copy of `command` with `callerId` as its caller text; returns
    // the new command's identifier.
    static wxString PostCommand(ResultDataStoreThread* thread, const StoreCommand& command, const wxString& callerId);
};

}  // namespace qor
