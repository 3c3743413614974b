// Printing and print preview of the output: the output is written to
// "PrintPreview.txt" in the run's folder and a printout paginates it. A
// result list is written by its store's thread; its print or preview runs
// once the store reports the file written.

#include <cerrno>
#include <cstring>

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/utils.h>

#include "app/frame/DefaultPrinter.h"
#include "app/frame/PrintToFile.h"
#include "config/ovConfig.h"
#include "app/frame/main.h"
#include "platform/PrivateTempFolder.h"
#include "platform/TextFileWriter.h"
#include "search/SearchResultDataStore.h"
#include "views/OutputSetup.h"
#include "views/LazyPrintPreview.h"
#include "views/PrintPreviewFrame.h"
#include "views/Printout.h"
#include "views/ovFDOutput.h"
#include "views/ovFWOutput.h"

namespace {

const char* const kProduct = "Olvex";
const char* const kPrintFileName = "PrintPreview.txt";
// Where a print into a file is written first, in the run's folder.
const char* const kStagedPrintName = "PrintToFile";

// The duplicates list prints the columns it shows; other output has no
// columns to choose.
void SetPrintColumns(Printout& printout, OutputSetup* output)
{
    if (ovConfig::Get()->Getmode() != 1)
        return;
    wxArrayShort columns;
    output->GetDuplicatesOutput()->GetPrintColumns(columns);
    printout.SetColumnsShown(std::vector<short>(columns.begin(), columns.end()));
}

bool IsDiskFull(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

// The lines that tell a print failed for want of room in the temporary
// folder, where it writes first.
wxString TemporaryFolderFull()
{
    return "\n" + wxString::Format(_("The disk of the temporary folder is full: printing needs room there.\n"
                                     "Temporary folder: %s"),
                                   platform::GetTempFolder());
}

}  // namespace

void ovMain::OnPrint(wxCommandEvent& /*event*/)
{
    PrintResults(true);
}

void ovMain::OnPrintPreview(wxCommandEvent& /*event*/)
{
    PrintOrPreview(PRINT_PREVIEW);
}

void ovMain::PrintResults(bool prompt)
{
    m_printPrompt = prompt;
    PrintOrPreview(PRINT_PRINT);
}

void ovMain::PrintOrPreview(int action)
{
    wxBusyCursor busy;
    const wxString path = ovConfig::GetSessionTempDir(true) + kPrintFileName;
    if (wxFileExists(path))
        wxRemoveFile(path);
    m_pendingPrint = PRINT_NONE;
    if (!WriteOutputToFile(path))
        return;
    if (ovConfig::Get()->Getmode() == 1 ||
        m_outputSetup->GetFindFilesOutput()->GetSelection() == ovFWOutput::kMessagesPage) {
        RunPrintAction(action, path);
        return;
    }
    m_pendingPrint = action;
}

void ovMain::RunPendingPrint(int action, const wxString& path, const platform::WriteOutcome& outcome)
{
    if (outcome.givenUp)
        return;
    AnswerSave([this, action, path, outcome] {
        if (outcome.written)
            RunPrintAction(action, path);
        else
            TellPrintNotWritten(path, outcome);
    });
}

void ovMain::RunPrintAction(int action, const wxString& path)
{
    if (action == PRINT_PREVIEW)
        PrintPreview(path);
    else if (action == PRINT_PRINT)
        Print(path, m_printPrompt);
}

bool ovMain::WriteOutputToFile(const wxString& path)
{
    ovFWOutput* findFiles = m_outputSetup->GetFindFilesOutput();
    const int mode = ovConfig::Get()->Getmode();
    if (mode != 1 && findFiles->GetSelection() != ovFWOutput::kMessagesPage) {
        qor::SearchResultDataStore* store = GetTargetResultStore();
        if (store == nullptr)
            return false;
        store->SaveResults(path, SearchHeader(), ovConfig::Get()->GetFindWhat(), false, false, false);
        return true;
    }
    // The text to print is a copy of this run: it need not wait for the disk.
    platform::WriteOutcome outcome;
    if (mode == 1) {
        platform::TextFileWriter file;
        if (file.Open(path))
            m_outputSetup->GetDuplicatesOutput()->WriteResults(file);
        outcome = file.Commit(false);
    } else {
        outcome = platform::WriteTextFile(path, findFiles->GetMessagesText(), false);
    }
    if (!outcome.written)
        TellPrintNotWritten(path, outcome);
    return outcome.written;
}

void ovMain::TellPrintNotWritten(const wxString& path, const platform::WriteOutcome& outcome)
{
    // Never the printer's message: what failed is the program's own write,
    // and on a full disk the person can make room.
    wxString text = platform::WriteFailureText(_("Not able to create file"), path, outcome);
    if (IsDiskFull(outcome.error))
        text << TemporaryFolderFull();
    TellWriteFailure(text, kProduct);
}

void ovMain::TellPrintIntoFileNotWritten(const PrintIntoFile& into)
{
    const wxString first = _("Not able to create file");
    wxString text = into.words.empty()
                        ? platform::WriteFailureText(first, into.file, into.outcome, platform::WrittenContent::Print)
                        : platform::WriteFailureText(first, into.file, into.words);
    const bool full = IsDiskFull(into.outcome.error) || into.words.EndsWith(wxSysErrorMsgStr(ENOSPC)) ||
                      into.words.EndsWith(wxSysErrorMsgStr(EDQUOT));
    if (into.inTemporaryFolder && full)
        text << TemporaryFolderFull();
    TellWriteFailure(text, kProduct);
}

bool ovMain::Print(const wxString& path, const bool& prompt, wxWindow* parent)
{
    const wxString problem = _("There was a problem printing.\nPerhaps your current printer is not set correctly?");
    if (!prompt && !HasDefaultPrinter()) {
        m_dialogs->MessageBox(problem, kProduct, wxOK);
        return false;
    }
    Printout printout(_("Printing "));
    printout.fileToPrint = path;
    SetPrintColumns(printout, m_outputSetup);
    printout.SetPrintData(nullptr);
    wxPrintDialogData dialogData(printout.GetPrintData());
    if (!m_printData)
        m_printData = std::make_unique<wxPrintData>(printout.GetPrintData());
    dialogData.SetPrintData(*m_printData);
    if (!prompt && dialogData.GetToPage() == 0)
        dialogData.SetToPage(32000);
    wxPrinter printer(&dialogData);
    bool printed = false;
    bool failed = false;
    PrintIntoFile into;
    {
        PrintToFileWatch watch(ovConfig::GetSessionTempDir(true) + kStagedPrintName);
        printed = printer.Print(parent != nullptr ? parent : this, &printout, prompt);
        failed = !printed && wxPrinter::GetLastError() == wxPRINTER_ERROR;
        into = watch.Finish(printed);
    }
    if (!into.file.empty() && !into.outcome.written) {
        // The print into the file the person chose is not there whole: no
        // printer is to blame.
        TellPrintIntoFileNotWritten(into);
        return false;
    }
    if (!printed) {
        if (failed)
            m_dialogs->MessageBox(problem, kProduct, wxOK);
        return false;
    }
    *m_printData = printer.GetPrintDialogData().GetPrintData();
    ovConfig::Get()->SetPaper(m_printData->GetPaperId());
    ovConfig::Get()->SetOrientation(static_cast<int>(m_printData->GetOrientation()));
    return true;
}

void ovMain::PrintPreview(const wxString& path)
{
    auto* shown = new Printout("Printing");
    auto* printed = new Printout("Printing");
    shown->fileToPrint = path;
    printed->fileToPrint = path;
    SetPrintColumns(*shown, m_outputSetup);
    SetPrintColumns(*printed, m_outputSetup);
    wxPrintDialogData dialogData(shown->GetPrintData());
    auto* preview = new LazyPrintPreview(shown, printed, &dialogData, [this, path](bool prompt, wxWindow* parent) {
        return Print(path, prompt, parent);
    });
    if (!preview->IsOk()) {
        delete preview;
        m_dialogs->MessageBox(_("There was a problem previewing.\nPerhaps your current printer is not set correctly?"),
                              kProduct, wxOK);
        return;
    }
    auto* frame = new PrintPreviewFrame(preview, this, _("Print Preview"), wxPoint(100, 100), wxSize(600, 650),
                                     wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, "frame");
    frame->Centre(wxBOTH);
    frame->Initialize();
    frame->Show(true);
}
