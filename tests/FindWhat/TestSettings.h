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
        std::filesystem::create_directories(m_home / "tmp");
        ::setenv("XDG_CONFIG_HOME", m_home.Path().c_str(), 1);
        ::setenv("TMPDIR", (m_home / "tmp").c_str(), 1);
        SetupConfigPaths("", "");
    }
    // The settings are saved in the test's folder before the program's
    // folders are named again for the tests after it.
    ~TestSettings()
    {
        ovConfig::Release();
        PutBack("TMPDIR", m_previousTmp);
        PutBack("XDG_CONFIG_HOME", m_previousConfigHome);
    }
    TestSettings(const TestSettings&) = delete;
    TestSettings& operator=(const TestSettings&) = delete;

    ovConfig* operator->() const { return ovConfig::Get(); }

private:
    static std::string Current(const char* name)
    {
        const char* value = std::getenv(name);
        return value != nullptr ? value : "";
    }
    static void PutBack(const char* name, const std::string& value)
    {
        if (value.empty())
            ::unsetenv(name);
        else
            ::setenv(name, value.c_str(), 1);
    }

    std::string m_previousTmp = Current("TMPDIR");
    std::string m_previousConfigHome = Current("XDG_CONFIG_HOME");
    TempDir m_home;
};

}  // namespace olvex::test
