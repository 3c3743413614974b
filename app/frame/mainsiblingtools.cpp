// The hand-offs to the sibling tools: detection, the compare tool, the
// editor, the shredder and the pages shown when one is missing.

#include <unistd.h>

#include <wx/aui/auibar.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>
#include <wx/menu.h>

#include "QORThemes/dpiscale.h"
#include "app/frame/SiblingToolPrompts.h"
#include "commands/CommandIds.h"
#include "config/ovConfig.h"
#include "app/frame/main.h"
#include "app/ovx.h"
#include "platform/ChildProcess.h"
#include "platform/FileNameConversion.h"
#include "platform/SharedMemorySection.h"
#include "search/SearchResultDataStore.h"
#include "search/SearchResultItem.h"
#include "util/ovUtil.h"
#include "views/OutputSetup.h"
#include "views/ovFDOutput.h"
#include "views/ovFWOutput.h"
#include "views/ovListCtrlVirtual.h"

namespace {

// More paths than the compare tool takes end the walk over the selection.
constexpr std::size_t kMostComparedPaths = 4;

// Builds the argument list with the program as element 0. Each argument stays one element, so a
// path with spaces is not split here, and the text goes through the file name conversion to reach
// the tool as the bytes of the name.
std::vector<std::string> Argv(const wxString& program, const std::vector<wxString>& arguments)
{
    std::vector<std::string> argv{platform::FileNameBytes(program)};
    for (const wxString& argument : arguments)
        argv.push_back(platform::FileNameBytes(argument));
    return argv;
}

// HandSelectionToShredder sets Processed to 1 on the rows it has passed on, so this test also
// keeps them from being handed over a second time.
bool IsLiveItem(const SearchResultItem& item)
{
    return item.Processed == 0 && item.Summary == 0;
}

}  // namespace

// Looks up the sibling tools again and refreshes the flags and paths in the frame. The menu
// handlers call it before they read those members, so a tool installed or removed while the
// program runs is noticed at the next command.
void ovMain::DetectInstalledTools()
{
    ovUtil util;
    wxString path;
    // One local path serves three lookups, so it is copied to a member only on success. A tool
    // that is not found gets an empty path instead of the one left by the lookup before it.
    m_editorInstalled = util.FindEditorPath(path);
    m_editorExecutable = m_editorInstalled ? path : wxString();
    m_editorStudioInstalled = util.FindEditorStudioPath(path);
    m_editorStudioExecutable = m_editorStudioInstalled ? path : wxString();
    m_compareToolInstalled = util.FindCompareToolPath(path);
    m_compareToolExecutable = m_compareToolInstalled ? path : wxString();
    m_shredderInstalled = FindShredder(m_shredderPath);
    if (m_shredderInstalled && !m_shredderPath.empty())
        m_shredderQueueFile = GetShredderDataFolder() + "pyRSData.pydf";
}

// The key is set only when the shredder is found; after a failed lookup it keeps its earlier
// value.
bool ovMain::FindShredder(wxString& path)
{
    ovUtil util;
    if (!util.FindShredderPath(path))
        return false;
    m_shredderKey = "Software\\Qorsoft\\Pyrrow";
    return true;
}

wxString ovMain::GetShredderDataFolder() const
{
    const wxString folder = ShredderDataFolder();
    return folder.empty() ? wxStandardPaths::Get().GetExecutablePath() : folder;
}

bool ovMain::IsShredQueueNotEmpty() const
{
    // The flag is tested first, because the queue file name is not cleared when the shredder is
    // gone. The :: is needed to reach the free function: without it the name finds this member,
    // which takes no argument.
    return m_shredderInstalled && ::IsShredQueueNotEmpty(m_shredderQueueFile);
}

void ovMain::ShowNotInstalledPage(const wxString& title, const wxString& page, const wxSize& size)
{
    wxString folder = ovConfig::GetProgramDir(false);
    // A language folder set in the application replaces the program folder, so the page can be a
    // translated one. If wxTheApp is not an OvxApp the cast gives null and the program folder
    // stays.
    if (auto* app = dynamic_cast<OvxApp*>(wxTheApp); app != nullptr && !app->GetLanguageFolder().empty())
        folder = app->GetLanguageFolder();
    // One trailing slash is removed because the page path below starts with its own.
    if (folder.EndsWith("/"))
        folder.RemoveLast();
    const int scale = qorThemes::GetDpiScalePercent();
    // The size is given for 100 percent and scaled with integers, multiplying before dividing so
    // that the fraction is not lost early. At 150 percent 525 x 312 becomes 787 x 468.
    GetSiblingToolPrompts().ShowNotInstalledPage(this, title, folder + "/ipms/" + page,
                                                 wxSize(size.x * scale / 100, size.y * scale / 100));
}

