#pragma once

// The settings of one case that starts the main frame: its settings file,
// its account store and its run folder lie in a folder of the case's own,
// empty at the start, as on a first start. When the case ends they go, and
// the program's settings folder is named again for the next case.

#include <cstdlib>
#include <memory>
#include <string>

#include "config/ovConfig.h"
#include "tests/FindWhat/TestSettings.h"

namespace olvex::test {

class FrameSettings {
public:
    FrameSettings() : m_settings(std::make_unique<TestSettings>()) {}
    ~FrameSettings()
    {
        // Saved and released in the case's folder before that is no longer named.
        m_settings.reset();
        if (m_programHome.empty())
            ::unsetenv("XDG_CONFIG_HOME");
        else
            ::setenv("XDG_CONFIG_HOME", m_programHome.c_str(), 1);
    }
    FrameSettings(const FrameSettings&) = delete;
    FrameSettings& operator=(const FrameSettings&) = delete;

    ovConfig* operator->() const { return ovConfig::Get(); }

private:
    std::string m_programHome = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    std::unique_ptr<TestSettings> m_settings;
};

}  // namespace olvex::test
