/*
 * Turns a Word or PDF document into a text file by running an outside converter and translating
 * its exit code into a result code and a notice. ExtractDocumentToText checks the type, reserves
 * an empty text file, runs the matching converter into it between the two halves of the log block,
 * and posts a notice unless the result is doc_OK. The overloads without a reporter forward to
 * const ones, which take theirs as an argument and only read the members. That lets several
 * threads share one extractor, provided SetWaitSteps is not called during a run.
 */
#include "FindWhat/DocumentExtractor.h"

#include <cerrno>
#include <chrono>
#include <unistd.h>

#include <wx/filename.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "FindWhat/DocResult.h"
#include "FindWhat/FileLogFacts.h"
#include "FindWhat/FindReporter.h"
#include "FindWhat/FindWhatLog.h"
#include "FindWhat/OutputWindowMessage.h"
#include "platform/AppPaths.h"
#include "platform/ChildProcess.h"
#include "platform/FileNameConversion.h"
#include "platform/PrivateTempFolder.h"
#include "platform/TickCount.h"
#include "util/LaunchToken.h"
#include "util/ovUtil.h"

namespace {

constexpr std::chrono::milliseconds kWaitStep(200);

// Zero means that the code has no notice of its own. doc_OK, doc_OpeningOutput and doc_ExeMissing
// all end there, so the caller has to sort out success first.
std::int64_t NoticeFor(int result)
{
    switch (result) {
    case doc_Corrupted: return NOTICE_DOCUMENT_INVALID;
    case doc_Unsupported: return NOTICE_DOCUMENT_UNSUPPORTED;
    case doc_Encrypted: return NOTICE_DOCUMENT_ENCRYPTED;
    case doc_PdfPassword: return NOTICE_DOCUMENT_PASSWORD;
    case doc_NoText: return NOTICE_DOCUMENT_NO_TEXT;
    default: return 0;
    }
}

// The file test comes first because access() with X_OK also succeeds for a folder that may be
// entered.
bool IsExecutableFile(const wxString& path)
{
    return wxFileName::FileExists(path) && ::access(platform::NativeName(path), X_OK) == 0;
}

// A path as a program argument that no program can take for an option.
std::string PathArgument(const wxString& path)
{
    // A relative "-a.pdf" becomes "./-a.pdf", which names the same file; a path starting with "/"
    // passes unchanged.
    return platform::FileNameBytes(path.StartsWith("-") ? "./" + path : path);
}

// The block of one extraction in the find-in-files log, written in two halves
// around the run.
class ExtractionLogBlock {
public:
    ExtractionLogBlock(FindWhatLog& log, bool wanted, bool pdf, const wxString& document, const wxString& target)
        : m_log(log), m_wanted(wanted)
    {
        if (!m_wanted)
            return;
        // The facts are gathered only when this kind of call is logged, so an unlogged extraction
        // skips that work.
        const FileLogFacts facts(document);
        m_log.Write({pdf ? "PDF Extraction Call:" : "Doc Extraction Call:",
                     (pdf ? "  PDF Source File:    " : "  Doc Source File:    ") + document,
                     "  Source File Size:   " + facts.size + " bytes",
                     "  Source File Attrib: " + facts.attributes,
                     "  Target Temp File:   " + target});
    }

    void Finish(const wxStopWatch& clock, int result)
    {
        if (!m_wanted)
            return;
        // Integer division drops the fraction: a run of 1999 ms is logged as 1 second.
        m_log.Write({wxString::Format("  Extraction Time:    %ld seconds", clock.Time() / 1000),
                     "  Result:             " + DocResultName(result)});
    }

private:
    FindWhatLog& m_log;
    bool m_wanted;
};

}  // namespace

DocumentExtractor::DocumentExtractor(FindReporter& reporter, FindWhatLog& log, const wxString& programDir,
                                     const wxString& tempDir)
    : m_reporter(reporter), m_log(log), m_programDir(programDir), m_tempDir(tempDir)
{
}

wxString DocumentExtractor::CreateTextFile(const wxString& document) const
{
    constexpr int kNameTries = 1000;
    if (m_tempDir.empty() || !platform::EnsurePrivateFolder(m_tempDir))
        return wxString();
    const wxString name = wxFileName(document).GetFullName();
    // For "a.doc" the names tried are "a.doc.txt", "a.doc.1.txt" and so on up to "a.doc.999.txt".
    // Keeping the old extension in the name keeps "a.doc" and "a.pdf" apart.
    for (int n = 0; n < kNameTries; ++n) {
        const wxString path =
            wxFileName(m_tempDir, name + (n == 0 ? wxString() : wxString::Format(".%d", n)) + ".txt").GetFullPath();
        // Creating the file exclusively both tests and claims the name in one step, so two threads
        // converting documents of the same name cannot get the same path.
        const int fd = platform::CreateExclusiveFile(path);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        // Only a taken name is worth another number; other errors, such as a full disk, end the
        // loop at once. errno is read before any other call can change it.
        if (errno != EEXIST)
            break;
    }
    return wxString();
}

bool DocumentExtractor::ExtractDocumentToText(const wxString& document, wxString& pathToSearch, int& result)
{
    return ExtractDocumentToText(document, pathToSearch, result, m_reporter, m_log);
}

