#pragma once

#include "search/SearchCriteria.h"

namespace qor {

class SearchHandler;
class qorCommandThread;

// The command kind of file-name searches and find-broker requests.
extern int THREAD_COMMAND_SEARCH;

// The input of one search command: who posted it and a copy of its criteria.
struct SearchCommandRequest {
    SearchHandler* Handler = nullptr;
    SearchCriteria Criteria;
};

// Queues `request` as a search command on `thread`; returns the command's id.
wxString PostSearchCommand(qorCommandThread* thread, const SearchCommandRequest& request, const wxString& callerId);

}  // namespace qor
