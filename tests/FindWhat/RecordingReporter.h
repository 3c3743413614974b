#pragma once

#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

#include "FindWhat/FindReporter.h"

namespace olvex::test {

// A FindReporter that records what it is told; stops the search after a given
// number of stop checks.
class RecordingReporter : public FindReporter {
public:
    bool IsStopped() override { return stopAfterChecks >= 0 && ++checks > stopAfterChecks; }
    void PostStatus(std::int64_t value, const wxString& text) override { statuses.emplace_back(value, text); }
    void PostNotice(std::int64_t code, const wxString& text) override { notices.emplace_back(code, text); }
    void PostProgressPulse() override { ++pulses; }

    // Notices other than the progress notices of a running extractor.
    std::vector<std::pair<std::int64_t, wxString>> Outcomes() const
    {
        std::vector<std::pair<std::int64_t, wxString>> result;
        for (const auto& notice : notices)
            if (notice.first != 0x8000)
                result.push_back(notice);
        return result;
    }

    int stopAfterChecks = -1;
    int checks = 0;
    int pulses = 0;
    std::vector<std::pair<std::int64_t, wxString>> statuses;
    std::vector<std::pair<std::int64_t, wxString>> notices;
};

}  // namespace olvex::test
