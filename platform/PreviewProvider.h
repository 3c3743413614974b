#pragma once

// Previewers of file contents, looked up by a file's extension, or else by
// the type of its content as the desktop's type database guesses it from the
// name and the first bytes (so that a text file without extension still gets
// the text previewer). A provider
// takes its file either by path or as a stream over the file's bytes (the
// caller then owns the size limit), draws a read-only preview into a child
// window of a given parent, follows that parent's size, and lets everything
// go at Unload.

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxInputStream;
class wxWindow;

namespace platform {

class PreviewProvider {
public:
    enum class Initialization { File, Stream };

    virtual ~PreviewProvider() = default;

    virtual Initialization GetInitialization() const = 0;
    // Only the call matching GetInitialization is made; false ends the load.
    virtual bool InitializeWithFile(const wxString& path);
    virtual bool InitializeWithStream(std::unique_ptr<wxInputStream> stream);

    virtual void SetWindow(wxWindow* parent, const wxRect& rect) = 0;
    virtual void SetRect(const wxRect& rect) = 0;
    virtual void DoPreview() = 0;
    virtual void Unload() = 0;
};

class PreviewProviderRegistry {
public:
    using Factory = std::function<std::unique_ptr<PreviewProvider>()>;

    // `extension` with its dot (".txt"); compared without regard to case.
    void Register(const wxString& extension, Factory factory);
    // A content type ("text/plain"); it serves its subtypes too.
    void RegisterContentType(const wxString& contentType, Factory factory);
    // A new provider for the extension; null when none is registered.
    std::unique_ptr<PreviewProvider> Create(const wxString& extension) const;
    // A new provider for the file at `path`: by `extension`, else by the
    // guessed content type, the exact type first, then a supertype in the
    // order of registration; null when none serves it.
    std::unique_ptr<PreviewProvider> CreateFor(const wxString& path, const wxString& extension) const;

private:
    std::map<wxString, Factory> m_factories;
    std::vector<std::pair<wxString, Factory>> m_contentTypes;
};

// The content type guessed from the file's name and its first bytes; empty
// when nothing can be said.
wxString GuessContentType(const wxString& path);

}  // namespace platform
