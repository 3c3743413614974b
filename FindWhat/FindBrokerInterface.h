#pragma once

#include <wx/string.h>

#include "FindWhat/DuplicateFileEntry.h"

namespace qor {

class NetManager;

// What the find thread's components call on the broker that runs them. All
// but the destructor may be called from the find thread.
class FindBrokerInterface {
public:
    virtual ~FindBrokerInterface() = default;
    virtual NetManager* GetNetManager() = 0;
    // Stores the status text shown while a duplicates search runs; 0 on
    // success, the lock's error code when the text could not be stored.
    virtual int SetStatusText(const wxString& text) = 0;
    virtual wxString GetStatusText() = 0;
    // Hands one duplicate to the duplicates window (see QueueDuplicateResult).
    virtual void PostDuplicateResult(const wxString& label, DuplicateFilePair& pair) = 0;
    virtual void NotifyFinished() = 0;
    virtual bool ArePathsReady() = 0;
};

}  // namespace qor
