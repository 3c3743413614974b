#pragma once

#include <atomic>

#include <wx/string.h>

#include "util/thread.h"

namespace qor {

class SearchResultDataStore;
struct StoreCommand;

// Runs the commands of a result store's thread by calling back into the
// store; the completion calls (sort done, transfer done, save done) run
// whatever the work did.
class ResultDataStoreExecutor : public ThreadCommandTarget {
public:
    void Cancel() override { Cancelled = true; }
    void ClearCancel() override { Cancelled = false; }
    ~ResultDataStoreExecutor() override { CurrentStore = nullptr; }
    bool Execute(ThreadCommandParams* params) override;
    bool CanExecute(const ThreadCommandParams* params) const override;

    std::atomic<bool> Cancelled{false};
    SearchResultDataStore* CurrentStore = nullptr;

private:
    void RunCommand(const StoreCommand& command, const wxString& commandId);
};

}  // namespace qor
