/*
 * Keeps the full-size picture apart from the scaled bitmap last drawn, so that repaints at an
 * unchanged size can reuse the bitmap. LoadImage and Clear drop that bitmap and ask for a repaint;
 * OnPaint then gets the rectangle from CurrentPlacement and scales again if needed. A resize only
 * invalidates the panel, since the placement is worked out afresh at each paint.
 */
#include "views/qorImagePreview.h"

#include <wx/dcbuffer.h>
#include <wx/log.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(qorImagePreview, qorThemes::qorPanel);

wxBEGIN_EVENT_TABLE(qorImagePreview, qorThemes::qorPanel)
    EVT_SIZE(qorImagePreview::OnSize)
    EVT_PAINT(qorImagePreview::OnPaint)
wxEND_EVENT_TABLE()

qorImagePreview::qorImagePreview(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool qorImagePreview::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!qorPanel::Create(parent, id, pos, size, style, "QORPanel"))
        return false;
    // wxAutoBufferedPaintDC needs this style; it leaves the whole background to OnPaint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetSizer(new wxBoxSizer(wxVERTICAL));
    GetSizer()->Fit(this);
    CentreOnParent();
    return true;
}

bool qorImagePreview::LoadImage(const wxString& path, wxBitmapType type)
{
    // A file that is no picture is an answer here, not an error to show.
    wxLogNull quiet;
    // A height of 0 is refused because the aspect ratio divides by it.
    if (!m_image.LoadFile(path, type, -1) || !m_image.IsOk() || m_image.GetHeight() <= 0) {
        m_image.Destroy();
        return false;
    }
    m_width = m_image.GetWidth();
    m_height = m_image.GetHeight();
    // A 400 by 200 picture gives 2.0. The ratio is never negative, so it cannot be mistaken for
    // the -1 that HasImage reads as no picture.
    m_aspect = static_cast<float>(m_width) / static_cast<float>(m_height);
    // Without this, a new picture drawn at the old one's size would show the old bitmap.
    m_shown = wxNullBitmap;
    m_shownSize = wxSize();
    Refresh(true);
    Update();
    return true;
}

void qorImagePreview::Clear()
{
    m_width = -1;
    m_height = -1;
    m_aspect = -1.0f;
    m_image.Destroy();
    m_shown = wxNullBitmap;
    m_shownSize = wxSize();
    Refresh(true);
}

ImagePlacement qorImagePreview::CurrentPlacement() const
{
    if (!HasImage())
        return {};
    const wxSize area = GetClientSize();
    return FitImage(area.x, area.y, m_width, m_height, m_aspect);
}

void qorImagePreview::OnSize(wxSizeEvent& event)
{
    Refresh(true);
    event.Skip();
}

void qorImagePreview::OnPaint(wxPaintEvent& /*event*/)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    const ImagePlacement placement = CurrentPlacement();
    // After a failed load the old size can still give a placement, so the image itself is tested
    // too.
    if (placement.IsEmpty() || !m_image.IsOk())
        return;
    // Scaling a large picture is costly: it is done again only when the size
    // it is drawn at changes.
    const wxSize target(placement.width, placement.height);
    if (!m_shown.IsOk() || m_shownSize != target) {
        m_shown = wxBitmap(m_image.Scale(placement.width, placement.height, wxIMAGE_QUALITY_HIGH));
        m_shownSize = target;
        ++m_scaleCount;
    }
    dc.DrawBitmap(m_shown, placement.x, placement.y, false);
}
