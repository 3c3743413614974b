/*
 * Shows the theme manager window and passes what the user does in it to the ThemeManagerModel,
 * which holds the themes, the selection and the unsaved edits. Handlers change the model first and
 * then redraw from it, so the controls hold no theme data of their own. A change to the list of
 * themes goes through AfterListChange, while an edit of a colour, font or flag posts
 * EVT_THEME_EDITED, whose handler refreshes the application and the buttons. The model in turn
 * reaches the user through the frame, which it gets in the constructor. Create must run before any
 * other method that touches the controls, and closing only hides the window.
 */
#include "QORThemes/dialogs/bnmanagethemesframe.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/fontdata.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "QORThemes/dialogs/dlgnewtheme.h"
#include "QORThemes/dialogs/managethemeapplicationitem.h"
#include "QORThemes/dialogs/thememanagerdialogs.h"
#include "QORThemes/dialogs/themerowtable.h"
#include "QORThemes/dpiscale.h"
#include "QORThemes/theme.h"
#include "QORThemes/themehost.h"
#include "QORThemes/wx/themedrawing.h"
#include "util/EmbeddedFile.h"

// The lookup for the embedded pictures; LoadPicture relies on it giving null for an unknown name.
const EmbeddedFile* FindImageStrip(const char* name);

// Posted to the frame itself after an edit; see PostThemeEdited and OnThemeEdited.
wxDEFINE_EVENT(EVT_THEME_EDITED, wxCommandEvent);

namespace {

using qorThemes::ThemeManagerModel;

// Holds the category id of one item of the category choice.
class wxCategoryClientData : public wxClientData {
public:
    // The id travels with the item, so the order and the translated labels of the choice do not
    // matter to GetSelectedCategory.
    explicit wxCategoryClientData(int id) : id(id) {}
    int id;
};

wxString GetThemeFileWildcard()
{
    // The wxFileDialog form, a description and a pattern separated by a bar; only the description
    // is translated.
    return _("Themes") + "|*.bn-theme";
}

// Gives a null bitmap both when no picture has that name and when its data does not decode as PNG,
// so callers test IsOk.
wxBitmap LoadPicture(const wxString& name)
{
    const EmbeddedFile* file = FindImageStrip(name.utf8_str());
    if (file == nullptr)
        return wxNullBitmap;
    // The stream reads the embedded data in place; the image is decoded completely before the
    // stream goes away.
    wxMemoryInputStream stream(file->data, file->size);
    const wxImage image(stream, wxBITMAP_TYPE_PNG);
    return image.IsOk() ? wxBitmap(image) : wxNullBitmap;
}

}  // namespace

// Registers the class with wx's run-time class information without a factory, so it cannot be
// created by name through it.
wxIMPLEMENT_ABSTRACT_CLASS(bnManageThemesFrame, wxFrame);

// clang-format off
wxBEGIN_EVENT_TABLE(bnManageThemesFrame, wxFrame)
    EVT_CLOSE(bnManageThemesFrame::OnClose)
    EVT_CHAR_HOOK(bnManageThemesFrame::OnCharHook)
    EVT_CHOICE(ID_THEME_CHOICE, bnManageThemesFrame::OnSelectTheme)
    EVT_BUTTON(ID_ADD_THEME, bnManageThemesFrame::OnButtonAddTheme)
    EVT_BUTTON(ID_DELETE_THEME, bnManageThemesFrame::OnButtonDeleteTheme)
    EVT_BUTTON(ID_EXPORT_THEME, bnManageThemesFrame::OnButtonExportTheme)
    EVT_BUTTON(ID_REVERT_THEME, bnManageThemesFrame::OnButtonRevertToDefaults)
    EVT_BUTTON(ID_SET_FONT, bnManageThemesFrame::OnButtonSetFont)
    EVT_CHOICE(ID_CATEGORY_CHOICE, bnManageThemesFrame::OnSelectCategory)
    EVT_CHECKBOX(ID_ACTIVE_LINE, bnManageThemesFrame::OnCheckEnableActiveLineColoring)
    EVT_BUTTON(ID_PREVIEW, bnManageThemesFrame::OnClickedPreviewButton)
    EVT_BUTTON(ID_OK, bnManageThemesFrame::OnOkButtonClick)
    EVT_BUTTON(ID_CANCEL, bnManageThemesFrame::OnCancelButtonClick)
    EVT_BUTTON(ID_APPLY, bnManageThemesFrame::OnThemeManagerSaveButtonClick)
    EVT_COMMAND(wxID_ANY, EVT_THEME_EDITED, bnManageThemesFrame::OnThemeEdited)
