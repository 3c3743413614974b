/*
 * Turns the exception being handled into a write outcome, by rethrowing it and catching it by
 * type. GuardedSave calls it from its catch-all handler.
 */
#include "search/GuardedSave.h"

#include <cerrno>
#include <exception>
#include <new>

#include "util/LogRecord.h"

namespace qor {

platform::WriteOutcome SaveStoppedByException(const wxString& path, const platform::TextFileWriter* writer)
{
    int error = 0;
    const char* what = "an exception of unknown type";
    try {
        // With no exception being handled, a bare throw ends the program through std::terminate.
        throw;
    } catch (const std::bad_alloc& exception) {
        error = ENOMEM;
        what = exception.what();
    } catch (const std::exception& exception) {
        what = exception.what();
    } catch (...) {
    }
    OVLOG(true) << "Saving the results to " << path << " was stopped by " << what << std::endl;
    return writer != nullptr ? writer->NotMade(error) : platform::WriteOutcome{false, error};
}

}  // namespace qor
