#pragma once

#include <wx/event.h>

namespace qor {
class ResultDataStore;
}

// Where a find-in-files search reports: the main frame receives its messages
// (EVT_OUTPUT_REQUEST) and progress pulses, and one of the frame's two result
// stores, picked by the setting "FWSendResults", receives its rows.
struct FindOutputTarget {
    wxEvtHandler* mainFrame = nullptr;
    qor::ResultDataStore* firstStore = nullptr;
    qor::ResultDataStore* secondStore = nullptr;
    // Threads that read and search files ahead of the find thread; 0 is one
    // per core.
    unsigned scanThreads = 0;
};
