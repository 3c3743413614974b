#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "config/ovConfig.h"
#include "tests/support/TempDir.h"

namespace olvex::test {

// A settings object of its own for one test: configuration and temporary
// folders inside a temporary folder, all removed (with the run folder) when
// the object goes.
class TestSettings {
public:
    TestSettings()
    {
        if (const char* tmp = std::getenv("TMPDIR"))
            m_previousTmp = tmp;
        std::filesystem::create_directories(m_home / "tmp");
        ::setenv("XDG_CONFIG_HOME", m_home.Path().c_str(), 1);
        ::setenv("TMPDIR", (m_home / "tmp").c_str(), 1);
        SetupConfigPaths("", "");
    }
    ~TestSettings()
    {
        ovConfig::Release();
        if (m_previousTmp.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", m_previousTmp.c_str(), 1);
    }
    TestSettings(const TestSettings&) = delete;
    TestSettings& operator=(const TestSettings&) = delete;

    ovConfig* operator->() const { return ovConfig::Get(); }

private:
    TempDir m_home;
    std::string m_previousTmp;
};

}  // namespace olvex::test