// Returns -1 when there is nothing to compare or the tool is not found, otherwise 0, which says
// that a start was attempted. The tool is looked up here and not taken from the frame's members,
// so callers need not run the detection first.
int ovMain::RunCompareTool(CompareRequest request)
{
    if (!HasSomethingToCompare(request))
        return -1;
    ovUtil util;
    wxString tool;
    if (!util.FindCompareToolPath(tool)) {
        GetSiblingToolPrompts().ShowMessage(this, _("Unable to find Gemmet application."), "Olvex",
                                            wxOK | wxICON_ERROR);
        return -1;
    }
    if (!platform::ChildProcess::StartDetached(Argv(tool, CompareToolArguments(request))))
        GetSiblingToolPrompts().ShowMessage(this, _("Unable to execute gmx"), "Olvex", wxOK | wxICON_ERROR);
    return 0;
}

// Works in two ways. With null paths it starts the shredder for a command such as running its
// queue; with a list it passes the paths through a shared memory section. It relies on
// m_shredderInstalled, so DetectInstalledTools must have run before, or the call just returns
// false.
bool ovMain::RunShredderTool(const wxArrayString* paths, bool notify, ShredderListType listType)
{
    if (!m_shredderInstalled)
        return false;
    ovUtil util;
    wxString shredder;
    if (paths == nullptr) {
        const std::vector<wxString> arguments = ShredderRunArguments(listType, IsShredQueueNotEmpty());
        return util.FindShredderPath(shredder) && platform::ChildProcess::StartDetached(Argv(shredder, arguments));
    }
    // The program's id stands for the window the shredder reports to.
    const ShredderFileList list =
        BuildShredderFileList(static_cast<std::uint32_t>(::getpid()), std::vector<wxString>(paths->begin(), paths->end()));
    if (list.listSize == 0)
        return false;
    // The section is created and filled before the shredder starts, so the list is there when the
    // new process looks for it. It is created under the full name, while the argument leaves out
    // the first character, so the name must not be empty: substr(1) would throw.
    const std::string name = platform::NewSharedMemoryName();
    if (!platform::CreateSharedMemorySection(name, list.bytes.data(), list.bytes.size()) ||
        !util.FindShredderPath(shredder))
        return false;
    const std::vector<wxString> arguments =
        ShredderListArguments(name.substr(1), list.listSize, listType, util.ShredderIsNewer() == 1);
    if (!platform::ChildProcess::StartDetached(Argv(shredder, arguments)))
        return false;
    // The notice comes only after a successful start. When it returns true the setting is switched
    // off, and SendToShredQueue, which passes that setting as notify, asks for no notice next
    // time.
    if (notify && GetSiblingToolPrompts().ShowShredNotice(this))
        ovConfig::Get()->SetShowWarningMessageForPYX(false);
    return true;
}

bool ovMain::SendToShredQueue(const wxArrayString& paths)
{
    return RunShredderTool(&paths, ovConfig::Get()->GetShowWarningMessageForPYX(), ShredQueue);
}

bool ovMain::SaveToLocker(const wxArrayString& paths)
{
    return RunShredderTool(&paths, false, ShredLocker);
}

// The result lists are on the pages before kMessagesPage. On the Messages page, or with no page
// selected, the result is null, so callers have to check it.
ovListCtrlVirtual* ovMain::SelectedResultList() const
{
    ovFWOutput* output = m_outputSetup->GetFindFilesOutput();
    const int page = output->GetSelection();
    return page >= 0 && page < ovFWOutput::kMessagesPage ? output->GetResultList(page) : nullptr;
}

// Walks the selection and returns copies of the items that take accepts. A limit of 0 means no
// limit, and only accepted items count towards it. If positions is given, one entry is added per
// item, so with a vector that starts empty positions[i] is the row of items[i].
std::vector<SearchResultItem> ovMain::SelectedResults(ovListCtrlVirtual* list,
                                                      const std::function<bool(const SearchResultItem&)>& take,
                                                      std::size_t limit, std::vector<std::uint64_t>* positions) const
{
    std::vector<SearchResultItem> items;
    std::uint64_t position = 0;
    RowCursor cursor;
    if (list == nullptr || !list->GetFirstSelected(position, cursor))
        return items;
    do {
        SearchResultItem item;
        if (list->GetItem(position, item) && take(item)) {
            items.push_back(item);
            if (positions != nullptr)
                positions->push_back(position);
            if (limit != 0 && items.size() >= limit)
                break;
        }
    } while (list->GetNextSelectedItem(position, position, cursor));
    return items;
}

