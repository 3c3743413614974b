#pragma once

// The theme manager window: pick, preview, edit, create, import, export,
// delete and revert themes. What touches the rest of the program (settings,
// theme folders, the main frame's menus and repainting) is left to the
// program's subclass.

#include <memory>

#include <wx/bitmap.h>
#include <wx/frame.h>

#include "QORThemes/dialogs/thememanagermodel.h"

class wxBitmapButton;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxNotebook;
class wxScrolledWindow;
class wxStaticText;

// Posted to the manager after an edit; it then repaints the application.
wxDECLARE_EVENT(EVT_THEME_EDITED, wxCommandEvent);

class bnManageThemesFrame : public wxFrame, protected qorThemes::ThemeManagerModel::Host {
public:
    enum {
        ID_THEME_CHOICE = 10002,
        ID_ADD_THEME = 10003,
        ID_DELETE_THEME = 10004,
        ID_EXPORT_THEME = 10005,
        ID_REVERT_THEME = 10006,
        ID_NOTEBOOK = 10007,
        ID_ACTIVE_LINE = 10008,
        ID_OK = 10009,
        ID_CANCEL = 10010,
        ID_SET_FONT = 10011,
        ID_PANEL = 10013,
        ID_PREVIEW = 10014,
        ID_CATEGORY_CHOICE = 10015,
        ID_ROWS = 10001,
        ID_APPLY = 10089,
        ID_NEW_THEME = 11000,
        ID_IMPORT_THEME = 11001,
    };

    bnManageThemesFrame();
    ~bnManageThemesFrame() override;

    virtual bool Create(wxWindow* parent, int initialCategory, wxWindowID id, const wxString& title,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                        long style = wxCAPTION | wxRESIZE_BORDER | wxCLOSE_BOX | wxFRAME_FLOAT_ON_PARENT);

    virtual void PopulateRows();
    bool HasUnsavedChanges() const { return m_model.HasUnsavedChanges(); }
    bool DiscardChanges(bool force) { return m_model.DiscardChanges(force); }
    int GetSelectedCategory() const;
    // Applies the stored rectangle when it keeps the window on the screen.
    void KeepOnScreen();

    qorThemes::ThemeManagerModel& GetModel() { return m_model; }
    wxScrolledWindow* GetRowsWindow() const { return m_rows; }

    // The theme manager's pictures by name ("images/theme-add-16.png"), at
    // the screen's scale; the empty bitmap for any other name.
    static wxBitmap GetBitmapResource(const wxString& name);

protected:
    virtual qorThemes::ThemeManagerModel::Rect LoadWindowPosition() = 0;
    virtual void SaveWindowPosition(const qorThemes::ThemeManagerModel::Rect& rect) = 0;

private:
    void ShowError(const wxString& message) override;
    void TellWriteFailure(const wxString& text) override;
    void ShowThemeNameExists() override;
    bool AskYesNo(const wxString& message, const wxString& caption) override;

    void BuildControls();
    void FillThemeChoice();
    void FillCategories(int initialCategory);
    void UpdateThemeButtons();
    void UpdateFontLabel();
    void UpdateApplyButton();
    void StoreWindowPosition();
    void PostThemeEdited();
    void AfterListChange();
    // The preview button's icon: darkened while preview is on.
    void ShowPreviewState();

    void OnClose(wxCloseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnSelectTheme(wxCommandEvent& event);
    void OnButtonAddTheme(wxCommandEvent& event);
    void OnButtonDeleteTheme(wxCommandEvent& event);
    void OnButtonExportTheme(wxCommandEvent& event);
    void OnButtonRevertToDefaults(wxCommandEvent& event);
    void OnButtonSetFont(wxCommandEvent& event);
    void OnSelectCategory(wxCommandEvent& event);
    void OnCheckEnableActiveLineColoring(wxCommandEvent& event);
    void OnClickedPreviewButton(wxCommandEvent& event);
    void OnOkButtonClick(wxCommandEvent& event);
    void OnCancelButtonClick(wxCommandEvent& event);
    void OnThemeManagerSaveButtonClick(wxCommandEvent& event);
    void OnThemeEdited(wxCommandEvent& event);
    void OnNewTheme(wxCommandEvent& event);
    void OnImportTheme(wxCommandEvent& event);

    qorThemes::ThemeManagerModel m_model;
    int m_selectedCategory = 0;
    wxBoxSizer* m_rowsSizer = nullptr;
    wxBitmap m_previewIcon;
    wxBitmap m_previewIconActive;
    wxChoice* m_themeChoice = nullptr;
    wxBitmapButton* m_addButton = nullptr;
    wxBitmapButton* m_deleteButton = nullptr;
    wxBitmapButton* m_exportButton = nullptr;
    wxBitmapButton* m_revertButton = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxStaticText* m_fontLabel = nullptr;
    wxChoice* m_categoryChoice = nullptr;
    wxScrolledWindow* m_rows = nullptr;
    wxCheckBox* m_activeLine = nullptr;
    wxBitmapButton* m_previewButton = nullptr;
    wxButton* m_applyButton = nullptr;

    wxDECLARE_ABSTRACT_CLASS(bnManageThemesFrame);
    wxDECLARE_EVENT_TABLE();
};
