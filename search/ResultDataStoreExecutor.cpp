/*
 * Takes a posted command out of its thread parameters and carries it out on the store the command
 * names, then reports back to that store with the command's identifier. Execute checks the kind
 * and takes the request over, RunCommand picks the work by the command's Kind, and RunSave frames
 * both kinds of save with a start and an end notice.
 */
#include "search/ResultDataStoreExecutor.h"

#include "search/GuardedSave.h"
#include "search/ResultDataStoreThread.h"
#include "search/SearchResultDataStore.h"
#include "search/StoreCommand.h"

namespace qor {

namespace {

// Runs `write`, a save of `command`, between the store's notices of its start
// and its end: the end is told whatever the save met, an exception thrown
// outside its writer included, which ends it as a failure.
template <class Write>
void RunSave(SearchResultDataStore& store, const StoreCommand& command, const wxString& commandId, Write write)
{
    platform::WriteOutcome saved;
    try {
        // Inside the try as well: a start notice that throws skips the write and still leads to
        // the end notice.
        store.OnSaveStarted();
        saved = write();
    } catch (...) {
        saved = SaveStoppedByException(command.Path);
    }
    store.OnSaveDone(commandId, command.Path, saved);
}

}  // namespace

bool ResultDataStoreExecutor::CanExecute(const ThreadCommandParams* params) const
{
    return params != nullptr && params->GetKind() == THREAD_COMMAND_STORE;
}

bool ResultDataStoreExecutor::Execute(ThreadCommandParams* params)
{
    if (!CanExecute(params))
        return false;
    // The request is owned here from now on and freed on return; RunCommand and its save lambdas
    // only borrow it.
    std::unique_ptr<StoreCommand> command = params->input.TakeRequest<StoreCommand>();
    if (!command)
        return false;
    RunCommand(*command, params->commandId);
    return true;
}

void ResultDataStoreExecutor::RunCommand(const StoreCommand& command, const wxString& commandId)
{
    // Set before the null check, so a command without a store makes it null too.
    CurrentStore = command.Store;
    SearchResultDataStore* store = command.Store;
    if (store == nullptr)
        return;
    switch (command.Kind) {
    case STORE_CMD_SORT:
        store->DoSort(command.SortKind);
        store->OnSortDone(commandId);
        break;
    case STORE_CMD_TRANSFER:
        store->TransferPendingResults();
        store->OnTransferDone(commandId);
        break;
    case STORE_CMD_SAVE:
        RunSave(*store, command, commandId, [&] {
            return store->WriteResults(command.Path, command.Header, command.SearchText, command.PathsOnly,
                                       command.CheckedMatchesOnly, command.Detailed);
        });
        break;
    case STORE_CMD_SAVE_SELECTION:
        RunSave(*store, command, commandId, [&] {
            return store->WriteSelection(command.Path, command.Header, command.SearchText, command.AllMatches,
                                         command.NoMatchLines);
        });
        break;
    // A kind not listed does nothing and sends no completion notice.
    default:
        break;
    }
}

}  // namespace qor
