// The find-files panel between its controls and the settings object: load,
// save, enabling around a search, the find-what boxes and their hints, the
// file-mask history and the status-bar summaries.

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/settings.h>

#include "QORThemes/wx/appimagelists.h"
#include "QORThemes/wx/qorchoice.h"
#include "QORThemes/wx/qoroutlinecontainers.h"
#include "config/ovConfig.h"
#include "dialogs/FWSetup.h"
#include "dialogs/SearchPathListCtrl.h"
#include "dialogs/findfiles/FindFilesHost.h"
#include "dialogs/findfiles/FindFilesSummaries.h"

namespace {

constexpr int kMultiLineIcon = 34;
constexpr int kSingleLineIcon = 40;

}  // namespace

void FWSetup::LoadSettings()
{
    // The settings object is the source here: each control is set from it, and the calls further
    // down read it again for the search mode and the filters.
    ovConfig* config = ovConfig::Get();
    m_findWhatHistory = config->GetFindWhatHistory();
    m_findFilesRadio->SetValue(true);
    m_findDuplicatesRadio->SetValue(false);
    // This must come before UpdateFindWhatField, which copies the text it finds here into both
    // find-what boxes, and before the hint is refreshed.
    GetFindWhatCtrl()->ChangeValue(config->GetFindWhat());
    m_matchCase->SetValue(config->GetFWMatchCase());
    m_wholeWord->SetValue(config->GetFWWholeWords());
    m_regexCheck->SetValue(config->GetFWUseRegex());
    const int syntax = config->GetFWRegexType();
    // A stored type outside 0 to 2 selects entry 0, so -1 or 7 both end up on the first syntax.
    m_syntax->GetComboBox()->SetSelection(syntax >= 0 && syntax <= 2 ? syntax : 0);
    UpdateMatchOptionChecks();
    m_fileNameCheck->SetValue(config->GetSearchFileNames() != 0);
    m_folderNameCheck->SetValue(config->GetSearchFolderNames() != 0);
    m_regexButton->Enable(config->GetFWUseRegex());
    m_ignoreFiles->GetTextCtrl()->ChangeValue(config->GetFWIgnoreFiles());
    m_ignoreFolders->GetTextCtrl()->ChangeValue(config->GetFWIgnoreDirectories());

    qorThemes::qorComboBox* types = GetFileTypeBox();
    types->Clear();
    m_fileTypeHistory = config->GetFWFileTypeHistory();
    // SaveSettings writes m_fileTypeHistory back, so the default masks become the stored history
    // from the first save on.
    if (m_fileTypeHistory.empty())
        FillDefaultFileTypes();
    // "*.*" is a fixed first item of the list and is kept out of m_fileTypeHistory, here as in
    // CommitFileType.
    types->Append("*.*");
    types->Append(m_fileTypeHistory);
    types->ChangeValue(config->GetFWFileType().empty() ? wxString("*.*") : config->GetFWFileType());

    // Criteria 0 means a search in contents; any other value is treated as a search by name.
    // SaveSettings writes just 0 or 1.
    if (config->GetFWSearchCriteria() == 0) {
        m_syntax->Enable(config->GetFWUseRegex());
        m_regexButton->Enable(config->GetFWUseRegex());
        m_contentsRadio->SetValue(true);
        m_method->SetSelection(0);
        m_method->Disable();
        // The panel opens in single-line form with the toggle left usable.
        UpdateFindWhatField(false, false);
        m_fileNameCheck->Disable();
        m_folderNameCheck->Disable();
    } else {
        m_method->Enable();
        m_nameRadio->SetValue(true);
        m_fileNameCheck->Enable();
        m_folderNameCheck->Enable();
        m_method->SetSelection(0);
        m_method->Hide();
        config->SetFWUseFileIndex(1);
        UpdateNameModeControls();
    }
    SetSubdirectoryChecks(config->GetSearchSubdirectories(), config->GetIgnoreHiddenDirectories());
    // The handler is called directly with a made-up event, so the find-where box gets the same
    // treatment as when the user leaves it.
    wxFocusEvent lost(wxEVT_KILL_FOCUS);
    OnFindWhereKillFocus(lost);
    // This runs last among the find-what steps, because the hint depends on the search mode and on
    // whether the loaded text is empty.
    RefreshFindWhatHint(false, false);
    UpdateFilterSummary();
}

