/*
 * Takes a document preview through its life: CreatePreviewHandler picks and initializes a
 * provider, ShowPreview attaches it to this panel and draws, ReleaseProvider ends it. LoadPreview
 * ties the steps together and drops the provider when initialization fails. UnloadPreview comes
 * before the next load, because picking a new provider replaces the held one without its Unload.
 * Later size changes go through UpdateRect, which passes on only a size that differs from the
 * last.
 */
#include "views/qorPreviewHandlerPanel.h"

#include <wx/dcclient.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/wfstream.h>

#include "views/HtmlPreviewProvider.h"
#include "views/TextPreviewProvider.h"

wxIMPLEMENT_DYNAMIC_CLASS(qorPreviewHandlerPanel, qorThemes::qorPanel);

wxBEGIN_EVENT_TABLE(qorPreviewHandlerPanel, qorThemes::qorPanel)
    EVT_SIZE(qorPreviewHandlerPanel::OnSize)
    EVT_PAINT(qorPreviewHandlerPanel::OnPaint)
wxEND_EVENT_TABLE()

const platform::PreviewProviderRegistry& DefaultPreviewProviders()
{
    // Built on the first call and then shared by the panels that have no registry of their own.
    static const platform::PreviewProviderRegistry registry = [] {
        platform::PreviewProviderRegistry providers;
        RegisterTextPreviewProvider(providers);
        RegisterHtmlPreviewProvider(providers);
        return providers;
    }();
    return registry;
}

namespace {

// Spreadsheet previewers of the shell hang when unloaded; they are released
// without it. Kept for any provider registered for those types.
bool UnloadsBeforeRelease(const wxString& extension)
{
    return extension.CmpNoCase(".xls") != 0 && extension.CmpNoCase(".xlsx") != 0;
}

}  // namespace

qorPreviewHandlerPanel::qorPreviewHandlerPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                               const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

qorPreviewHandlerPanel::~qorPreviewHandlerPanel()
{
    // Done here, while the panel the provider was told to draw in is still a window.
    UnloadPreview();
}

bool qorPreviewHandlerPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                    long style)
{
    if (!qorPanel::Create(parent, id, pos, size, style, "QORPanel"))
        return false;
    SetSizer(new wxBoxSizer(wxVERTICAL));
    GetSizer()->Fit(this);
    CentreOnParent();
    return true;
}

bool qorPreviewHandlerPanel::LoadPreview(const wxString& path)
{
    if (CreatePreviewHandler(path)) {
        ShowPreview();
        return true;
    }
    ReleaseProvider();
    return false;
}

bool qorPreviewHandlerPanel::CreatePreviewHandler(const wxString& path)
{
    // Cleared for each attempt, so IsTooLarge speaks of the latest path only.
    m_tooLarge = false;
    if (path.empty())
        return false;
    // A dot in a folder name gives an "extension" holding a separator, which
    // no provider is registered for; the content then chooses.
    const int dot = path.Find('.', true);
    // The dot is kept, as UnloadsBeforeRelease expects: "a.tar.gz" gives ".gz".
    m_extension = dot == wxNOT_FOUND ? wxString() : path.Mid(dot);
    const platform::PreviewProviderRegistry& providers = m_providers != nullptr ? *m_providers : DefaultPreviewProviders();
    m_provider = providers.CreateFor(path, m_extension);
    if (m_provider == nullptr)
        return false;
    // Such a provider gets the path itself, so the stream limit below does not apply to it.
    if (m_provider->GetInitialization() == platform::PreviewProvider::Initialization::File)
        return m_provider->InitializeWithFile(path);

    wxLogNull quiet;
    auto stream = std::make_unique<wxFileInputStream>(path);
    if (!stream->IsOk())
        return false;
    const wxFileOffset length = stream->GetLength();
    // Tested before the cast: a negative length would turn into a huge unsigned value and be
    // reported as too large.
    if (length < 0)
        return false;
    // A file of exactly 52428800 bytes is still accepted.
    if (static_cast<std::uint64_t>(length) > kPreviewStreamLimit) {
        m_tooLarge = true;
        return false;
    }
    // The provider takes ownership of the stream.
    return m_provider->InitializeWithStream(std::move(stream));
}

wxRect qorPreviewHandlerPanel::PreviewRect() const
{
    return wxRect(wxPoint(0, 0), GetClientSize());
}

void qorPreviewHandlerPanel::ShowPreview()
{
    Freeze();
    const wxRect rect = PreviewRect();
    // Recording the size first keeps the next UpdateRect from sending the same rectangle again.
    m_lastWidth = rect.width;
    m_lastHeight = rect.height;
    m_provider->SetWindow(this, rect);
    m_provider->DoPreview();
    // Comes after DoPreview so that child windows made while drawing get the panel's colours as
    // well.
    OnThemeChanged();
    Thaw();
    Refresh(false);
}

void qorPreviewHandlerPanel::ReleaseProvider()
{
    if (m_provider != nullptr && UnloadsBeforeRelease(m_extension))
        m_provider->Unload();
    m_provider.reset();
}

void qorPreviewHandlerPanel::UnloadPreview()
{
    // The extension is cleared only afterwards, because ReleaseProvider decides by it whether to
    // call Unload.
    ReleaseProvider();
    m_extension.clear();
}

void qorPreviewHandlerPanel::UpdateRect(const wxSize& size)
{
    if (size.x == m_lastWidth && size.y == m_lastHeight)
        return;
    // The size is recorded even without a provider; ShowPreview measures anew when one arrives.
    m_lastWidth = size.x;
    m_lastHeight = size.y;
    if (m_provider != nullptr)
        m_provider->SetRect(PreviewRect());
}

void qorPreviewHandlerPanel::OnSize(wxSizeEvent& event)
{
    UpdateRect(GetClientSize());
    event.Skip();
}

void qorPreviewHandlerPanel::OnPaint(wxPaintEvent& /*event*/)
{
    // The DC is needed even though nothing is drawn with it: on Windows it validates the region,
    // and without it paint events would keep coming.
    wxPaintDC dc(this);
    UpdateRect(dc.GetSize());
}

void qorPreviewHandlerPanel::OnThemeChanged()
{
    qorPanel::OnThemeChanged();
    // The previewer's own windows take the panel's colours.
    for (wxWindow* child : GetChildren()) {
        EnableThemedScrollBars(child);
        child->SetBackgroundColour(GetBackgroundColour());
        child->SetForegroundColour(GetForegroundColour());
        child->Refresh();
    }
}