void ovMain::OnLoadInCompareTool(wxCommandEvent& /*event*/)
{
    DetectInstalledTools();
    if (!m_compareToolInstalled) {
        ShowNotInstalledPage(_("Gemmet is not installed!"), "ipm_GM.html", wxSize(525, 312));
        return;
    }
    if (ovConfig::Get()->Getmode() == 1) {
        m_outputSetup->GetDuplicatesOutput()->CompareSelected();
        return;
    }
    wxBusyCursor busy;
    const std::vector<SearchResultItem> items = SelectedResults(
        SelectedResultList(), [](const SearchResultItem& item) { return IsLiveItem(item) && item.Kind != 3; },
        kMostComparedPaths, nullptr);
    if (items.empty())
        return;
    // The check covers only the items collected above. The walk stopped at four, so a later
    // selected row of another kind goes unnoticed, but it would not be passed on either.
    for (const SearchResultItem& item : items)
        if (item.Kind != items.front().Kind) {
            GetSiblingToolPrompts().ShowMessage(this,
                                                _("The currently selected items are a mix of files and folders. "
                                                  "Gemmet can only compare just files or just folders."),
                                                _("Warning"), wxOK | wxICON_EXCLAMATION);
            return;
        }
    // Kind 3 was filtered out above, so among the kinds 0 to 3 an odd value can only be 1 here.
    const bool folders = items.front().Kind % 2 == 1;
    CompareRequest request;
    request.first = items[0].GetFullPath();
    request.folders = folders;
    // Only files are compared three ways. Four files send the first three, three folders send the
    // first two, and a single item leaves second as it was, for RunCompareTool to judge whether
    // that is enough.
    if (items.size() > 2 && !folders) {
        request.second = items[1].GetFullPath();
        request.third = items[2].GetFullPath();
        request.threeWay = true;
    } else if (items.size() >= 2) {
        request.second = items[1].GetFullPath();
    }
    RunCompareTool(request);
}

void ovMain::OnOpenInEditor(wxCommandEvent& /*event*/)
{
    DetectInstalledTools();
    if (!m_editorInstalled && !m_editorStudioInstalled) {
        ShowNotInstalledPage(_("Brindle is not installed!"), "ipm_BN.html", wxSize(525, 289));
        return;
    }
    if (ovConfig::Get()->Getmode() == 1) {
        m_outputSetup->GetDuplicatesOutput()->OpenSelectedInEditor();
        return;
    }
    wxBusyCursor busy;
    bool opened = false;
    for (const SearchResultItem& item :
         SelectedResults(SelectedResultList(),
                         [](const SearchResultItem& item) { return IsLiveItem(item) && item.Kind != 1 && item.Kind != 3; },
                         0, nullptr))
        opened = OpenInEditor(item.GetFullPath(), true, 1, 1, nullptr) || opened;
    // With nothing suitable selected, or when no file could be opened, the editor is started
    // without one.
    if (!opened)
        StartSiblingEditor();
}

SiblingTools ovMain::DetectSiblingTools()
{
    DetectInstalledTools();
    // The braces fill the members of SiblingTools by position, so this order has to match their
    // declaration.
    return {m_editorInstalled, m_editorStudioInstalled, m_compareToolInstalled, m_shredderInstalled};
}

bool ovMain::OpenInSiblingEditor(const wxString& path)
{
    return OpenInEditor(path, true, 1, 1, nullptr);
}

// Prefers the editor and falls back to the studio. If neither is installed both paths are empty,
// so the caller has to make sure of one first, as OnOpenInEditor does.
void ovMain::StartSiblingEditor()
{
    platform::ChildProcess::StartDetached(Argv(m_editorInstalled ? m_editorExecutable : m_editorStudioExecutable, {}));
}

void ovMain::CompareInSiblingTool(const std::vector<wxString>& paths)
{
    // No paths means just starting the tool, and this branch shows no message if it is not found.
    // With paths, RunCompareTool does the reporting, and a fourth or later path is ignored.
    if (paths.empty()) {
        ovUtil util;
        wxString tool;
        if (util.FindCompareToolPath(tool))
            platform::ChildProcess::StartDetached(Argv(tool, {}));
        return;
    }
    CompareRequest request;
    request.first = paths[0];
    if (paths.size() >= 2)
        request.second = paths[1];
    if (paths.size() >= 3) {
        request.third = paths[2];
        request.threeWay = true;
    }
    RunCompareTool(request);
}

