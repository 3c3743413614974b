#pragma once

// The system's temporary folder (TMPDIR) made a fresh folder of the test's
// own while the object lives, and given back after: what the code under
// test keeps there (the records of staged copies, run folders) is not seen
// by the tests that run beside it, nor theirs by it.

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/TempDir.h"

namespace olvex::test {

class OwnTemporaryFolder {
public:
    OwnTemporaryFolder()
    {
        if (const char* was = std::getenv("TMPDIR"))
            m_was = was;
        ::setenv("TMPDIR", m_folder.Path().c_str(), 1);
    }
    ~OwnTemporaryFolder()
    {
        if (m_was)
            ::setenv("TMPDIR", m_was->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    OwnTemporaryFolder(const OwnTemporaryFolder&) = delete;
    OwnTemporaryFolder& operator=(const OwnTemporaryFolder&) = delete;

private:
    TempDir m_folder;
    std::optional<std::string> m_was;
};

}  // namespace olvex::test