void FWSetup::SaveSettings()
{
    ovConfig* config = ovConfig::Get();
    config->SetFindWhatHistory(m_findWhatHistory);
    config->SetSearchFileNames(m_fileNameCheck->GetValue() ? 1 : 0);
    config->SetSearchFolderNames(m_folderNameCheck->GetValue() ? 1 : 0);
    // The text is taken through GetFindWhatText, so a hint standing in the box is saved as an
    // empty search.
    wxString findWhat = GetFindWhatText();
    // Line ends are reduced to "\n" first and then widened, so an existing "\r\n" does not become
    // "\r\r\n". For example "a\r\nb\nc" turns into "a\nb\nc" and then "a\r\nb\r\nc".
    findWhat.Replace("\r\n", "\n");
    findWhat.Replace("\n", "\r\n");
    config->SetFindWhat(findWhat);
    config->SetFWMatchCase(m_matchCase->GetValue());
    config->SetFWWholeWords(m_wholeWord->GetValue());
    config->SetFWUseRegex(m_regexCheck->GetValue());
    config->SetFWRegexType(m_syntax->GetComboBox()->GetSelection());
    config->SetFWDisplayNoMatchLines(m_nonMatchingLines->GetValue());
    config->SetFWMatchNoMatchFiles(m_matchIfNotFound->GetValue());
    config->SetFWIgnoreFiles(m_ignoreFiles->GetTextCtrl()->GetValue());
    config->SetFWIgnoreDirectories(m_ignoreFolders->GetTextCtrl()->GetValue());
    config->SetFWFileTypeHistory(m_fileTypeHistory);
    config->SetFWFileType(GetFileTypeBox()->GetValue());
    config->SetFWSearchCriteria(m_contentsRadio->GetValue() ? 0 : 1);
    config->SetSearchSubdirectories(m_searchSubdirectories->GetValue());
    config->SetIgnoreHiddenDirectories(m_ignoreHidden->GetValue());
    config->SetFWUseFileIndex(1);
    // The result page in front, never the Messages page behind it.
    if (m_host != nullptr)
        config->SetFWSendResults(m_host->GetSelectedResultPage() != 0 ? 1 : 0);
}

// Switching off disables the listed controls whatever the mode. Switching on must not undo rules
// set elsewhere, so controls that depend on the mode or on the regex box are handled apart from
// the plain lists.
void FWSetup::EnableControls(bool on)
{
    m_fileNameCheck->Enable(on);
    m_folderNameCheck->Enable(on);
    m_locations.Enable(on);
    GetFindWhatCtrl()->Enable(on);
    // The casts give the braced list one element type; pointers to different control classes would
    // not let the loop deduce it.
    for (wxWindow* control : {static_cast<wxWindow*>(m_wholeWord), static_cast<wxWindow*>(m_matchCase),
                              static_cast<wxWindow*>(m_contentsRadio), static_cast<wxWindow*>(m_nameRadio),
                              static_cast<wxWindow*>(m_fileTypes), static_cast<wxWindow*>(m_ignoreFolders),
                              static_cast<wxWindow*>(m_ignoreFiles)})
        control->Enable(on);
    if (m_contentsRadio->GetValue()) {
        m_regexCheck->Enable(on);
        // With the regex box unticked the syntax choice is left alone, so it stays disabled when
        // the search ends.
        if (m_regexCheck->GetValue())
            m_syntax->Enable(on);
        if (on) {
            // The two options can limit each other, so they are worked out again from the settings
            // rather than simply enabled.
            UpdateMatchOptionChecks();
        } else {
            m_nonMatchingLines->Disable();
            m_matchIfNotFound->Disable();
        }
    }
    for (wxWindow* control : {static_cast<wxWindow*>(m_historyButton), static_cast<wxWindow*>(m_favoritesButton),
                              static_cast<wxWindow*>(m_regexCheck)})
        control->Enable(on);
    if (m_regexCheck->GetValue())
        m_regexButton->Enable(on);
    for (wxWindow* control : {static_cast<wxWindow*>(m_searchSubdirectories), static_cast<wxWindow*>(m_ignoreHidden),
                              static_cast<wxWindow*>(m_addFolder), static_cast<wxWindow*>(m_addFile),
                              static_cast<wxWindow*>(m_addRemote), static_cast<wxWindow*>(m_findWhere),
                              static_cast<wxWindow*>(m_fileFilters)})
        control->Enable(on);
    // LoadSettings disables m_method for a contents search, and this condition keeps the end of a
    // search from enabling it.
    if (ovConfig::Get()->GetFWSearchCriteria() == 1)
        m_method->Enable(on);
}

