/*
 * Carries one extraction from the command line to the exit code. The base class's OnInit parses
 * the options through OnInitCmdLine and OnCmdLineParsed, which fill the fields that the launch
 * checks and OnRun read. OnRun is reached only when OnInit gives true. Once the constructor has
 * enabled the handling, a fatal exception goes to OnFatalException, which writes the report.
 */
#include "extractor/PelmundApp.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "docconv/gmxApplication.h"
#include "extractor/CrashReport.h"
#include "extractor/ExtractionDriver.h"
#include "platform/PrivateTempFolder.h"
#include "platform/RunningLock.h"
#include "platform/TickCount.h"
#include "util/DocResult.h"
#include "util/LaunchToken.h"

PelmundApp::PelmundApp()
{
    wxHandleFatalExceptions(true);
}

void PelmundApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    static const wxCmdLineEntryDesc options[] = {
        {wxCMD_LINE_OPTION, "d", "docfile", "docfile", wxCMD_LINE_VAL_STRING, wxCMD_LINE_OPTION_MANDATORY},
        {wxCMD_LINE_OPTION, "o", "output", "output", wxCMD_LINE_VAL_STRING, wxCMD_LINE_OPTION_MANDATORY},
        {wxCMD_LINE_OPTION, "m", "magicnumbers", "magicnumbers", wxCMD_LINE_VAL_STRING, wxCMD_LINE_OPTION_MANDATORY},
        wxCMD_LINE_DESC_END,
    };
    parser.SetDesc(options);
    parser.SetSwitchChars("-/");
}

bool PelmundApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    parser.Found("d", &m_docfile);
    parser.Found("o", &m_output);
    parser.Found("m", &m_magicnumbers);
    return true;
}

bool PelmundApp::CheckLaunchToken() const
{
    return IsLaunchTokenFresh(m_magicnumbers, platform::GetTickCountMs());
}

bool PelmundApp::OnInit()
{
    // The base call has to stay first, because m_docfile, m_output and m_magicnumbers are empty
    // until it has parsed the command line. The output file must exist beforehand too.
    return wxAppConsole::OnInit() && wxFileName::FileExists(m_docfile) && wxFileName::FileExists(m_output) &&
           platform::RunningLock::IsHeld() && CheckLaunchToken();
}

int PelmundApp::OnRun()
{
    int result = doc_Unsupported;
    gmxApplication word;
    // The returned flag can be dropped, since `result` holds the outcome of whichever road settled
    // the document, or the driver's code when none did.
    word.ExtractText(m_docfile, m_output, result, m_logPath, ExtractDocumentText);
    if (word.GetState() == gmxApplication::kConnected)
        word.Disconnect(false);
    return result;
}

void PelmundApp::OnFatalException()
{
    GenerateReport();
}

bool PelmundApp::GetProductVersion(wxString& version)
{
    version = OLVEX_PRODUCT_VERSION;
    return !version.empty();
}

void PelmundApp::GenerateReport()
{
    wxString version;
    // An empty version makes WriteCrashReport leave out "version.txt"; the report itself is still
    // written.
    if (!GetProductVersion(version))
        version.clear();
    const wxString archive = WriteCrashReport(platform::GetPrivateTempBase(), DescribeStack(), version);
    if (!archive.empty())
        wxLogMessage("%s", CrashReportMessage(archive));
}
