#include "platform/PreviewProvider.h"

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

}  // namespace platform
