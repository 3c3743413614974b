#include "app/frame/EditedCopyWatcher.h"
#include "FindWhat/ArchiveTempMap.h"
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
    *m_alive = false;
    m_timer.Stop();
}

void EditedCopyWatcher::Watch(std::unique_ptr<ArchiveEditRecord> record, const CopyStamp& extracted)
{
    if (record == nullptr || m_finished)
        return;
    m_copies.push_back({std::move(record), extracted, extracted});
    if (!m_timer.IsRunning())
        m_timer.Start(kLookMilliseconds);
}

bool EditedCopyWatcher::PutCopyBack(std::size_t index, const CopyStamp& now)
{
    // The message of a failure runs the event loop, where the watcher may
    // end, finish or watch more copies (which moves them): only the index
    // and the flag survive the call.
    const std::shared_ptr<bool> alive = m_alive;
    const PutBack putBack = m_putBack;
    const bool back = putBack(*m_copies[index].record);
    if (!*alive || m_finished)
        return false;
    m_copies[index].putBack = now;
    m_copies[index].held = !back;
    return true;
}

void EditedCopyWatcher::Look()
{
    // A put-back that fails shows a message, whose loop runs timers: no look
    // starts inside another.
    if (m_looking || m_finished)
        return;
    m_looking = true;
    for (std::size_t i = 0; i < m_copies.size(); ++i) {
        const CopyStamp now = ReadCopyStamp(m_copies[i].record->tempPath);
        // A copy that is gone (a program that saves by replacing the file is
        // between its two steps) or still changing waits for the next look.
        const bool settled = now.exists && now == m_copies[i].seen;
        m_copies[i].seen = now;
        if (!settled || now == m_copies[i].putBack)
            continue;
        // A failure has been shown and the copy kept; it is tried again
        // after its next change.
        if (!PutCopyBack(i, now))
            return;
    }
    m_looking = false;
}

void EditedCopyWatcher::Finish()
{
    if (m_finished)
        return;
    m_timer.Stop();
    for (std::size_t i = 0; i < m_copies.size(); ++i) {
        const CopyStamp now = ReadCopyStamp(m_copies[i].record->tempPath);
        if (now.exists && now != m_copies[i].putBack && !PutCopyBack(i, now))
            return;
    }
    m_finished = true;
    for (const Copy& copy : m_copies)
        if (!copy.held)
            ArchiveTempMap::RemoveOpenedCopy(copy.record->tempPath);
    m_copies.clear();
}
