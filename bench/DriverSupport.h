#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>

#include <wx/event.h>
#include <wx/string.h>

#include "bench/FindInFilesRun.h"

namespace qor {
class FindBroker;
class SearchManager;
class SearchResultDataStore;
}  // namespace qor

namespace olvex::bench {

// A folder of its own under the temporary folder (named after `prefix`),
// with the subfolders `folders`, removed afterwards.
class PrivateFolder {
public:
    PrivateFolder(const char* prefix, std::initializer_list<const char*> folders);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    wxString operator/(const char* relative) const { return wxString::FromUTF8((m_path / relative).string()); }

private:
    std::filesystem::path m_path;
};

// Stands in for the main frame of a driver's search: notes when the broker
// has finished, counts the output's message lines and notes whether one
// carries the mark of a search that ended incomplete, and lets the events it
// does not need go; with `printMessages`, the message lines go to standard
// error.
class FindFrame : public wxEvtHandler {
public:
    explicit FindFrame(bool printMessages = false);
    bool finished = false;
    size_t messages = 0;      // the message lines the search gave
    bool incomplete = false;  // one of them is marked incomplete
};

// A find in files of every file, subfolders and hidden ones included, for
// `text` read as `syntax`, into the first result list.
void UseFindSettings(FindSyntax syntax, const std::string& text);

// The matching lines of the result store's file rows.
std::uint64_t CountFoundLines(qor::SearchResultDataStore& store);
// Whether the list ends with its summary row, which counts what it holds.
bool EndsWithSummary(qor::SearchResultDataStore& store);

// Shuts the broker, the result store and the search manager down in that
// order, each once the one before has ended.
void EndSearch(qor::FindBroker& broker, qor::SearchResultDataStore& store, qor::SearchManager& manager);

}  // namespace olvex::bench