wxEND_EVENT_TABLE()
// clang-format on

bnManageThemesFrame::bnManageThemesFrame() : m_model(*qorThemes::ThemeLibrary::Get(), *this) {}

bnManageThemesFrame::~bnManageThemesFrame() = default;

wxBitmap bnManageThemesFrame::GetBitmapResource(const wxString& name)
{
    // Only names of this shape have the size suffix that is replaced further down; others get a
    // null bitmap.
    if (!name.StartsWith("images/theme-") || !name.EndsWith("-16.png"))
        return wxNullBitmap;
    const int scale = qorThemes::GetDpiScalePercent();
    if (scale == 100)
        return LoadPicture(name);
    wxString large = name;
    // The suffix "-16.png" is 7 characters long: "images/theme-add-16.png" becomes
    // "images/theme-add-32.png".
    large.replace(large.length() - 7, 7, "-32.png");
    const wxBitmap picture = LoadPicture(large);
    if (scale == 200 || !picture.IsOk())
        return picture;
    const int side = 32 * scale / 100;
    return wxBitmap(picture.ConvertToImage().Rescale(side, side, wxIMAGE_QUALITY_HIGH));
}

bool bnManageThemesFrame::Create(wxWindow* parent, int initialCategory, wxWindowID id, const wxString& title,
                                 const wxPoint& pos, const wxSize& size, long style)
{
    // The constructor sets up only the model; the window comes into being here. On failure no
    // control exists and the model has not been opened.
    if (!wxFrame::Create(parent, id, title, pos, size, style, "frame"))
        return false;
    BuildControls();
    // These two commands come from the popup menu of OnButtonAddTheme, which sends its events to
    // this frame.
    Bind(wxEVT_MENU, &bnManageThemesFrame::OnNewTheme, this, ID_NEW_THEME);
    Bind(wxEVT_MENU, &bnManageThemesFrame::OnImportTheme, this, ID_IMPORT_THEME);
    // Everything below reads the model, so it is opened first. The categories must also be filled
    // before PopulateRows, which asks for the selected one.
    m_model.Open();
    ShowPreviewState();
    FillThemeChoice();
    FillCategories(initialCategory);
    PopulateRows();
    UpdateApplyButton();
    return true;
}

