#pragma once

#include <cstdlib>
#include <string>

#include "accounts/AccountPasswordCipher.h"

namespace olvex::test {

// The stored text of a password with the cipher's default settings.
inline std::string StoredPasswordText(const char* password)
{
    char out[kAccountPasswordTextSize] = {};
    EncryptAccountPassword(password, out);
    return out;
}

// Points the XDG configuration home at `folder` while the object lives.
class ScopedConfigHome {
public:
    explicit ScopedConfigHome(const std::string& folder)
    {
        const char* previous = std::getenv("XDG_CONFIG_HOME");
        m_had = previous != nullptr;
        m_previous = m_had ? previous : "";
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
    ~ScopedConfigHome()
    {
        if (m_had)
            setenv("XDG_CONFIG_HOME", m_previous.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    ScopedConfigHome(const ScopedConfigHome&) = delete;
    ScopedConfigHome& operator=(const ScopedConfigHome&) = delete;

private:
    bool m_had = false;
    std::string m_previous;
};

}  // namespace olvex::test
