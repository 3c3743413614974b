/*
 * Gives a search driver its surroundings: a temporary folder, the find settings, a receiver for
 * the search's events, and the counting and shutdown that follow. Worker results arrive as events,
 * so FindFrame's flags and counts change only while the driver handles pending events. The
 * settings go into the shared ovConfig object. EndSearch comes last, as the counting functions
 * read the result store that it shuts down.
 */
#include "bench/DriverSupport.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "FindWhat/FindBroker.h"
#include "FindWhat/OutputWindowMessage.h"
#include "bench/DriverEvents.h"
#include "config/ovConfig.h"
#include "search/SearchEvent.h"
#include "search/SearchManager.h"
#include "search/SearchResultDataStore.h"
#include "util/thread.h"

namespace olvex::bench {

PrivateFolder::PrivateFolder(const char* prefix, std::initializer_list<const char*> folders)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp overwrites the six X's in place, so afterwards the pattern holds the name of the
    // folder it made.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    m_path = pattern;
    for (const char* folder : folders)
        std::filesystem::create_directories(m_path / folder);
}

PrivateFolder::~PrivateFolder()
{
    // With an error code, remove_all reports a file system failure without throwing; an exception
    // leaving a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

FindFrame::FindFrame(bool printMessages)
{
    Bind(EVT_FIND_BROKER, [this](qor::PayloadEvent& event) {
        if (event.GetId() == qor::FIND_BROKER_FINISHED)
            finished = true;
    });
    Bind(EVT_OUTPUT_REQUEST, [this, printMessages](qor::PayloadEvent& event) {
        // The handler owns the message it receives; the unique_ptr frees it once its lines are
        // counted.
        const std::unique_ptr<OutputWindowMessage> message(static_cast<OutputWindowMessage*>(event.GetClientObject()));
        for (const OUTWINSTRUCT& line : message->Lines) {
            if ((line.flags & OUTPUT_MESSAGE_LINE) == 0)
                continue;
            ++messages;
            incomplete = incomplete || (line.flags & OUTPUT_INCOMPLETE) != 0;
            if (printMessages)
                std::fprintf(stderr, "%s\n", line.text.utf8_str().data());
        }
    });
    // These two kinds of event are not used here, but their payloads still have to be deleted by
    // the receiver.
    Bind(qorEVT_THREAD_COMMAND, [](qor::PayloadEvent& event) { delete event.GetClientObject(); });
    Bind(qorEVT_SEARCH, [](qor::PayloadEvent& event) { delete event.GetClientObject(); });
}

void UseFindSettings(FindSyntax syntax, const std::string& text)
{
    ovConfig* settings = ovConfig::Get();
    settings->SetFindWhat(wxString::FromUTF8(text));
    settings->SetFWSearchCriteria(0);  // the files' content, not the entry list
    settings->SetFWUseFileIndex(0);
    settings->SetFWFileType("*.*");
    settings->SetSearchSubdirectories(true);
    settings->SetIgnoreHiddenDirectories(false);  // as grep -r
    settings->SetFWMatchCase(syntax != FindSyntax::LiteralNoCase);
    settings->SetFWUseRegex(syntax == FindSyntax::Unix || syntax == FindSyntax::Editor || syntax == FindSyntax::Perl);
    // Perl and both literal syntaxes give type 0; the regex switch set above tells them apart.
    settings->SetFWRegexType(syntax == FindSyntax::Unix ? 1 : syntax == FindSyntax::Editor ? 2 : 0);
    settings->SetFWSendResults(0);
}

std::uint64_t CountFoundLines(qor::SearchResultDataStore& store)
{
    std::uint64_t lines = 0;
    for (std::uint64_t row = 0; row < store.GetCount(); ++row) {
        SearchResultItem item;
        // Summary rows and rows that cannot be fetched add nothing: file rows with 3 and 2 matches
        // and a summary give 5.
        if (store.GetItem(row, item) && !item.Summary)
            lines += store.GetMatchCount(row);
    }
    return lines;
}

bool EndsWithSummary(qor::SearchResultDataStore& store)
{
    const std::uint64_t rows = store.GetCount();
    SearchResultItem last;
    // The count is unsigned, so an empty store must be ruled out before 1 is subtracted.
    return rows > 0 && store.GetItem(rows - 1, last) && last.Summary != 0;
}

void EndSearch(qor::FindBroker& broker, qor::SearchResultDataStore& store, qor::SearchManager& manager)
{
    broker.Shutdown();
    // Waiting by handling events, not by blocking, lets what the ending threads post still reach
    // its handlers.
    PumpUntil([&broker] { return broker.IsThreadEnded(); });
    store.Shutdown();
    PumpUntil([&store] { return store.IsShutdownComplete(); });
    manager.Shutdown();
    PumpUntil([&manager] { return manager.IsThreadEnded(); });
}

}  // namespace olvex::bench
