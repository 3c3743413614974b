// The find-files panel's mode, option and filter controls, its
// regular-expression menus and the notices of the search engines.

#include <algorithm>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/settings.h>

#include "QORThemes/wx/qorchoice.h"
#include "QORThemes/wx/qoroutlinecontainers.h"
#include "config/ovConfig.h"
#include "dialogs/FWSetup.h"
#include "search/SearchEvent.h"
#include "dialogs/FileSearchFiltersDialog.h"
#include "dialogs/findfiles/FindFilesHost.h"
#include "dialogs/findfiles/RegexSyntaxMenus.h"
#include "util/PayloadEvent.h"
#include "views/ovListCtrlVirtual.h"

namespace {

// The command (and event type) that shows the find-duplicates panel.
constexpr int kFindDuplicatesCommand = 30099;

// Runs parallel to kSyntaxNames: the index SyntaxIndexOf finds among the names picks the kind here
// and the cached menu in m_regexMenus, so the order must stay the same in both arrays.
const RegexSyntaxKind kSyntaxes[] = {RegexSyntaxKind::Perl, RegexSyntaxKind::Unix, RegexSyntaxKind::Brindle};
const char* const kSyntaxNames[] = {"Perl", "Unix", "Brindle"};

// The syntax the choice names, by its translated name; -1 for none.
int SyntaxIndexOf(const wxString& choice)
{
    // The bound 3 is the length of both arrays written out, so a new syntax needs it raised as
    // well. The names are compared in translation because the choice holds translated text.
    for (int i = 0; i < 3; ++i)
        if (choice == wxGetTranslation(kSyntaxNames[i]))
            return i;
    return -1;
}

}  // namespace

// Hands over to the find-duplicates panel by an event to the frame, then puts the mark back on the
// find-files radio, because this panel still stands for finding files when it is shown again.
void FWSetup::OnFindDuplicatesRadio(wxCommandEvent& event)
{
    if (event.IsChecked() && m_host != nullptr) {
        const wxEventType type = kFindDuplicatesCommand;
        // The event is queued, not processed here, so the frame acts on it after this handler has
        // returned and the radio below is already set back.
        m_host->GetFrameEventHandler()->AddPendingEvent(wxCommandEvent(type, kFindDuplicatesCommand));
    }
    m_findFilesRadio->SetValue(true);
}

void FWSetup::OnCancel(wxCommandEvent& /*event*/)
{
    StopSearch();
}

// One button starts, pauses and resumes; the state read from its label picks the action. While
// searching, criteria 0 pauses the content search and 1 the name search; another value does
// nothing.
void FWSetup::OnStartButton(wxCommandEvent& /*event*/)
{
    switch (GetStartState()) {
    case StartLabelState::Idle:
        OnStart();
        break;
    case StartLabelState::Searching:
        if (ovConfig::Get()->GetFWSearchCriteria() == 0)
            PauseContentSearch();
        else if (ovConfig::Get()->GetFWSearchCriteria() == 1)
            PauseNameSearch();
        break;
    case StartLabelState::Paused:
        ResumeSearch();
        break;
    }
}

// The state has no field of its own here: it is worked out from the label that SetStartState
// wrote. Any other text put on the button would therefore change what the next click does.
StartLabelState FWSetup::GetStartState() const
{
    return StartLabelStateOf(m_start->GetLabel());
}

bool FWSetup::IsIdle() const
{
    return GetStartState() == StartLabelState::Idle;
}

void FWSetup::SetStartState(StartLabelState state)
{
    m_start->SetLabel(StartLabelFor(state));
}

void FWSetup::EnableModeRadios(bool on)
{
    m_findFilesRadio->Enable(on);
    m_findDuplicatesRadio->Enable(on);
}

void FWSetup::OnSearchSubdirectoriesCheck(wxCommandEvent& event)
{
    ovConfig::Get()->SetSearchSubdirectories(event.IsChecked());
}

void FWSetup::OnIgnoreHiddenCheck(wxCommandEvent& event)
{
    ovConfig::Get()->SetIgnoreHiddenDirectories(event.IsChecked());
}