void bnManageThemesFrame::BuildControls()
{
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    auto* panel = new wxPanel(this, ID_PANEL, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxTAB_TRAVERSAL);
    frameSizer->Add(panel, 1, wxEXPAND);
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(panelSizer);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    panelSizer->Add(top, 0, wxALL | wxEXPAND, 5);
    top->Add(new wxStaticText(panel, wxID_STATIC, _("Theme:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_themeChoice = new wxChoice(panel, ID_THEME_CHOICE);
    top->Add(m_themeChoice, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Shared by the four buttons at the top and the preview button at the bottom; an empty `tip`
    // leaves the button without a tooltip.
    const auto iconButton = [&](int buttonId, const char* icon, const wxString& tip) {
        auto* button = new wxBitmapButton(panel, buttonId, GetBitmapResource(icon), wxDefaultPosition,
                                          wxSize(32, 32), wxBU_AUTODRAW);
        if (!tip.empty())
            button->SetToolTip(tip);
        return button;
    };
    m_addButton = iconButton(ID_ADD_THEME, "images/theme-add-16.png", _("Add theme"));
    m_deleteButton = iconButton(ID_DELETE_THEME, "images/theme-delete-16.png", _("Delete theme"));
    m_exportButton = iconButton(ID_EXPORT_THEME, "images/theme-export-16.png", _("Export theme"));
    m_revertButton = iconButton(ID_REVERT_THEME, "images/theme-revert-16.png", _("Revert theme to default"));
    for (wxBitmapButton* button : {m_addButton, m_deleteButton, m_exportButton, m_revertButton})
        top->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // The stretch factor 1 here, and for the rows on the page, gives extra height of the window to
    // the list of colours.
    m_notebook = new wxNotebook(panel, ID_NOTEBOOK);
    panelSizer->Add(m_notebook, 1, wxALL | wxEXPAND, 5);
    auto* page = new wxPanel(m_notebook, ID_ACTIVE_LINE, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    m_notebook->AddPage(page, _("Application"));
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(pageSizer);

    auto* fontRow = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(fontRow, 0, wxALL | wxEXPAND, 5);
    fontRow->Add(new wxStaticText(page, wxID_STATIC, _("Dockable Window Font")), 0, wxALIGN_CENTER_VERTICAL);
    fontRow->Add(new wxStaticText(page, wxID_STATIC, ":"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    m_fontLabel = new wxStaticText(page, wxID_STATIC, _("(Default)"));
    fontRow->Add(m_fontLabel, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    fontRow->Add(new wxButton(page, ID_SET_FONT, _("Set Font...")), 0, wxALL, 5);

    auto* categoryRow = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(categoryRow, 0, wxALL | wxEXPAND, 5);
    categoryRow->Add(new wxStaticText(page, wxID_STATIC, _("Category:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_categoryChoice = new wxChoice(page, ID_CATEGORY_CHOICE);
    categoryRow->Add(m_categoryChoice, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_rows = new wxScrolledWindow(page, ID_ROWS, wxDefaultPosition, wxSize(300, 300), wxVSCROLL | wxBORDER_NONE);
    m_rows->SetBackgroundColour(*wxWHITE);
    m_rows->SetScrollRate(1, 5);
    // Keeps the list usable when the frame is fitted to its contents below; without a minimum the
    // sizer could shrink the scrolled area.
    m_rows->SetMinClientSize(wxSize(600, 300));
    m_rowsSizer = new wxBoxSizer(wxVERTICAL);
    m_rows->SetSizer(m_rowsSizer);
    pageSizer->Add(m_rows, 1, wxALL | wxEXPAND, 5);
    m_activeLine = new wxCheckBox(page, ID_ACTIVE_LINE, _("Enable Active Line Coloring"));
    pageSizer->Add(m_activeLine, 0, wxALL, 5);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    panelSizer->Add(bottom, 0, wxALL | wxEXPAND, 5);
    m_previewIcon = GetBitmapResource("images/theme-preview-16.png");
    // The picture for the switched-on preview is derived from the normal one, so both must exist
    // before ShowPreviewState chooses between them.
    m_previewIconActive = qorThemes::MakeDisabledBitmap(m_previewIcon, 0);
    m_previewButton = iconButton(ID_PREVIEW, "images/theme-preview-16.png", wxString());
    bottom->Add(m_previewButton, 0, wxALL, 10);
    bottom->AddStretchSpacer();
    auto* ok = new wxButton(panel, ID_OK, _("&Ok"));
    // Makes Enter press this button.
    ok->SetDefault();
    bottom->Add(ok, 0, wxALL, 5);
    bottom->Add(new wxButton(panel, ID_CANCEL, _("Cancel")), 0, wxALL, 5);
    m_applyButton = new wxButton(panel, ID_APPLY, _("&Apply"));
    bottom->Add(m_applyButton, 0, wxALL, 5);

    SetSizer(frameSizer);
    // Fits the frame to its contents and makes that its smallest size, so it has to follow the
    // creation of all controls. Centring comes after it because it needs the final size.
    frameSizer->SetSizeHints(this);
    CentreOnParent(wxBOTH);
}

void bnManageThemesFrame::FillThemeChoice()
{
    m_themeChoice->Clear();
    // Items are appended in the order of the model's list, so an item's position in the choice is
    // the model's selection index. OnSelectTheme passes it on unchanged.
    for (const auto& entry : m_model.GetListed())
        m_themeChoice->Append(wxString::FromUTF8((*entry)->name));
    // Setting the selection from code sends no choice event, so OnSelectTheme does not run from
    // here.
    m_themeChoice->SetSelection(m_model.GetSelection());
}

void bnManageThemesFrame::FillCategories(int initialCategory)
{
    for (const qorThemes::ThemeCategory& category : qorThemes::GetThemeCategories(qorThemes::GetThemeHost().kind)) {
        // The choice takes ownership of the client data and deletes it with the item.
        const int item = m_categoryChoice->Append(wxGetTranslation(category.label),
                                                  new wxCategoryClientData(category.id));
        if (category.id == initialCategory) {
            // Remembering the id as well makes the first PopulateRows treat the category as
            // unchanged. If no category has the id `initialCategory`, nothing is selected and
            // GetSelectedCategory answers 0.
            m_categoryChoice->SetSelection(item);
            m_selectedCategory = category.id;
        }
    }
}

int bnManageThemesFrame::GetSelectedCategory() const
{
    // Also answers 0 while the control has not been created yet.
    const int item = m_categoryChoice != nullptr ? m_categoryChoice->GetSelection() : wxNOT_FOUND;
    if (item == wxNOT_FOUND || item >= static_cast<int>(m_categoryChoice->GetCount()))
        return 0;
    auto* data = dynamic_cast<wxCategoryClientData*>(m_categoryChoice->GetClientObject(item));
    return data != nullptr ? data->id : 0;
}

// Rebuilds the whole list of colour rows from the edited theme and the selected category. It is
// called after every change of theme, category or theme list; without an edited theme the list
// stays empty and the active line box unticked.
void bnManageThemesFrame::PopulateRows()
{
    UpdateThemeButtons();
    const int category = GetSelectedCategory();
    // Taken before the rows go, since emptying the list loses the place the user had scrolled to.
    const int position = m_rows->GetViewStart().y;
    m_rows->Scroll(0, 0);
    // True destroys the row windows too; otherwise they would stay behind as children of the
    // scrolled window.
    m_rowsSizer->Clear(true);
    m_activeLine->SetValue(false);
    // Restarts the shading for the new list, so that it does not carry on from the rows just
    // removed.
    ManageThemeApplicationItem::ResetRowShading();
    if (qorThemes::Theme* edited = m_model.GetEditedTheme()) {
        for (const qorThemes::ThemeRow* row : qorThemes::GetThemeRows(category, qorThemes::GetThemeHost().kind)) {
            const qorThemes::ThemeRowColors colors = qorThemes::ResolveThemeRow(*edited, *row);
            // Only these two kinds of row get the "Fg" and "Bg" captions; the other kinds are
            // given empty ones.
            const bool pair =
                row->kind == qorThemes::ThemeRowKind::EditorPair || row->kind == qorThemes::ThemeRowKind::MatchedStringText;
            m_rowsSizer->Add(new ManageThemeApplicationColorItem(m_rows, this, wxGetTranslation(row->label),
                                                                 colors.first, colors.second,
                                                                 pair ? _("Fg") : wxString(),
                                                                 pair ? _("Bg") : wxString()),
                             0, wxEXPAND);
        }
        m_activeLine->SetValue(edited->editorColors.activeLineColoring);
    }
    UpdateFontLabel();
    // The virtual size has to be renewed after the rows changed, or the scrollbar would still fit
    // the old list; the position is restored only after this.
    m_rows->FitInside();
    m_rows->Layout();
    // The same category keeps its place, for example when another theme is selected; a different
    // one starts at the top and is remembered for the next call.
    if (category == m_selectedCategory)
        m_rows->Scroll(0, position);
    else
        m_selectedCategory = category;
}

void bnManageThemesFrame::UpdateThemeButtons()
{
    // The model decides what is allowed for the selected theme, and the buttons only mirror it.
    const ThemeManagerModel::ButtonStates states = m_model.GetButtonStates();
    m_deleteButton->Enable(states.remove);
    m_revertButton->Enable(states.revert);
    m_exportButton->Enable(states.exportTheme);
}

void bnManageThemesFrame::UpdateFontLabel()
{
    m_fontLabel->SetLabel(m_model.GetFontLabel());
}

void bnManageThemesFrame::UpdateApplyButton()
{
    m_applyButton->Enable(m_model.HasUnsavedChanges());
}

void bnManageThemesFrame::PostThemeEdited()
{
    // Queued instead of handled at once, so OnThemeEdited runs after the current handler has
    // returned. wxQueueEvent takes over the event and deletes it.
    wxQueueEvent(this, new wxCommandEvent(EVT_THEME_EDITED));
}

void bnManageThemesFrame::AfterListChange()
{
    // The choice is refilled before the rows, so that both show the selection the model made after
    // adding or removing a theme.
    FillThemeChoice();
    PopulateRows();
    UpdateApplyButton();
}

void bnManageThemesFrame::ShowError(const wxString& message)
{
    qorThemes::GetThemeManagerDialogs().MessageBox(this, message, "Error", wxOK);
}

void bnManageThemesFrame::TellWriteFailure(const wxString& text)
{
    qorThemes::GetThemeManagerDialogs().TellWriteFailure(this, text, "Error");
}

void bnManageThemesFrame::ShowThemeNameExists()
{
    dlgNewTheme::ShowThemeNameExistsMessage(this);
}

bool bnManageThemesFrame::AskYesNo(const wxString& message, const wxString& caption)
{
    // "No" is the default button, so pressing Enter by habit does not confirm.
    return qorThemes::GetThemeManagerDialogs().MessageBox(this, message, caption, wxYES_NO | wxNO_DEFAULT) == wxYES;
}

void bnManageThemesFrame::StoreWindowPosition()
{
    const wxRect rect = GetRect();
    SaveWindowPosition({rect.x, rect.y, rect.width, rect.height});
}

void bnManageThemesFrame::KeepOnScreen()
{
    // Without a parent the window centres on the screen.
    const wxRect parent = GetParent() != nullptr ? GetParent()->GetRect() : wxGetClientDisplayRect();
    const wxSize screen = wxGetDisplaySize();
    // The stored rectangle is checked against the parent and the screen size. An empty result
    // leaves the window where it is; otherwise SetSize both moves and resizes it.
    const auto kept = ThemeManagerModel::KeepOnScreen(LoadWindowPosition(),
                                                      {parent.x, parent.y, parent.width, parent.height}, screen.x,
                                                      screen.y);
    if (kept)
        SetSize(kept->x, kept->y, kept->width, kept->height);
}

void bnManageThemesFrame::OnClose(wxCloseEvent& event)
{
    // A close that cannot be vetoed passes true, as OnOkButtonClick does; an ordinary one may be
    // refused, and then the window stays open with its position not stored.
    if (!DiscardChanges(!event.CanVeto())) {
        event.Veto();
        return;
    }
    StoreWindowPosition();
    // Hidden and not destroyed: the event is not skipped, so wx's default handling, which would
    // destroy the frame, does not run.
    Hide();
}

// Esc is Cancel, as in a dialog.
void bnManageThemesFrame::OnCharHook(wxKeyEvent& event)
{
    // Other keys, and Esc together with a modifier, are skipped so that the focused control still
    // receives them.
    if (event.GetKeyCode() != WXK_ESCAPE || event.HasAnyModifiers()) {
        event.Skip();
        return;
    }
    wxCommandEvent cancel(wxEVT_BUTTON, ID_CANCEL);
    // Called directly with an event made for the purpose, so Esc takes the same path as the
    // button, including the refusal to close.
    OnCancelButtonClick(cancel);
}

void bnManageThemesFrame::OnSelectTheme(wxCommandEvent&)
{
    // The model has to switch first, because PopulateRows reads the edited theme from it.
    m_model.Select(m_themeChoice->GetSelection());
    PopulateRows();
    UpdateApplyButton();
}

void bnManageThemesFrame::OnButtonAddTheme(wxCommandEvent&)
{
    wxMenu menu;
    menu.Append(ID_NEW_THEME, _("Add new theme..."));
    menu.Append(ID_IMPORT_THEME, _("Add existing theme..."));
    // PopupMenu wants coordinates relative to the frame, whereas the button's position is relative
    // to its panel, so the panel's own position is added. The call returns after the menu has
    // closed, which is why the menu can live on the stack.
    PopupMenu(&menu, m_addButton->GetPosition() + m_addButton->GetParent()->GetPosition());
}

void bnManageThemesFrame::OnNewTheme(wxCommandEvent&)
{
    dlgNewTheme dialog;
    dialog.Create(this, 10000, _("New Theme"));
    const int answer = qorThemes::GetThemeManagerDialogs().RunNewTheme(dialog);
    // Besides a confirmed dialog, a theme to start from and a name are needed; without any of them
    // nothing is added.
    if (answer != wxID_OK || dialog.GetSelectedExistingTheme() == nullptr || dialog.GetNewThemeName().empty())
        return;
    if (m_model.AddNewTheme(dialog.GetNewThemeName(), *dialog.GetSelectedExistingTheme()))
        AfterListChange();
}

void bnManageThemesFrame::OnImportTheme(wxCommandEvent&)
{
    const wxString path = qorThemes::GetThemeManagerDialogs().ChooseFile(
        this, _("Import Theme"), "bn-theme", GetThemeFileWildcard(), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // The list is refilled only when the import succeeded; an empty path ends the command quietly.
    if (!path.empty() && m_model.Import(path))
        AfterListChange();
}

void bnManageThemesFrame::OnButtonDeleteTheme(wxCommandEvent&)
{
    if (m_model.DeleteSelected())
        AfterListChange();
}

void bnManageThemesFrame::OnButtonExportTheme(wxCommandEvent&)
{
    // A negative selection means that no theme is selected.
    if (m_model.GetSelection() < 0)
        return;
    const wxString path = qorThemes::GetThemeManagerDialogs().ChooseFile(
        this, _("Export Theme"), "bn-theme", GetThemeFileWildcard(), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (!path.empty())
        m_model.Export(path);
}

void bnManageThemesFrame::OnButtonRevertToDefaults(wxCommandEvent&)
{
    if (!m_model.RevertToDefaults())
        return;
    // The set of themes is unchanged, so the theme choice is not refilled as it is in
    // AfterListChange.
    PopulateRows();
    UpdateApplyButton();
}

void bnManageThemesFrame::OnButtonSetFont(wxCommandEvent&)
{
    qorThemes::Theme* edited = m_model.GetEditedTheme();
    if (m_model.GetSelection() < 0 || edited == nullptr)
        return;
    wxFontData data;
    // The dialog opens with the theme's present font; if it is cancelled, the theme remains
    // untouched.
    data.SetInitialFont(qorThemes::MakeFont(edited->windowColors.dockableWindowFont));
    data.SetAllowSymbols(false);
    if (!qorThemes::GetThemeManagerDialogs().ChooseFont(this, data))
        return;
    const wxFont font = data.GetChosenFont();
    qorThemes::ThemeFont chosenFont;
    // Stored as UTF-8, the encoding in which the frame also reads the theme names.
    chosenFont.face = font.GetFaceName().utf8_string();
    chosenFont.size = font.GetPointSize();
    // Exact comparisons: a weight other than bold, such as semibold, counts as not bold, and a
    // slanted style does not count as italic.
    chosenFont.bold = font.GetWeight() == wxFONTWEIGHT_BOLD;
    chosenFont.italic = font.GetStyle() == wxFONTSTYLE_ITALIC;
    chosenFont.underline = font.GetUnderlined();
    m_model.SetDockableWindowFont(chosenFont);
    UpdateFontLabel();
    // The Apply button is not updated here; that happens in OnThemeEdited when the posted event
    // arrives.
    PostThemeEdited();
}

void bnManageThemesFrame::OnSelectCategory(wxCommandEvent&)
{
    PopulateRows();
}

void bnManageThemesFrame::OnCheckEnableActiveLineColoring(wxCommandEvent&)
{
    // False from the model ends the handler, so no event is posted and the application is not
    // refreshed.
    if (!m_model.SetActiveLineColoring(m_activeLine->GetValue()))
        return;
    UpdateApplyButton();
    PostThemeEdited();
}

void bnManageThemesFrame::ShowPreviewState()
{
    const wxBitmap& icon = m_model.IsPreview() ? m_previewIconActive : m_previewIcon;
    // If the pictures could not be loaded, the button keeps the label it has.
    if (icon.IsOk())
        m_previewButton->SetBitmapLabel(icon);
}

void bnManageThemesFrame::OnClickedPreviewButton(wxCommandEvent&)
{
    m_model.TogglePreview();
    // Reads the state back from the model, so the picture shows what the toggle really led to.
    ShowPreviewState();
}

void bnManageThemesFrame::OnOkButtonClick(wxCommandEvent&)
{
    StoreWindowPosition();
    // Applying comes before DiscardChanges, which would otherwise meet edits that have not been
    // saved yet.
    if (m_model.HasUnsavedChanges())
        m_model.Apply();
    DiscardChanges(true);
    Hide();
}

void bnManageThemesFrame::OnCancelButtonClick(wxCommandEvent&)
{
    // The position is stored even if the user then decides to go on editing and the window stays
    // open.
    StoreWindowPosition();
    if (DiscardChanges(false))
        Hide();
}

void bnManageThemesFrame::OnThemeManagerSaveButtonClick(wxCommandEvent&)
{
    // The busy cursor lasts until the handler returns, covering both the saving and the button
    // update.
    const wxBusyCursor busy;
    m_model.Apply();
    UpdateApplyButton();
}

void bnManageThemesFrame::OnThemeEdited(wxCommandEvent&)
{
    // The application is redrawn first; then the buttons follow, since an edit can change whether
    // the theme may be reverted or applied.
    RefreshApplicationTheme();
    UpdateThemeButtons();
    UpdateApplyButton();
}