wxString FWSetup::GetFindWhatText() const
{
    // A hint is real text in the box, so code that wants the user's input has to come through here
    // rather than read the control.
    const wxString text = GetFindWhatCtrl()->GetValue();
    return IsFindWhatHint(text) ? wxString() : text;
}

// Swaps m_contentBox, the multi-line form, with m_nameBox, the single-line one. singleOnly wins
// over multiLine and also locks the toggle button.
void FWSetup::UpdateFindWhatField(bool multiLine, bool singleOnly)
{
    m_toggleBox->Enable(!singleOnly);
    if (singleOnly)
        multiLine = false;
    // The text is read before m_multiLine and the visible box change, then written to both, so it
    // survives a switch in either direction.
    const wxString text = GetFindWhatCtrl()->GetValue();
    m_contentBox->GetTextCtrl()->ChangeValue(text);
    m_nameBox->GetTextCtrl()->ChangeValue(text);
    m_multiLine = multiLine;
    m_contentBox->Show(multiLine);
    m_nameBox->Show(!multiLine);
    wxBitmap bitmap;
    GetAppBitmapSmall(bitmap, multiLine ? kMultiLineIcon : kSingleLineIcon, 0);
    // If no icon could be loaded, the button keeps the picture it has.
    if (bitmap.IsOk()) {
        const wxImage image = bitmap.ConvertToImage();
        // Multiplying before dividing keeps the integer result: a width of 16 gives 48 / 4 = 12,
        // whereas 3 / 4 on its own would be 0.
        m_toggleBox->SetBitmap(
            wxBitmap(image.Scale(bitmap.GetWidth() * 3 / 4, bitmap.GetHeight() * 3 / 4, wxIMAGE_QUALITY_HIGH)));
    }
    // Showing and hiding windows does not rearrange the sizer by itself, so the visible box gets
    // its space here.
    Layout();
    Refresh();
}

void FWSetup::UpdateMatchOptionChecks()
{
    // Both ticks and enabling come from the settings, not from the check boxes. A changed option
    // has to be stored before this is called, or the old tick comes back.
    const ovConfig* config = ovConfig::Get();
    const MatchOptionEnabling enabling =
        MatchOptionEnablingFor(config->GetFWDisplayNoMatchLines(), config->GetFWMatchNoMatchFiles());
    m_nonMatchingLines->Enable(enabling.nonMatchingLines);
    m_matchIfNotFound->Enable(enabling.matchIfNotFound);
    m_nonMatchingLines->SetValue(config->GetFWDisplayNoMatchLines());
    m_matchIfNotFound->SetValue(config->GetFWMatchNoMatchFiles());
}

