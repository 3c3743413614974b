#include "app/frame/TarProcess.h"

#include <wx/filename.h>

#include "FindWhat/ArchiveTempMap.h"
#include "app/frame/main.h"

namespace {

void ReadCopyState(const wxString& path, wxDateTime& time, wxULongLong& size)
{
    const wxFileName name(path);
    time = name.FileExists() ? name.GetModificationTime() : wxDateTime();
    size = name.FileExists() ? name.GetSize() : wxULongLong(0);
}

}  // namespace

TarProcess::TarProcess(ovMain* owner, std::unique_ptr<ArchiveEditRecord> record)
    : wxProcess(owner, wxID_ANY), m_owner(owner), m_record(std::move(record)), m_started(wxDateTime::UNow())
{
    if (m_record != nullptr)
        ReadCopyState(m_record->tempPath, m_copyTime, m_copySize);
}

bool TarProcess::CopyChanged() const
{
    wxDateTime time;
    wxULongLong size;
    ReadCopyState(m_record->tempPath, time, size);
    return time.IsValid() && (size != m_copySize || !m_copyTime.IsValid() || time != m_copyTime);
}

void TarProcess::OnTerminate(int /*pid*/, int /*status*/)
{
    // With the frame gone there is no archive state to write back with: the
    // copy stays where it is, so the edit is not lost.
    if (m_record != nullptr && m_owner) {
        ArchiveTempMap& archives = m_owner->GetArchiveTempMap();
        const bool changed = CopyChanged();
        const bool handedOff = !changed && (wxDateTime::UNow() - m_started).GetSeconds() < kHandOffSeconds;
        if (!handedOff) {
            // A copy that could not be put back stays, so the edit is not lost.
            const bool kept = changed && !archives.RunArchiveEntryOperation(m_record->archivePath,
                                                                            wxArrayString(1, &m_record->entryName),
                                                                            ARCHIVE_OP_REPACK, wxString());
            archives.RepackAfterTool(m_record->archivePath, m_record->entryName);
            if (!kept)
                ArchiveTempMap::RemoveOpenedCopy(m_record->tempPath);
        }
    }
    delete this;
}
