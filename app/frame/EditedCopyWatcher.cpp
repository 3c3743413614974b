#include "app/frame/EditedCopyWatcher.h"
#include "platform/FileNameConversion.h"

#include <sys/stat.h>

CopyStamp ReadCopyStamp(const wxString& path)
{
    CopyStamp stamp;
    struct stat status {};
    if (::stat(platform::NativeName(path), &status) != 0)
        return stamp;
    stamp.exists = true;
    stamp.inode = status.st_ino;
    stamp.size = static_cast<std::int64_t>(status.st_size);
    stamp.modifiedNs = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return stamp;
}

EditedCopyWatcher::EditedCopyWatcher(PutBack putBack) : m_putBack(std::move(putBack))
{
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Look(); });
}

EditedCopyWatcher::~EditedCopyWatcher()
{
    m_timer.Stop();
}

void EditedCopyWatcher::Watch(std::unique_ptr<ArchiveEditRecord> record, const CopyStamp& extracted)
{
    if (record == nullptr)
        return;
    m_copies.push_back({std::move(record), extracted, extracted});
    if (!m_timer.IsRunning())
        m_timer.Start(kLookMilliseconds);
}

void EditedCopyWatcher::Look()
{
    // A put-back that fails shows a message, whose loop runs timers: no look
    // starts inside another.
    if (m_looking)
        return;
    m_looking = true;
    for (Copy& copy : m_copies) {
        const CopyStamp now = ReadCopyStamp(copy.record->tempPath);
        // A copy that is gone (a program that saves by replacing the file is
        // between its two steps) or still changing waits for the next look.
        const bool settled = now.exists && now == copy.seen;
        copy.seen = now;
        if (!settled || now == copy.putBack)
            continue;
        // A failure has been shown and the copy kept; it is tried again
        // after its next change.
        m_putBack(*copy.record);
        copy.putBack = now;
    }
    m_looking = false;
}
