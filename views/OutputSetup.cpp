/*
 * Holds the find-files output and the duplicates output in one panel and shows one of them at a
 * time. ShowMode only switches what is visible, while most queries and ClearResults read the mode
 * from ovConfig at each call. Both have to name the same mode, or a call would act on the hidden
 * output.
 */
#include "views/OutputSetup.h"

#include <wx/sizer.h>

#include "config/ovConfig.h"
#include "views/ovFDOutput.h"
#include "views/ovFWOutput.h"

wxIMPLEMENT_DYNAMIC_CLASS(OutputSetup, qorThemes::qorPanel);

namespace {

bool DuplicatesMode()
{
    return ovConfig::Get()->Getmode() == 1;
}

}  // namespace

OutputSetup::OutputSetup(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

OutputSetup::~OutputSetup()
{
    // Deleting a child window takes it out of its parent's list, so the base destructor does not
    // delete it a second time.
    delete m_duplicatesOutput;
}

bool OutputSetup::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    qorThemes::qorPanel::Create(parent, id, pos, size, style, "QORPanel");
    CreateControls();
    // The controls exist and the mode is applied by now, so the smallest size counts the visible
    // output alone.
    if (GetSizer() != nullptr)
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void OutputSetup::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    m_findFilesSizer = new wxBoxSizer(wxHORIZONTAL);
    top->Add(m_findFilesSizer, 1, wxEXPAND, 0);
    m_duplicatesSizer = new wxBoxSizer(wxHORIZONTAL);
    top->Add(m_duplicatesSizer, 1, wxEXPAND, 0);
    m_findFilesOutput = new ovFWOutput(this, wxID_ANY, wxPoint(0, 0), wxSize(400, 300), wxTAB_TRAVERSAL);
    m_findFilesSizer->Add(m_findFilesOutput, 1, wxEXPAND | wxALL, 0);
    m_duplicatesOutput =
        new ovFDOutput(this, wxID_ANY, wxPoint(0, 0), wxSize(400, 300), wxTAB_TRAVERSAL | wxNO_BORDER);
    m_duplicatesSizer->Add(m_duplicatesOutput, 1, wxEXPAND | wxALL, 0);
    ShowMode(ovConfig::Get()->Getmode());
}

void OutputSetup::ShowMode(int mode)
{
    const bool duplicates = mode == 1;
    // Both sizers stay in place and only their items are hidden; the space is shared out anew at
    // the next layout.
    m_findFilesSizer->ShowItems(!duplicates);
    m_duplicatesSizer->ShowItems(duplicates);
}

bool OutputSetup::HasResults() const
{
    if (DuplicatesMode())
        return m_duplicatesOutput->GetList()->GetItemCount() > 0;
    // The selection is negative when no page is selected, which counts as no results.
    const int page = m_findFilesOutput->GetSelection();
    return page >= 0 && m_findFilesOutput->GetPageItemCount(page) > 0;
}

bool OutputSetup::IsActiveOutputBusy() const
{
    if (DuplicatesMode())
        return false;
    const int page = m_findFilesOutput->GetSelection();
    return page >= 0 && m_findFilesOutput->IsPageBusy(page);
}

void OutputSetup::ClearResults()
{
    if (DuplicatesMode()) {
        m_duplicatesOutput->ClearResults();
        return;
    }
    const int page = m_findFilesOutput->GetSelection();
    // The messages page has no result list to clear. The messages themselves go in any case,
    // whichever page is selected.
    if (page >= 0 && page != ovFWOutput::kMessagesPage)
        m_findFilesOutput->ClearResultPage(page);
    m_findFilesOutput->ClearMessages();
}

void OutputSetup::GetSelectedLines(wxArrayString& /*lines*/) const
{
    // The result lists give no selected lines: the array stays as it is.
}

void OutputSetup::ClearMessages()
{
    // Messages belong to the find-files output, so this clears them in either mode.
    m_findFilesOutput->ClearMessages();
}

wxString& OutputSetup::GetText(wxString& text) const
{
    if (DuplicatesMode()) {
        return m_duplicatesOutput->GetAllText(text);
    }
    m_findFilesOutput->GetNotebook()->GetText(text);
    return text;
}
