#pragma once

#include <string>

#include "FindWhat/DocumentExtractor.h"
#include "FindWhat/FindParams.h"
#include "FindWhat/FindWhatLog.h"
#include "FindWhat/PerFileSearch.h"
#include "FindWhat/ovFWFilters.h"
#include "tests/FindWhat/RecordingLineSink.h"
#include "tests/FindWhat/RecordingReporter.h"
#include "tests/support/TempDir.h"
#include "util/identifiers.h"

namespace olvex::test {

// A per-file search over every extension with what it reports recorded; the
// extractor is looked for beside the test program. `docs` holds the files to
// search, `temp` the extracted texts.
struct PerFileSearchSetup {
    PerFileSearchSetup()
        : extractor(reporter, log, GetModuleDir(false), temp.WxPath()),
          search(params, filters, log, extractor, reporter, sink)
    {
        params.Options = FindOption::PerlOutputFlag;
        search.IncludedExtensions().AddMask("*");
    }

    bool Search(const std::string& path) { return search.SearchInFile(wxString::FromUTF8(path)); }

    TempDir docs;
    TempDir temp;
    FindParams params;
    ovFWFilters filters;
    FindWhatLog log;
    RecordingReporter reporter;
    RecordingLineSink sink;
    DocumentExtractor extractor;
    PerFileSearch search;
};

}  // namespace olvex::test
