/*
 * Shows a preview of one file in a panel with a header above a content row. That row holds a
 * previewer panel, a picture and a message, and ShowOnly makes one of them visible. ShowFile first
 * unloads what m_mode says is loaded, then tries the previewer, then the picture, and falls back
 * to the message. It records the outcome in m_mode, which the next ShowFile and ClearPreview rely
 * on. Create has to run before either, since it builds the children.
 */
#include "views/PreviewSetup.h"

#include <wx/filename.h>
#include <wx/sizer.h>

#include "QORThemes/wx/qorheaderctrlsimple.h"
#include "QORThemes/wx/qorsimplecontrols.h"
#include "views/qorImagePreview.h"
#include "views/qorPreviewHandlerPanel.h"
#include "views/qortreelistctrl.h"

wxIMPLEMENT_DYNAMIC_CLASS(PreviewSetup, qorThemes::qorPanel);

namespace {

constexpr int ID_IMAGE_PREVIEW = 10036;
constexpr int ID_PREVIEW_HANDLER = 10038;
constexpr int ID_PREVIEW_HEADER = 10040;

}  // namespace

PreviewSetup::PreviewSetup(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool PreviewSetup::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!qorPanel::Create(parent, id, pos, size, style, "QORPanel"))
        return false;
    // Has to come before the GetSizer calls, because the panel gets its sizer in here.
    CreateControls();
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    CentreOnParent();
    return true;
}

void PreviewSetup::CreateControls()
{
    // The panel owns this sizer and the child windows, and the sizer owns the two rows, so nothing
    // is deleted by hand.
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    m_headerRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(m_headerRow, 0, wxEXPAND);
    m_contentRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(m_contentRow, 1, wxEXPAND);

    const long childStyle = wxTAB_TRAVERSAL | wxNO_BORDER;
    m_imagePreview = new qorImagePreview(this, ID_IMAGE_PREVIEW, wxDefaultPosition, wxDefaultSize, childStyle);
    m_contentRow->Add(m_imagePreview, 1, wxEXPAND);
    m_handlerPanel = new qorPreviewHandlerPanel(this, ID_PREVIEW_HANDLER, wxDefaultPosition, wxDefaultSize, childStyle);
    // A sizer gives hidden windows no space, so the picture fills the row at first. The three
    // children share the row with equal proportion, and the visible one gets its full width.
    m_handlerPanel->Hide();
    m_contentRow->Add(m_handlerPanel, 1, wxEXPAND);
    m_message = new qorThemes::qorStaticText(this, wxID_STATIC, _("No file preview available."), wxDefaultPosition,
                                              wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL | wxNO_BORDER);
    m_message->Hide();
    m_contentRow->Add(m_message, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_header = new qorThemes::qorHeaderCtrlSimple(this, ID_PREVIEW_HEADER, wxDefaultPosition,
                                                  wxSize(-1, CalculateHeaderHeight(this)), wxHD_ALLOW_REORDER,
                                                  "Header Control");
    m_headerRow->Add(m_header, 1, wxEXPAND);
    m_header->AppendColumn(wxHeaderColumnSimple(_("File Preview"), 700));
}

void PreviewSetup::ShowOnly(wxWindow* shown)
{
    // The casts give the braced list one element type, which the loop needs to deduce it.
    for (wxWindow* child : {static_cast<wxWindow*>(m_imagePreview), static_cast<wxWindow*>(m_handlerPanel),
                            static_cast<wxWindow*>(m_message)})
        child->Show(child == shown);
}

void PreviewSetup::ShowFile(const wxString& path)
{
    if (path.empty())
        return;
    if (m_mode == PreviewHandler)
        m_handlerPanel->UnloadPreview();
    else if (m_mode == PreviewImage)
        m_imagePreview->Clear();

    // Web archives open no previewer and no picture.
    const wxString previewed = wxFileName(path).GetExt().CmpNoCase("mht") == 0 ? wxString() : path;
    // The size check follows the failed load and precedes the picture, so a file reported as too
    // large is never opened as an image.
    if (m_handlerPanel->LoadPreview(previewed)) {
        m_mode = PreviewHandler;
        ShowOnly(m_handlerPanel);
    } else if (m_handlerPanel->IsTooLarge()) {
        m_mode = PreviewTooLarge;
        m_message->SetLabel(_("File is too large\n to generate preview."));
        ShowOnly(m_message);
    } else if (!previewed.empty() && m_imagePreview->LoadImage(previewed)) {
        m_mode = PreviewImage;
        ShowOnly(m_imagePreview);
    } else {
        m_mode = PreviewNone;
        m_message->SetLabel(_("No file preview available."));
        ShowOnly(m_message);
    }
    // Showing and hiding children does not move them; the sizer has to divide the row again.
    Layout();
}

// With a message mode nothing is loaded, so only the text is hidden.
void PreviewSetup::ClearPreview()
{
    if (m_mode == PreviewHandler)
        m_handlerPanel->UnloadPreview();
    else if (m_mode == PreviewImage)
        m_imagePreview->Clear();
    else
        m_message->Hide();
}

void RedrawFrameAround(wxWindow* output)
{
    if (wxWindow* frame = wxGetTopLevelParent(output))
        frame->Refresh();
}
