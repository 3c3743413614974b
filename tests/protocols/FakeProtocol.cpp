/*
 * Answers protocol operations from a script shared with the test instead of doing network work.
 * Operations hand their name and arguments to Run, which logs the call, runs the test's hook, may
 * hold the operation, and returns the scripted result. A test on another thread steps through a
 * held operation with WaitUntilHeld and then Release. The script's mutex guards the state both
 * sides use.
 */
#include "tests/protocols/FakeProtocol.h"

#include <chrono>

namespace olvex::test {

using namespace std::chrono_literals;

bool FakeScript::WaitUntilHeld(const std::string& operation)
{
    std::unique_lock lock(mutex);
    // The predicate is checked before waiting, so an operation that is already held returns true
    // at once; false means 20 seconds passed without it.
    return changed.wait_for(lock, 20s, [&] { return held == operation; });
}

void FakeScript::Release()
{
    std::lock_guard lock(mutex);
    // The flag stays set until a held operation consumes it. Releasing before the hold starts lets
    // that operation straight through, and WaitUntilHeld can then miss it.
    released = true;
    changed.notify_all();
}

std::vector<std::string> FakeScript::Calls()
{
    std::lock_guard lock(mutex);
    return calls;
}

qor::NetProtocolMaker FakeProtocol::Maker(const std::shared_ptr<FakeScript>& script)
{
    // Capturing the shared_ptr by value keeps the script alive as long as the maker, and gives all
    // protocols it makes the same script.
    return [script](const qor::NetAccountProperties& properties, wxEvtHandler* owner) -> qor::NetProtocol* {
        return new FakeProtocol(properties, owner, script);
    };
}

bool FakeProtocol::Run(const std::string& operation, const std::vector<wxString>& arguments)
{
    std::string call = operation + "(";
    // Rename with "/a" and "/b" is logged as "Rename(/a,/b)". Commas inside arguments are not
    // escaped.
    for (size_t i = 0; i < arguments.size(); ++i)
        call += (i > 0 ? "," : "") + arguments[i].utf8_string();
    call += ")";
    m_itemName = operation;
    m_lastUrl = "url of " + call;
    m_lastError = operation + " message";
    std::function<void(const std::string&)> hook;
    bool fails = false;
    {
        std::unique_lock lock(m_script->mutex);
        m_script->calls.push_back(call);
        // The hook is copied here and run after the lock is dropped, so it can use Calls or
        // Release without deadlocking. The failure choice is also fixed here, before the hook,
        // while blocking is looked up after it.
        hook = m_script->hook;
        fails = m_script->failing.count(operation) != 0;
    }
    if (hook)
        hook(operation);
    std::unique_lock lock(m_script->mutex);
    // Erasing the name makes the hold one-shot: the next call of the same operation passes unless
    // the test adds it again.
    if (m_script->blocking.erase(operation) != 0) {
        m_script->held = operation;
        m_script->changed.notify_all();
        // The abort flag is an atomic that no one signals: look at it often.
        while (!m_script->released && !IsAbortRequested())
            m_script->changed.wait_for(lock, 1ms);
        m_script->held.clear();
        // Consume the release, or the next held operation would not wait.
        m_script->released = false;
        // An abort wins even if a release arrived too.
        if (IsAbortRequested()) {
            m_cancelled = true;
            return false;
        }
    }
    return !fails;
}

bool FakeProtocol::Open(const wxString& text)
{
    return Run("Open", {text});
}

bool FakeProtocol::Disconnect()
{
    return Run("Disconnect", {});
}

bool FakeProtocol::Connect()
{
    return Run("Connect", {});
}

wxString FakeProtocol::BuildUrl(const wxString& host, int port, const wxString& path, bool)
{
    return wxString::Format("fake://%s:%d%s", host, port, path);
}

bool FakeProtocol::QueryFeatures()
{
    m_features = wxArrayString();
    m_features.Add(" MDTM");
    return Run("QueryFeatures", {});
}

bool FakeProtocol::ConnectOnly7(const wxString& path, const wxString& text)
{
    return Run("ConnectOnly7", {path, text});
}

bool FakeProtocol::ConnectOnly8(const wxString& path, const wxString& text)
{
    return Run("ConnectOnly8", {path, text});
}

bool FakeProtocol::Download(const wxString& remoteFolder, const wxString& name, const wxString& localPath,
                            wxDateTime*)
{
    return Run("Download", {remoteFolder, name, localPath});
}

bool FakeProtocol::Upload(const wxString& remotePath, const wxString& localPath)
{
    return Run("Upload", {remotePath, localPath});
}

bool FakeProtocol::Delete(const wxString& path)
{
    return Run("Delete", {path});
}

bool FakeProtocol::CreateFile(const wxString& path)
{
    return Run("CreateFile", {path});
}

bool FakeProtocol::RemoveDir(const wxString& path)
{
    return Run("RemoveDir", {path});
}

bool FakeProtocol::MakeDir(const wxString& path)
{
    return Run("MakeDir", {path});
}

bool FakeProtocol::Rename(const wxString& oldPath, const wxString& newPath)
{
    return Run("Rename", {oldPath, newPath});
}

bool FakeProtocol::ConnectOnly16(const wxString& path, void*)
{
    return Run("ConnectOnly16", {path});
}

bool FakeProtocol::ChangeDir(const wxString& folder, const wxString& name, const wxString& filter,
                             bool initialFolder)
{
    // Set before Run, so the folder changes even when the scripted result is failure. An empty
    // name leaves a trailing slash.
    m_currentFolder = folder + "/" + name;
    return Run("ChangeDir", {folder, name, filter, initialFolder ? "initial" : "-"});
}

bool FakeProtocol::QueryChecksums(const wxString& folder, int mode, int& kinds)
{
    const bool answer = Run("QueryChecksums", {folder, wxString::Format("%d", mode), wxString::Format("%d", kinds)});
    // The caller's value is logged before this overwrites it, whatever the result.
    kinds = 4;
    return answer;
}

bool FakeProtocol::OpenItem(const wxString& remoteFolder, const wxString& name, const wxString& localPath,
                            bool noDownload)
{
    m_openResult = 6;
    return Run("OpenItem", {remoteFolder, name, localPath, noDownload ? "no download" : "-"});
}

bool FakeProtocol::UploadFolder(const wxString& remoteFolder, const wxString& localFolder,
                                const std::vector<qor::NetFileItem>& items)
{
    m_listingItems = items;
    return Run("UploadFolder", {remoteFolder, localFolder, wxString::Format("%zu", items.size())});
}

bool FakeProtocol::BuildFolderIndex(const wxString& remoteFolder, const wxString& localRoot,
                                    const std::vector<qor::NetFileItem>& items, int64_t options, int64_t value2,
                                    bool recursive, const wxArrayString& includeMasks,
                                    const wxArrayString& excludeMasks, int checksumKind)
{
    {
        // This lock must end before Run, which takes the same mutex. The record keeps the full
        // items, while the logged call has only their count.
        std::lock_guard lock(m_script->mutex);
        m_script->indexBuilds.push_back(
            {m_account->GetAccountId(), m_requestId, remoteFolder, localRoot, items, options, recursive});
    }
    return Run("BuildFolderIndex",
               {remoteFolder, localRoot, wxString::Format("%zu", items.size()),
                wxString::Format("%lld", static_cast<long long>(options)),
                wxString::Format("%lld", static_cast<long long>(value2)), recursive ? "recursive" : "-",
                wxJoin(includeMasks, ';'), wxJoin(excludeMasks, ';'), wxString::Format("%d", checksumKind)});
}

bool FakeProtocol::DeleteFolder(const wxString& remoteFolder, const std::vector<qor::NetFileItem>& items,
                                bool recursive)
{
    // Two items under "/a", recursive, are logged as "DeleteFolder(/a,2,recursive)".
    return Run("DeleteFolder", {remoteFolder, wxString::Format("%zu", items.size()), recursive ? "recursive" : "-"});
}

}  // namespace olvex::test
