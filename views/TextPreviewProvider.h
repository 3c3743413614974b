#pragma once

// The plain-text previewer: the start of the file, decoded by the program's
// own encoding detection (never the locale's), in a read-only text box.

#include <cstddef>
#include <cstdint>

#include "platform/PreviewProvider.h"

class wxTextCtrl;

class TextPreviewProvider : public platform::PreviewProvider {
public:
    // A preview holds at most this much of a file: the box shows no more
    // than a reader scrolls through, and the main thread never reads more.
    static constexpr std::size_t kShownBytes = 1024 * 1024;

    explicit TextPreviewProvider(std::int32_t defaultEncoding);

    Initialization GetInitialization() const override { return Initialization::Stream; }
    bool InitializeWithStream(std::unique_ptr<wxInputStream> stream) override;
    void SetWindow(wxWindow* parent, const wxRect& rect) override;
    void SetRect(const wxRect& rect) override;
    void DoPreview() override;
    void Unload() override;

    const wxString& Text() const { return m_text; }

private:
    std::int32_t m_defaultEncoding;
    wxString m_text;
    wxTextCtrl* m_box = nullptr;
};

// The text types: plain text, logs, settings, data and source files.
void RegisterTextPreviewProvider(platform::PreviewProviderRegistry& registry);