// Takes the typed mask into the history and rebuilds the drop-down list from it. An empty box
// turns into "*.*", which is not recorded.
void FWSetup::CommitFileType()
{
    qorThemes::qorComboBox* types = GetFileTypeBox();
    const wxString text = types->GetValue();
    if (text.empty()) {
        types->ChangeValue("*.*");
        return;
    }
    // "*.*" is already the fixed first item, so recording it would list it twice.
    if (text.IsSameAs("*.*", false))
        return;
    AddToHistory(text, m_fileTypeHistory);
    types->Clear();
    types->Append("*.*");
    types->Append(m_fileTypeHistory);
    // Clearing the list can take the typed text with it, so it is put back from index 0, where
    // AddToHistory is expected to leave the newest mask.
    types->ChangeValue(m_fileTypeHistory[0]);
}

void FWSetup::FillDefaultFileTypes()
{
    // Each string is one history entry, even where it joins several masks with semicolons.
    for (const char* masks : {"*.txt", "*.htm;*.html;", "*.css;*.js;*.php", "*.c;*.cpp;*.h;*.hpp", "*.jav;*.java",
                              "*.doc;*.docx", "*.pdf"})
        m_fileTypeHistory.Add(masks);
}

void FWSetup::UpdateFilterSummary()
{
    if (m_host == nullptr)
        return;
    // The summaries describe the stored filters, so changes must be in the settings before this is
    // called.
    const ovConfig* config = ovConfig::Get();
    m_host->UpdateStatusText(
        FilterSummaryText(config->GetFWDateFilterCheck(), config->GetFWSizeFilterCheck(), config->GetFWAttrFilterCheck()),
        2);
    m_host->UpdateStatusText(EncodingSummaryText(config->GetFWSearchCriteria() == 0, config->GetFWUseEncoding(),
                                                 config->GetFWFileEncoding()),
                             1);
}

// On gaining focus a hint is removed so that typing starts in an empty box. Otherwise an empty
// box, or one showing a hint, gets the hint of the current mode in grey, unless it has the focus.
void FWSetup::RefreshFindWhatHint(bool focusGained, bool modeSwitched)
{
    // After a mode switch the settings must already hold the new mode, because the old hint is
    // looked up with the opposite of this value.
    const bool nameSearch = ovConfig::Get()->GetFWSearchCriteria() != 0;
    qorThemes::qorTextCtrl* box = GetFindWhatCtrl();
    const wxString text = box->GetValue();
    // Typed text takes the field's own colour, the theme's where one is on.
    if (focusGained) {
        if (IsFindWhatHint(text))
            box->ChangeValue(wxString());
        box->Recolour();
        return;
    }
    // After a switch the box may still show the other mode's hint.
    const bool showsHint = text.empty() || text == FindWhatHint(modeSwitched ? !nameSearch : nameSearch) ||
                           IsFindWhatHint(text);
    if (showsHint && !box->HasFocus()) {
        box->ChangeValue(FindWhatHint(nameSearch));
        box->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    } else {
        box->Recolour();
    }
    box->Refresh();
}

void FWSetup::FillFindWhereBox()
{
    qorThemes::qorComboBox* box = GetFindWhereBox();
    // The text is kept aside because rebuilding the list can lose it.
    const wxString text = box->GetValue();
    box->Clear();
    // Items follow the order of m_locationHistory, so a list index is also a history index. With
    // three paths, these are 0 to 2 and the clear entry is 3.
    for (const wxString& path : m_locationHistory)
        box->Append(SearchLocationList::GetDisplayText(path));
    if (!m_locationHistory.empty())
        box->Append(_("<clear history>"));
    box->ChangeValue(text);
}

void FWSetup::SaveLocationHistory()
{
    FillFindWhereBox();
    // The paths themselves are stored, not the display texts shown in the box.
    ovConfig::Get()->SetFindWhatLocationHistory(m_locationHistory);
}
