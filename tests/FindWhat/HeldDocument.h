#pragma once

#include <string>

#include "tests/support/TempDir.h"

namespace olvex::test {

// A Word document whose extraction, by the extractor that stands beside the
// tests, waits until the test gives it its text: it ends when told, however
// fast or slow the machine is.
class HeldDocument {
public:
    HeldDocument(const TempDir& dir, const std::string& relative);
    // Lets an extraction that is not yet told go, with no text.
    ~HeldDocument();
    HeldDocument(const HeldDocument&) = delete;
    HeldDocument& operator=(const HeldDocument&) = delete;

    const std::string& Path() const { return m_path; }
    // Gives the extraction its one line of text; waits until it listens.
    void Release(const std::string& text);

private:
    std::string m_path;
    std::string m_hold;
};

}  // namespace olvex::test
