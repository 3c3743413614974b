#include "search/ResultDataStoreExecutor.h"

#include "search/ResultDataStoreThread.h"
#include "search/SearchResultDataStore.h"
#include "search/StoreCommand.h"

namespace qor {

bool ResultDataStoreExecutor::CanExecute(const ThreadCommandParams* params) const
{
    return params != nullptr && params->GetKind() == THREAD_COMMAND_STORE;
}

bool ResultDataStoreExecutor::Execute(ThreadCommandParams* params)
{
    if (!CanExecute(params))
        return false;
    std::unique_ptr<StoreCommand> command = params->input.TakeRequest<StoreCommand>();
    if (!command)
        return false;
    command->CommandId = params->commandId;
    RunCommand(*command);
    return true;
}

void ResultDataStoreExecutor::RunCommand(const StoreCommand& command)
{
    CurrentStore = command.Store;
    SearchResultDataStore* store = command.Store;
    if (store == nullptr)
        return;
    switch (command.Kind) {
    case STORE_CMD_SORT:
        store->DoSort(command.SortKind);
        store->OnSortDone(command.CommandId);
        break;
    case STORE_CMD_TRANSFER:
        store->TransferPendingResults();
        store->OnTransferDone(command.CommandId);
        break;
    case STORE_CMD_SAVE: {
        store->OnSaveStarted();
        const platform::WriteOutcome saved = store->WriteResults(command.Path, command.Header, command.SearchText,
                                                                 command.PathsOnly, command.CheckedMatchesOnly,
                                                                 command.Detailed);
        store->OnSaveDone(command.CommandId, command.Path, saved);
        break;
    }
    case STORE_CMD_SAVE_SELECTION: {
        store->OnSaveStarted();
        const platform::WriteOutcome saved = store->WriteSelection(command.Path, command.Header, command.SearchText,
                                                                   command.AllMatches, command.NoMatchLines);
        store->OnSaveDone(command.CommandId, command.Path, saved);
        break;
    }
    default:
        break;
    }
}

}  // namespace qor
