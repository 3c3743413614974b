/*
 * Owns at most one record file and keeps the store's row count beside it. Appends and reads pass
 * through to the RecordFile, and after an append the count is taken back from the file's index.
 * The hold size belongs to this object, so it outlives a single file and is handed to the next one
 * created.
 */
#include "search/RecordStoreFile.h"

#include <algorithm>
#include <cerrno>

#include <wx/filename.h>

#include "platform/PrivateTempFolder.h"
#include "util/identifiers.h"

namespace qor {

namespace {

// A name nobody can predict: the folder is private, and a name already taken
// is refused by the exclusive creation, so a few attempts always suffice.
wxString UniqueBaseName()
{
    wxString guid = CreateGuidString();
    guid.Replace("-", "");
    return "ov" + guid.Mid(1, 16);
}

// Enough for the records of a few hundred rows a write; a store holds this
// much per file at most.
constexpr std::size_t kHeldBytes = 64 * 1024;

}  // namespace

RecordStoreFile::~RecordStoreFile() = default;

bool RecordStoreFile::CreateTemporary(const wxString& suffix)
{
    m_file.reset();
    if (!platform::EnsurePrivateFolder(m_folder))
        return false;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const wxString path = wxFileName(m_folder, UniqueBaseName() + suffix).GetFullPath();
        auto file = std::make_unique<RecordFile>(path, true);
        if (file->OpenNew()) {
            file->HoldWrites(m_holdBytes);
            m_file = std::move(file);
            return true;
        }
        // Only a taken name is worth another try. errno is checked while `file` still exists,
        // before its destructor can change it.
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool RecordStoreFile::CreateIn(const wxString& folder, const wxString& suffix)
{
    Release();
    m_folder = folder;
    m_explicitPath.clear();
    m_useExplicitPath = false;
    return CreateTemporary(suffix);
}

bool RecordStoreFile::AppendRecord(std::u16string_view text, bool terminate)
{
    if (!m_file) {
        ++m_count;
        return false;
    }
    const bool appended = m_file->Append(text, terminate);
    // Runs after a failure too: a refused append leaves the index as it was, so its text takes up
    // no row number.
    SyncCount();
    return appended;
}

bool RecordStoreFile::AppendRecords(const std::vector<std::u16string>& texts, bool terminate)
{
    if (!m_file) {
        // With 5 rows counted, a refused batch of 3 makes the count 8, and rows 5 to 7 read back
        // empty.
        m_count += texts.size();
        return false;
    }
    const bool appended = m_file->AppendMany(texts, terminate);
    SyncCount();
    return appended;
}

bool RecordStoreFile::AppendStoredRecords(std::string_view stored, std::span<const std::uint64_t> ends)
{
    if (!m_file) {
        m_count += ends.size();
        return false;
    }
    const bool appended = m_file->AppendStoredRecords(stored, ends);
    SyncCount();
    return appended;
}

std::u16string RecordStoreFile::ReadRecord(std::uint64_t record) const
{
    std::u16string text;
    if (!ReadRecord(record, text))
        text.clear();
    return text;
}

bool RecordStoreFile::ReadRecord(std::uint64_t record, std::u16string& text) const
{
    text.clear();
    // A row past the count, or without a file, succeeds with empty text; only a failed read of the
    // file gives false.
    return record >= m_count || !m_file || m_file->Read(record, text);
}

void RecordStoreFile::HoldWrites()
{
    m_holdBytes = kHeldBytes;
    if (m_file)
        m_file->HoldWrites(m_holdBytes);
}

void RecordStoreFile::Clear()
{
    if (m_file)
        m_file->Clear();
    m_count = 0;
}

void RecordStoreFile::Flush()
{
    if (m_file)
        m_file->Flush();
}

void RecordStoreFile::KeepInMemoryFrom(std::uint64_t count)
{
    if (!m_file) {
        // The count can only shrink here: 10 rows cut to 4 leave 4, cut to 12 they stay 10.
        m_count = std::min(m_count, count);
        return;
    }
    // The result can be ignored: the index drops the records even when the file is not cut, and
    // SyncCount goes by the index.
    m_file->Truncate(count);
    m_file->KeepInMemory();
    SyncCount();
}

void RecordStoreFile::Release()
{
    m_file.reset();
    m_count = 0;
}

wxString RecordStoreFile::GetFilePath() const
{
    return m_file ? m_file->GetPath() : wxString();
}

std::size_t RecordStoreFile::GetIndexBytes() const
{
    return m_file ? m_file->GetIndexBytes() : 0;
}

}  // namespace qor