void FWSetup::OnNonMatchingLinesCheck(wxCommandEvent& event)
{
    // The two options exclude each other. Checking this one clears and greys the partner;
    // unchecking it frees the partner again, still cleared. SetValue on a check box sends no
    // event, so the partner's handler does not run in answer.
    m_matchIfNotFound->SetValue(false);
    m_matchIfNotFound->Enable(!event.IsChecked());
    event.Skip();
}

void FWSetup::OnMatchIfNotFoundCheck(wxCommandEvent& event)
{
    m_nonMatchingLines->SetValue(false);
    m_nonMatchingLines->Enable(!event.IsChecked());
    event.Skip();
}

void FWSetup::OnRegexCheck(wxCommandEvent& event)
{
    m_syntax->Enable(m_regexCheck->GetValue());
    m_regexButton->Enable(m_regexCheck->GetValue());
    // The non-matching options belong to a content search, so the refresh that greys them runs in
    // name mode only.
    if (m_nameRadio->GetValue())
        UpdateNameModeControls();
    event.Skip();
}

void FWSetup::OnFileContentsCheck(wxCommandEvent& event)
{
    m_fileNameCheck->Disable();
    m_folderNameCheck->Disable();
    // The stored criteria, 0 for contents and 1 for names, is what the start, pause and finish
    // code asks for, not the radio buttons.
    ovConfig::Get()->SetFWSearchCriteria(0);
    m_contentsRadio->SetValue(true);
    // Should both boxes be checked, the non-matching lines win: the second argument becomes true
    // && !true, so the rule is asked with (true, false) and not with two options that exclude each
    // other.
    const MatchOptionEnabling enabling =
        MatchOptionEnablingFor(m_nonMatchingLines->GetValue(), m_matchIfNotFound->GetValue() &&
                                                                   !m_nonMatchingLines->GetValue());
    m_nonMatchingLines->Enable(enabling.nonMatchingLines);
    m_matchIfNotFound->Enable(enabling.matchIfNotFound);
    // A content search has no choice of method, so the control goes to its first entry and is
    // greyed. The method held in the settings is not written here.
    m_method->SetSelection(0);
    m_method->Disable();
    m_regexCheck->Enable();
    m_syntax->Enable(m_regexCheck->GetValue());
    m_regexButton->Enable(m_regexCheck->GetValue());
    UpdateFindWhatField(false, false);
    UpdateFilterSummary();
    ShowReadyStatus();
    RefreshFindWhatHint(false, true);
    event.Skip();
}

void FWSetup::OnNameRadio(wxCommandEvent& event)
{
    ovConfig::Get()->SetFWSearchCriteria(1);
    CutFindWhatAtLineBreak();
    m_nameRadio->SetValue(true);
    UpdateNameModeControls();
    m_method->Enable();
    UpdateFilterSummary();
    ShowReadyStatus();
    RefreshFindWhatHint(false, true);
    m_fileNameCheck->Enable();
    m_folderNameCheck->Enable();
    event.Skip();
}

// Shared by OnNameRadio and OnRegexCheck. The two options for non-matching text are greyed but
// keep their values, so OnFileContentsCheck can work out their enabling from them later.
void FWSetup::UpdateNameModeControls()
{
    m_nonMatchingLines->Disable();
    m_matchIfNotFound->Disable();
    m_regexCheck->Enable();
    m_syntax->Enable(m_regexCheck->GetValue());
    m_regexButton->Enable(m_regexCheck->GetValue());
    UpdateFindWhatField(false, true);
}

void FWSetup::OnSearchMethodChoice(wxCommandEvent& event)
{
    // Maps the entry's position to the stored method: entries 0, 1 and 2 store 1, 3 and 4. Picking
    // the third entry stores 4, one of the two values that OnStart may replace by the standard
    // search. No selection is -1 and leaves the setting alone.
    static const int kMethods[] = {1, 3, 4};
    const int item = m_method->GetSelection();
    if (item >= 0 && item < 3)
        ovConfig::Get()->SetFWUseFileIndex(kMethods[item]);
    event.Skip();
}

