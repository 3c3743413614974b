#include "platform/PreviewProvider.h"
#include "platform/FileNameConversion.h"

#include <cstdio>

#include <gio/gio.h>
#include <wx/stream.h>

namespace platform {

bool PreviewProvider::InitializeWithFile(const wxString& /*path*/)
{
    return false;
}

bool PreviewProvider::InitializeWithStream(std::unique_ptr<wxInputStream> /*stream*/)
{
    return false;
}

void PreviewProviderRegistry::Register(const wxString& extension, Factory factory)
{
    m_factories[extension.Lower()] = std::move(factory);
}

std::unique_ptr<PreviewProvider> PreviewProviderRegistry::Create(const wxString& extension) const
{
    const auto found = m_factories.find(extension.Lower());
    return found == m_factories.end() ? nullptr : found->second();
}

void PreviewProviderRegistry::RegisterContentType(const wxString& contentType, Factory factory)
{
    m_contentTypes.emplace_back(contentType, std::move(factory));
}

std::unique_ptr<PreviewProvider> PreviewProviderRegistry::CreateFor(const wxString& path,
                                                                    const wxString& extension) const
{
    if (!extension.empty())
        if (std::unique_ptr<PreviewProvider> provider = Create(extension))
            return provider;
    if (m_contentTypes.empty())
        return nullptr;
    const wxString guessed = GuessContentType(path);
    if (guessed.empty())
        return nullptr;
    for (const auto& [type, factory] : m_contentTypes)
        if (type == guessed)
            return factory();
    const wxScopedCharBuffer guessedUtf8 = guessed.utf8_str();
    for (const auto& [type, factory] : m_contentTypes)
        if (g_content_type_is_a(guessedUtf8.data(), type.utf8_str().data()))
            return factory();
    return nullptr;
}

wxString GuessContentType(const wxString& path)
{
    // The type database looks at no more than the first few kilobytes.
    unsigned char head[4096];
    std::size_t length = 0;
    if (std::FILE* file = std::fopen(platform::NativeName(path), "rb")) {
        length = std::fread(head, 1, sizeof head, file);
        std::fclose(file);
    }
    gboolean uncertain = FALSE;
    gchar* type = g_content_type_guess(platform::NativeName(path), length > 0 ? head : nullptr, length, &uncertain);
    if (type == nullptr)
        return wxString();
    wxString result = wxString::FromUTF8(type);
    g_free(type);
    // The type of "nothing known" helps nobody choose.
    return result == "application/octet-stream" ? wxString() : result;
}

}  // namespace platform
