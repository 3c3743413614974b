#pragma once

// Watches the program that edits an extracted archive entry and puts the
// edited copy back into its archive when that program ends.

#include <memory>

#include <wx/datetime.h>
#include <wx/process.h>
#include <wx/weakref.h>

#include "FindWhat/ArchiveEditRecord.h"
#include "app/frame/EditedCopyWatcher.h"

class ovMain;

class TarProcess : public wxProcess {
public:
    // Programs that end this soon after their start without having changed
    // the copy have handed it to a running instance of themselves: from then
    // on the copy itself is watched.
    static constexpr int kHandOffSeconds = 3;

    TarProcess(ovMain* owner, std::unique_ptr<ArchiveEditRecord> record);

    // The object deletes itself at its end.
    void OnTerminate(int pid, int status) override;

private:
    wxWeakRef<ovMain> m_owner;
    std::unique_ptr<ArchiveEditRecord> m_record;
    wxDateTime m_started;
    CopyStamp m_copy;
};
