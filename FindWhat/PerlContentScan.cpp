/*
 * Drives one ovFind engine over a file in up to two passes. The probe pass runs without FindAll,
 * and its return code together with the search's options decides whether lines are to be reported.
 * If so, the same engine runs again with FindAll, between the header and the footer. A stop
 * noticed after either pass returns 0 before any counter of params has grown.
 */
#include "FindWhat/PerlContentScan.h"

#include <wx/arrstr.h>

#include "FindWhat/FindParams.h"
#include "FindWhat/ScanOutput.h"
#include "FindWhat/ovFile.h"
#include "FindWhat/ovFind.h"

namespace {

// The engine option that the content scan always sets on its engine.
constexpr std::uint64_t kScanEngineOption = FindOption::AllowRewind;

}  // namespace

std::uint64_t PerlContentScan(ovFile& file, const wxString& displayPath, FindParams& params, bool documentText,
                              bool wide, ScanOutput& output, FindLineSink& sink)
{
    const bool listNonMatchingFiles = (params.Options & FindOption::ListNonMatchingFiles) != 0;
    const bool nonMatchingLines = (params.Options & FindOption::NonMatchingLines) != 0;

    ovFind find(displayPath, &file, 0, wxArrayString());
    find.SetFindTextW(params.FindText);
    if (!wide)
        find.SetFindText(params.GetFindTextBytes());
    find.SetDocumentText(documentText);
    find.SetLineSink(&sink);
    find.SetStopCheck([&output] { return output.IsStopped(); });
    find.SetOptions(params.Options);
    // Adjusts the search's own options for the probe, so it has to follow SetOptions.
    find.ClearOption(ovFind::FindAll);
    find.SetOption(kScanEngineOption);
    if (wide)
        find.SetOption(ovFind::Unicode);

    const int probe = find.Find();
    if (output.IsStopped())
        return 0;
    // The second pass, in which the engine reports every line itself.
    const auto reportEveryLine = [&](int style) {
        // The header goes first because lines reach the sink while Find runs. The resets keep what
        // the probe counted out of the footer's count and the notices below.
        output.Header(style);
        find.SetOption(ovFind::FindAll);
        find.ResetMatches();
        find.tooLongMatches = 0;
        find.tooComplexLines = 0;
        find.Find();
        return !output.IsStopped();
    };
    if (probe == ovFind::kMatchFound && !listNonMatchingFiles && !nonMatchingLines) {
        if (!reportEveryLine(kScanStyleMatches))
            return 0;
        const auto count = static_cast<std::uint64_t>(find.matchCount);
        output.Footer(kScanStyleMatches, count);
        // When the second pass counts nothing, the footer still goes out with 0, but the file does
        // not count as found.
        if (count > 0) {
            ++params.FilesFound;
            params.HitsFound += find.matchCount;
        }
    } else if (probe == ovFind::kNonMatchingLineFound && nonMatchingLines) {
        if (!reportEveryLine(kScanStyleNonMatchingLines))
            return 0;
        output.Footer(kScanStyleNonMatchingLines, static_cast<std::uint64_t>(find.nonMatchCount));
        params.NoMatchLinesFound += find.nonMatchCount;
    } else if (probe == ovFind::kEndOfFile && listNonMatchingFiles) {
        ++params.FilesFound;
    }
    if (nonMatchingLines)
        ++params.FilesFound;
    // What the engine had to leave out of the file is told once, after the
    // pass that looked at the most of it.
    if (find.tooLongMatches > 0)
        output.LineTooLong();
    if (find.tooComplexLines > 0)
        output.MatchingTooComplex();
    return static_cast<std::uint64_t>(find.matchCount);
}
