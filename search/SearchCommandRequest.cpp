/*
 * Posts search requests to a command thread, all under one command kind.
 */
#include "search/SearchCommandRequest.h"

#include "util/thread.h"

namespace qor {

// Holds 0 until this initializer runs during static initialization.
int THREAD_COMMAND_SEARCH = NewThreadCommandKind();

wxString PostSearchCommand(qorCommandThread* thread, const SearchCommandRequest& request, const wxString& callerId)
{
    return PostRequestCommand(thread, &THREAD_COMMAND_SEARCH, request, callerId);
}

}  // namespace qor
