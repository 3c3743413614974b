#include "dialogs/FinderSetup.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/sizer.h>
#include <wx/stopwatch.h>
#include <wx/wupdlock.h>

#include "config/ovConfig.h"
#include "dialogs/FDSetup.h"
#include "dialogs/FWSetup.h"
#include "util/LogRecord.h"

wxIMPLEMENT_DYNAMIC_CLASS(FinderSetup, qorThemes::qorPanel);

namespace {

// The panels' window style: tab traversal and the panels' own bit.
constexpr long kPanelStyle = 0x80040;
// The commands (and event types) that switch the main frame to a mode.
constexpr int kFindFilesCommand = 30098;
constexpr int kFindDuplicatesCommand = 30099;

}  // namespace

FinderSetup::FinderSetup(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool FinderSetup::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (style < 0x40000000)
        style |= wxHSCROLL | wxVSCROLL;
    if (!wxScrolled<qorThemes::qorPanel>::Create(parent, id, pos, size, style, "panel"))
        return false;
    // The desktop's bars would float over the panel only while the pointer
    // moves: a panel cut off at the edge must show that it goes on.
    if (GTK_IS_SCROLLED_WINDOW(GetHandle()))
        gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(GetHandle()), FALSE);
    CreateControls();
    GetSizer()->SetSizeHints(this);
    CentreOnParent();
    return true;
}

void FinderSetup::CreateControls()
{
    m_topSizer = new wxBoxSizer(wxVERTICAL);
    m_findFilesSizer = new wxBoxSizer(wxVERTICAL);
    m_duplicatesSizer = new wxBoxSizer(wxVERTICAL);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    for (wxBoxSizer* sizer : {m_topSizer, m_findFilesSizer, m_duplicatesSizer})
        outer->Add(sizer, 1, wxEXPAND);

    wxStopWatch watch;
    m_findFiles = new FWSetup(this, 10949, wxDefaultPosition, wxDefaultSize, kPanelStyle);
    m_findFilesSizer->Add(m_findFiles, 1, wxEXPAND | wxALL, 5);
    OVLOG(true) << wxString::Format("FW Time: %.2f", watch.Time() / 1000.0) << std::endl;
    watch.Start();
    m_duplicates = new FDSetup(this, 10972);
    m_duplicatesSizer->Add(m_duplicates, 1, wxEXPAND | wxALL, 5);
    OVLOG(true) << wxString::Format("FD Time: %.2f", watch.Time() / 1000.0) << std::endl;

    m_mode = ovConfig::Get()->Getmode();
    ShowMode(m_mode);
    const int command = m_mode == 0 ? kFindFilesCommand : kFindDuplicatesCommand;
    if (wxWindow* top = wxTheApp->GetTopWindow()) {
        auto* event = new wxCommandEvent(wxEventTypeTag<wxCommandEvent>(command), command);
        top->GetEventHandler()->QueueEvent(event);
    }
    SetScrollRate(5, 5);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

void FinderSetup::ShowMode(int mode)
{
    m_mode = mode;
    wxWindowUpdateLocker frozen(this);
    ovConfig* config = ovConfig::Get();
    const bool duplicates = mode == 1;
    GetSizer()->Show(m_duplicatesSizer, duplicates, true);
    GetSizer()->Show(m_findFilesSizer, !duplicates, true);
    if (duplicates) {
        FitShownPanel();
        m_duplicates->GetSearchLocationList().LoadFindDuplicatesPaths();
        m_duplicates->RefreshPathList();
    } else {
        m_findFiles->GetSearchLocationList().LoadFindFilesPaths();
        m_findFiles->SetSubdirectoryChecks(config->GetSearchSubdirectories(), config->GetIgnoreHiddenDirectories());
        FitShownPanel();
    }
}

// The scrolled area is the shown panel's least size, not the one that was
// shown before: a panel is never laid out narrower than its controls need.
void FinderSetup::FitShownPanel()
{
    FitInside();
    Layout();
}