void FWSetup::OnFileFilters(wxCommandEvent& /*event*/)
{
    {
        // The inner block destroys the dialog before the summary is rebuilt. The result of
        // ShowModal is not asked for, so the summary is refreshed after a cancel too.
        FileSearchFiltersDialog dialog(this, 10024, _("File filters"), wxDefaultPosition, wxSize(400, 300));
        dialog.ShowModal();
    }
    UpdateFilterSummary();
}

void FWSetup::OnRegexButton(wxCommandEvent& /*event*/)
{
    ShowRegexMenu();
}

void FWSetup::ShowRegexMenu()
{
    const int syntax = SyntaxIndexOf(m_syntax->GetComboBox()->GetValue());
    // GetRegexMenu uses the index unchecked, so a text that names no syntax has to end here.
    if (syntax < 0)
        return;
    // A menu has an invoking window while it is popped up, so a second request during that time is
    // ignored.
    wxMenu* menu = GetRegexMenu(syntax);
    if (menu->GetInvokingWindow() == nullptr)
        PopupMenu(menu);
}

// Builds the menu of one syntax at its first use and returns the same one from then on. The index
// must be 0 to 2. m_regexMenus keeps ownership, so the caller must not delete the pointer.
wxMenu* FWSetup::GetRegexMenu(int syntax)
{
    std::unique_ptr<wxMenu>& menu = m_regexMenus[syntax];
    if (menu)
        return menu.get();
    menu = std::make_unique<wxMenu>();
    // GTK takes what follows a Tab in a menu label for an accelerator and
    // drops it when it is none: the description stands in a second column
    // of thin blanks instead, measured in the menu's font.
    const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // Passes the font explicitly, since the panel's own font may differ from the one the menu is
    // measured for.
    auto width = [&](const wxString& text) {
        int x = 0;
        GetTextExtent(text, &x, nullptr, nullptr, nullptr, &font);
        return x;
    };
    const std::vector<RegexMenuItem>& items = RegexMenuItems(kSyntaxes[syntax]);
    int column = 0;
    for (const RegexMenuItem& item : items)
        column = std::max(column, width(wxString::FromUTF8(item.token)));
    // The gap after the widest token is two capital Ms. With tokens 20 and 50 pixels wide and a
    // gap of 24, the column is 74, and both tokens are filled up to at least that.
    column += width("MM");
    for (const RegexMenuItem& item : items) {
        const wxString label = RegexMenuLabel(item);
        wxString token = label.BeforeFirst('\t');
        // Adds one thin blank per pass, so the end may overshoot the column by less than one
        // blank. The limit of 200 characters ends the loop even where the font gives the blank no
        // width.
        while (width(token) < column && token.length() < 200)
            token += wxUniChar(0x2009);
        menu->Append(item.id, token + label.AfterFirst('\t'));
    }
    return menu.get();
}

void FWSetup::OnRegexMenu(wxCommandEvent& event)
{
    const int syntax = SyntaxIndexOf(m_syntax->GetComboBox()->GetValue());
    // Without a known syntax the id is looked up as Perl, and the result is kept only if its caret
    // belongs somewhere other than the end. A two-character text with offset 1 goes in; one with
    // offset 2 is dropped.
    const RegexInsertion insertion =
        RegexInsertionFor(syntax < 0 ? RegexSyntaxKind::Perl : kSyntaxes[syntax], event.GetId());
    if (syntax < 0 && insertion.caretOffset == static_cast<long>(insertion.text.length()))
        return;  // a plain token needs the syntax that lists it
    InsertIntoFindWhat(insertion.text, insertion.caretOffset);
}

