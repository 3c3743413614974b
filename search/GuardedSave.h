#pragma once

#include <wx/string.h>

#include "platform/TextFileWriter.h"

namespace qor {

// How a save of results to `path` ends when an exception stopped it: not
// written, for the reason ENOMEM when memory ran out (else for none told),
// and, when its `writer` is known, partial as any failed write of that file
// is. Logs the exception. Call it only while the exception is handled.
platform::WriteOutcome SaveStoppedByException(const wxString& path, const platform::TextFileWriter* writer = nullptr);

// Runs `save`, which writes results to `path` through `writer` and answers
// how that ended; an exception that stops it ends the save as
// SaveStoppedByException tells, while the writer still knows its file.
template <class Save>
platform::WriteOutcome GuardedSave(platform::TextFileWriter& writer, const wxString& path, Save save)
{
    try {
        return save();
    } catch (...) {
        return SaveStoppedByException(path, &writer);
    }
}

}  // namespace qor