void ovMain::OnShredderMenu(wxCommandEvent& /*event*/)
{
    DetectInstalledTools();
    if (!m_shredderInstalled) {
        ShowNotInstalledPage(_("Pyrrow is not installed!"), "ipm_PY.html", wxSize(525, 295));
        return;
    }
    // The menu opens at the mouse unless the toolbar button can be found, and then at its centre:
    // a button at x 100 that is 24 wide gives 112. That point is relative to the toolbar, so it
    // goes through screen coordinates to become relative to the frame.
    wxPoint position = ScreenToClient(wxGetMousePosition());
    if (auto* toolbar = dynamic_cast<wxAuiToolBar*>(m_manager.GetPane("Main").window)) {
        const wxRect tool = toolbar->GetToolRect(ID_SHRED_IN_PY);
        if (!tool.IsEmpty())
            position = ScreenToClient(toolbar->ClientToScreen(wxPoint(tool.x + tool.width / 2, tool.y + tool.height / 2)));
    }
    const bool duplicates = ovConfig::Get()->Getmode() == 1;
    // Only the existence of a suitable row matters, hence the limit of 1. Without results the
    // selection is not looked at.
    const bool selection = m_outputSetup->HasResults() &&
                           (duplicates ? m_outputSetup->GetDuplicatesOutput()->HasSelectedLiveRow()
                                       : !SelectedResults(SelectedResultList(),
                                                          [](const SearchResultItem& item) {
                                                              return IsLiveItem(item) && item.Kind != 2 &&
                                                                     item.Kind != 3;
                                                          },
                                                          1, nullptr)
                                              .empty());
    wxMenu menu;
    menu.Append(ID_SEND_TO_SHRED_IN_PY, _("Send to Shredder"))->Enable(selection);
    menu.Append(ID_RUN_SHREDDER_IN_PY, _("Run Shredder"))->Enable(IsShredQueueNotEmpty());
    menu.Append(ID_SAVE_TO_LOCKER_IN_PY, _("Save to Locker"))->Enable(selection);
    menu.Append(ID_OPEN_FROM_LOCKER_IN_PY, _("Open from Locker"));
    GetSiblingToolPrompts().PopupMenu(this, menu, position);
}

// Shared by both shredder commands; handOff decides where the paths go. In duplicates mode it is
// only compared, not called, and anything other than SaveToLocker is sent to the queue.
void ovMain::HandSelectionToShredder(bool (ovMain::*handOff)(const wxArrayString&))
{
    if (ovConfig::Get()->Getmode() == 1) {
        ovFDOutput* output = m_outputSetup->GetDuplicatesOutput();
        if (handOff == &ovMain::SaveToLocker)
            output->SendSelectedToLocker();
        else
            output->SendSelectedToShredQueue();
        return;
    }
    wxBusyCursor busy;
    ovListCtrlVirtual* list = SelectedResultList();
    std::vector<std::uint64_t> positions;
    std::vector<SearchResultItem> items = SelectedResults(
        list, [](const SearchResultItem& item) { return IsLiveItem(item) && item.Kind != 2 && item.Kind != 3; }, 0,
        &positions);
    if (items.empty())
        return;
    wxArrayString paths;
    for (const SearchResultItem& item : items)
        paths.Add(item.GetFullPath());
    // Rows count as handed over only once the shredder has them.
    if (!(this->*handOff)(paths))
        return;
    // The items are copies, so each mark has to be written back to the store under its own
    // position. A non-empty items also proves that list is not null. From then on IsLiveItem
    // rejects these rows.
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i].Processed = 1;
        list->GetDataStore()->UpdateItem(positions[i], items[i]);
    }
    list->Refresh();
}

void ovMain::OnSendToShredder(wxCommandEvent& /*event*/)
{
    HandSelectionToShredder(&ovMain::SendToShredQueue);
}

void ovMain::OnSaveToLocker(wxCommandEvent& /*event*/)
{
    HandSelectionToShredder(&ovMain::SaveToLocker);
}

// Does no detection of its own: it depends on the one OnShredderMenu runs before its menu offers
// this command. The same holds for OnOpenFromLocker.
void ovMain::OnRunShredder(wxCommandEvent& /*event*/)
{
    RunShredderTool(nullptr, false, ShredRunQueue);
}

void ovMain::OnOpenFromLocker(wxCommandEvent& /*event*/)
{
    RunShredderTool(nullptr, false, ShredOpenLocker);
}
