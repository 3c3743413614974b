/*
 * Turns each reported match into one UTF-8 string and appends it to a public list in call order,
 * so a test can compare whole results; positions and the other unnamed arguments are dropped.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "FindWhat/FindLineSink.h"

namespace olvex::test {

// Records every line as "<flags hex>|<path>|<line>|<text>".
class RecordingLineSink : public FindLineSink {
public:
    void OutputMatch(const wxString& path, const wxString& text, int64_t line, const wxArrayInt&, uint64_t, uint32_t flags,
                     const wxString&, bool, int, int) override
    {
        lines.push_back(wxString::Format("%x|%s|%lld|%s", flags, path, static_cast<long long>(line), text)
                            .utf8_string());
    }

    std::vector<std::string> lines;
};

}  // namespace olvex::test
