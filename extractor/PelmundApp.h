#pragma once

#include <wx/app.h>
#include <wx/cmdline.h>

// The extractor program: converts one document into a UTF-16 text file for
// a running Olvex and ends with the result code as its exit code. It refuses
// (exit code -1) a launch without the document, the output file, a running
// Olvex or a fresh launch token.
class PelmundApp : public wxAppConsole {
public:
    PelmundApp();

    bool OnInit() override;
    int OnRun() override;
    void OnFatalException() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    // Whether the launch token was made by Olvex moments ago.
    bool CheckLaunchToken() const;
    // Writes a crash report into the private temporary folder and logs where.
    void GenerateReport();
    // The product version; false when the program has none.
    static bool GetProductVersion(wxString& version);

private:
    wxString m_docfile;
    wxString m_output;
    wxString m_magicnumbers;
    wxString m_logPath;  // no caller passes an extraction log
};
