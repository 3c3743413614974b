#pragma once

// Watches the extracted copies of archive entries that a program has open,
// and has each copy put back into its archive once it has been saved. The
// program is not watched: a default program may hand the file to an instance
// of itself that already runs and end at once, so only the copy tells.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <sys/types.h>

#include <wx/string.h>
#include <wx/timer.h>

#include "FindWhat/ArchiveEditRecord.h"

// What a look at a file sees of it; two looks differ when the file was
// written or replaced in between.
struct CopyStamp {
    bool exists = false;
    ino_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;

    bool operator==(const CopyStamp& other) const
    {
        return exists == other.exists && inode == other.inode && size == other.size &&
               modifiedNs == other.modifiedNs;
    }
    bool operator!=(const CopyStamp& other) const { return !(*this == other); }
};

CopyStamp ReadCopyStamp(const wxString& path);

class EditedCopyWatcher {
public:
    // Puts a changed copy back; false when the archive could not take it.
    using PutBack = std::function<bool(const ArchiveEditRecord&)>;

    // How often the copies are looked at. A change is put back at the first
    // look that finds the copy as the look before it did, so a program that
    // is still writing is not caught half way.
    static constexpr int kLookMilliseconds = 500;

    explicit EditedCopyWatcher(PutBack putBack);
    ~EditedCopyWatcher();
    EditedCopyWatcher(const EditedCopyWatcher&) = delete;
    EditedCopyWatcher& operator=(const EditedCopyWatcher&) = delete;

    // Watches `record`'s copy, which was `extracted` as the archive holds
    // it: read before its program started, so that a save made before the
    // watch begins still goes back. The copy stays watched while the watcher
    // lives, since its program may save it again.
    void Watch(std::unique_ptr<ArchiveEditRecord> record, const CopyStamp& extracted);
    std::size_t Count() const { return m_copies.size(); }

    // One look at every copy; the timer's work.
    void Look();

    // Ends the watch, as its owner closes: a copy changed since it last went
    // back goes back once more, settled or not; then every copy that its
    // archive holds as it is goes, with the folders made for it. A copy that
    // could not be put back stays where the user was told it is.
    void Finish();

private:
    struct Copy {
        std::unique_ptr<ArchiveEditRecord> record;
        CopyStamp putBack;  // as the archive holds it
        CopyStamp seen;     // at the last look
        bool held = false;  // its last put-back failed
    };

    // Puts the copy at `index` back as `now` finds it; false when the
    // watcher ended or finished meanwhile, as a put-back that shows a
    // message runs the event loop.
    bool PutCopyBack(std::size_t index, const CopyStamp& now);

    PutBack m_putBack;
    std::vector<Copy> m_copies;
    wxTimer m_timer;
    bool m_looking = false;
    bool m_finished = false;
    // Cleared by the destructor: a put-back under way learns of it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
