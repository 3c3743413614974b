#pragma once

#include <cstdint>

#include <wx/string.h>

// What the find-in-files steps that handle one file need of the running
// search: its stop flag and its messages to the main frame. The find-in-files
// worker implements it; tests record the calls.
class FindReporter {
public:
    virtual ~FindReporter() = default;

    // Whether the user stopped the search.
    virtual bool IsStopped() = 0;
    // A status message (flag word 0x4000) with its value and text.
    virtual void PostStatus(std::int64_t value, const wxString& text) = 0;
    // A notice (flag word 0x10000) with its code and the file concerned.
    virtual void PostNotice(std::int64_t code, const wxString& text) = 0;
    // One pulse of the progress gauge.
    virtual void PostProgressPulse() = 0;
};
