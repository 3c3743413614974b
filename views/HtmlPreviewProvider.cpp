/*
 * Shows a local page in a child HTML window. The calls build on each other: InitializeWithFile
 * stores the path, SetWindow makes the window, DoPreview loads the one into the other, and Unload
 * drops both.
 */
#include "views/HtmlPreviewProvider.h"

#include <wx/filename.h>
#include <wx/html/htmlwin.h>

bool HtmlPreviewProvider::InitializeWithFile(const wxString& path)
{
    // A missing file is refused, and the path held before stays.
    if (!wxFileName::FileExists(path))
        return false;
    m_path = path;
    return true;
}

void HtmlPreviewProvider::SetWindow(wxWindow* parent, const wxRect& rect)
{
    m_window = new wxHtmlWindow(parent, wxID_ANY, rect.GetPosition(), rect.GetSize(), wxHW_DEFAULT_STYLE | wxBORDER_NONE);
}

void HtmlPreviewProvider::SetRect(const wxRect& rect)
{
    if (m_window != nullptr)
        m_window->SetSize(rect);
}

void HtmlPreviewProvider::DoPreview()
{
    if (m_window != nullptr)
        m_window->LoadFile(wxFileName(m_path));
}

void HtmlPreviewProvider::Unload()
{
    if (m_window != nullptr)
        m_window->Destroy();
    // With the pointer null, a later SetRect or DoPreview does nothing.
    m_window = nullptr;
    m_path.clear();
}

void RegisterHtmlPreviewProvider(platform::PreviewProviderRegistry& registry)
{
    const auto factory = [] { return std::make_unique<HtmlPreviewProvider>(); };
    for (const char* extension : {".htm", ".html", ".xhtml"})
        registry.Register(extension, factory);
    registry.RegisterContentType("text/html", factory);
}