// Inserts at the start of a selection without replacing it. With characters 3 to 7 selected, the
// text goes in at 3, the old characters move behind it, and a caret offset of 1 leaves the caret
// at 4.
void FWSetup::InsertIntoFindWhat(const wxString& text, long caretOffset)
{
    wxTextCtrl* box = GetFindWhatCtrl();
    // Read before the focus comes: GTK selects a whole entry that gains it.
    long from = 0;
    long to = 0;
    box->GetSelection(&from, &to);
    if (from == to)
        from = box->GetInsertionPoint();
    box->SetFocus();
    // Setting the point again collapses a selection to its start.
    box->SetInsertionPoint(from);
    // The hint is not user input, so it gives way to the inserted text. ChangeValue does this
    // without a text event, and the start returns to 0 because the old position went with the
    // hint.
    if (IsFindWhatHint(box->GetValue())) {
        box->ChangeValue(wxString());
        from = 0;
    }
    box->WriteText(text);
    box->SetInsertionPoint(from + caretOffset);
}

namespace {

// The sink is created at first use and shared by the whole class, so setting it affects every
// panel.
FWSetup::MessageSink& Sink()
{
    static FWSetup::MessageSink sink;
    return sink;
}

}  // namespace

// An empty function brings the message boxes back, since ShowMessage tests the sink before calling
// it.
void FWSetup::SetMessageSink(MessageSink sink)
{
    Sink() = std::move(sink);
}

// With a sink set, no box opens and the style is dropped, so the call returns without waiting for
// the user.
void FWSetup::ShowMessage(const wxString& text, const wxString& caption, long style)
{
    if (Sink()) {
        Sink()(text, caption);
        return;
    }
    wxMessageBox(text, caption, style, this);
}

// --- notices of the search manager and the result stores --------------------

void FWSetup::OnSearchEnded(qor::PayloadEvent& /*event*/)
{
    // Marks just the search side as ended. UpdateProgress still waits for the pending results and
    // the store before it finishes the run.
    m_searchDone = true;
    if (m_host != nullptr)
        m_host->SetSearchRunning(false);
}

void FWSetup::OnSearchWarning(qor::PayloadEvent& event)
{
    const wxString text = event.GetString();
    // Written before the message box, which blocks until it is closed, so the text already stands
    // in the output meanwhile.
    if (m_host != nullptr)
        m_host->AddOutputTextAndShow(text, false);
    ShowMessage(text, _("Warning"), wxOK | wxICON_EXCLAMATION);
}

void FWSetup::OnSortStarted(qor::PayloadEvent& /*event*/)
{
    EnableModeRadios(false);
    m_start->Disable();
    m_cancel->Disable();
    if (m_host != nullptr)
        m_host->UpdateStatusText(_("Sorting results, please wait..."), 0);
}

void FWSetup::OnSortFinished(qor::PayloadEvent& /*event*/)
{
    EnableModeRadios(true);
    // A save asked for during the sort runs now: Start stays greyed until
    // it has ended (OnResultSaved).
    m_start->Enable(!IsSaveUnderWay());
    m_cancel->Enable();
    if (m_host == nullptr)
        return;
    if (ovListCtrlVirtual* list = m_host->GetTargetResultList())
        list->OnSortFinished();
    m_host->UpdateStatusText(wxString(), 0);
}

void FWSetup::OnSavingResult(qor::PayloadEvent& /*event*/)
{
    m_start->Disable();
    if (m_host == nullptr)
        return;
    // Blocked until OnResultSaved lifts it, so the end of a save has to be reported after a
    // failure as well.
    if (ovListCtrlVirtual* list = m_host->GetTargetResultList())
        list->BlockMouseEvents();
    m_host->UpdateStatusText(_("Saving result..."), 0);
}

void FWSetup::OnResultSaved(qor::PayloadEvent& event)
{
    // The list and the panel take input again. The frame tells why a file
    // was not written, or runs the print that waited for it; the status bar
    // never reads as after a good save then.
    if (m_host != nullptr) {
        if (ovListCtrlVirtual* list = m_host->GetTargetResultList())
            list->UnblockMouseEvents();
        const platform::WriteOutcome outcome = qor::SaveOutcomeOf(event);
        // A save that was given up also reads as ready; the failure text is for an outcome that is
        // neither written nor given up.
        m_host->UpdateStatusText(outcome.written || outcome.givenUp ? _("Ready") : _("Not able to create file"), 0);
    }
    // Stands outside the host test, so Start comes back even without a host.
    m_start->Enable();
}