bool DocumentExtractor::ExtractDocumentToText(const wxString& document, wxString& pathToSearch, int& result,
                                              FindReporter& reporter, FindWhatLog& log) const
{
    const int kind = ovUtil::GetDocumentType(document.wc_str());
    // This return comes before any output is written, so `result` and `pathToSearch` keep the
    // caller's values for other file types.
    if (kind != OV_DOCUMENT_DOC && kind != OV_DOCUMENT_DOCX && kind != OV_DOCUMENT_PDF)
        return false;
    reporter.PostStatus(STATUS_SEARCHING_PATH, document);
    const wxString textFile = CreateTextFile(document);
    // The path is handed out before the converter runs, so the caller can remove the file after a
    // failed or stopped run too.
    if (!textFile.empty())
        pathToSearch = textFile;

    const wxStopWatch clock;
    const bool pdf = kind == OV_DOCUMENT_PDF;
    ExtractionLogBlock block(log, pdf ? log.LogsPdfCalls() : log.LogsDocCalls(), pdf, document, textFile);
    bool ok = false;
    // Without a text file no converter is started, but the log block is still completed and a
    // notice still posted.
    if (textFile.empty())
        result = doc_OpeningOutput;
    else
        ok = pdf ? RunPdfToText(document, textFile, result, reporter)
                 : RunTextExtractor(document, textFile, result, reporter);
    // The log is finished before the code is replaced below, so it can name doc_ExeMissing where
    // the caller receives kDocOtherError.
    block.Finish(clock, result);

    if (result != doc_OK) {
        std::int64_t notice = NoticeFor(result);
        // A missing converter takes this path: doc_ExeMissing has no notice, so the result becomes
        // kDocOtherError and the undetermined notice is posted.
        if (notice == 0) {
            result = kDocOtherError;
            notice = NOTICE_DOCUMENT_UNDETERMINED;
        }
        reporter.PostNotice(notice, document);
    }
    return ok;
}

bool DocumentExtractor::RunTextExtractor(const wxString& document, const wxString& output, int& result)
{
    return RunTextExtractor(document, output, result, m_reporter);
}

bool DocumentExtractor::RunTextExtractor(const wxString& document, const wxString& output, int& result,
                                         FindReporter& reporter) const
{
    const wxString program = wxFileName(m_programDir, "Pelmund").GetFullPath();
    if (!IsExecutableFile(program)) {
        result = doc_ExeMissing;
        return false;
    }
    platform::ChildProcess child;
    const std::vector<std::string> argv{platform::FileNameBytes(program), "/d", PathArgument(document), "/o", PathArgument(output), "/m",
                                        platform::FileNameBytes(MakeLaunchToken(platform::GetTickCountMs()))};
    if (!child.Start(argv)) {
        result = doc_Unsupported;
        return false;
    }
    // The callback runs while the extractor works: it keeps the progress display moving, repeats
    // the notice for this document, and ends the wait by returning false once the search is
    // stopped.
    const auto end = child.WaitInSteps(kWaitStep, m_waitSteps, [&] {
        reporter.PostProgressPulse();
        reporter.PostNotice(NOTICE_EXTRACTING_WORD, document);
        return !reporter.IsStopped();
    });

    // This stays the result when the child was stopped, timed out, died from a signal or left with
    // a code not listed below. The exit code is read only after a normal exit.
    result = doc_Unsupported;
    if (end == platform::ChildProcess::WaitEnd::Exited && !child.WasSignalled()) {
        // The extractor's exit codes are taken over as result codes unchanged, but only those
        // listed; doc_ExeMissing is not among them, as it is set only when the program file is not
        // usable.
        switch (child.ExitCode()) {
        case doc_OK:
        case doc_Corrupted:
        case doc_Unsupported:
        case doc_Encrypted:
        case doc_PdfPassword:
        case doc_NoText:
        case doc_OpeningOutput: result = child.ExitCode(); break;
        default: break;
        }
    }
    return result == doc_OK;
}

// The copy beside the program wins over one on PATH. An empty return is what RunPdfToText reports
// as doc_ExeMissing.
wxString DocumentExtractor::FindPdfConverter() const
{
    const wxString beside = wxFileName(m_programDir + "/GNU/pdftotext", "pdftotext").GetFullPath();
    if (IsExecutableFile(beside))
        return beside;
    return platform::FindProgramOnPath("pdftotext");
}

bool DocumentExtractor::RunPdfToText(const wxString& document, const wxString& output, int& result)
{
    return RunPdfToText(document, output, result, m_reporter);
}

bool DocumentExtractor::RunPdfToText(const wxString& document, const wxString& output, int& result,
                                     FindReporter& reporter) const
{
    const wxString converter = FindPdfConverter();
    if (converter.empty()) {
        result = doc_ExeMissing;
        return false;
    }
    platform::ChildProcess child;
    if (!child.Start({platform::FileNameBytes(converter), PathArgument(document), PathArgument(output)})) {
        result = doc_Unsupported;
        return false;
    }
    // Unlike the Word run, this wait posts no pulse or notice; it only checks for a stop.
    const auto end = child.WaitInSteps(kWaitStep, m_waitSteps, [&] { return !reporter.IsStopped(); });

    result = doc_Unsupported;
    if (end == platform::ChildProcess::WaitEnd::Exited && !child.WasSignalled()) {
        // These numbers belong to pdftotext, not to the doc_ codes, so each is translated. Exit
        // code 99 becomes kDocOtherError and ends in the undetermined notice, while an unlisted
        // code keeps doc_Unsupported.
        switch (child.ExitCode()) {
        case 0: result = doc_OK; break;
        case 1: result = doc_Corrupted; break;
        case 2: result = doc_OpeningOutput; break;
        case 3: result = doc_Encrypted; break;
        case 99: result = kDocOtherError; break;
        default: break;
        }
    }
    return result == doc_OK;
}
