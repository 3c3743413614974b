#include "app/frame/TarProcess.h"

#include "FindWhat/ArchiveTempMap.h"
#include "app/frame/main.h"

TarProcess::TarProcess(ovMain* owner, std::unique_ptr<ArchiveEditRecord> record)
    : wxProcess(owner, wxID_ANY), m_owner(owner), m_record(std::move(record)), m_started(wxDateTime::UNow())
{
    if (m_record != nullptr)
        m_copy = ReadCopyStamp(m_record->tempPath);
}

void TarProcess::OnTerminate(int /*pid*/, int /*status*/)
{
    // With the frame gone there is no archive state to write back with: the
    // copy stays where it is, so the edit is not lost.
    if (m_record != nullptr && m_owner) {
        const CopyStamp now = ReadCopyStamp(m_record->tempPath);
        const bool changed = now.exists && now != m_copy;
        if (!changed && (wxDateTime::UNow() - m_started).GetSeconds() < kHandOffSeconds) {
            m_owner->WatchEditedCopy(std::move(m_record), m_copy);
        } else {
            // A copy that could not be put back stays, so the edit is not lost.
            const bool kept = changed && !m_owner->PutEditedCopyBack(*m_record);
            // The message of a failure runs the event loop, where the frame
            // may have closed.
            if (m_owner)
                m_owner->GetArchiveTempMap().RepackAfterTool(m_record->archivePath, m_record->entryName);
            if (!kept)
                ArchiveTempMap::RemoveOpenedCopy(m_record->tempPath);
        }
    }
    delete this;
}
