#pragma once

// The "Messages" page of the find-files output: a virtual report list whose
// lines live in a backing file in the run's temporary folder, read back as
// they are painted.

#include "QORThemes/wx/qorlistctrl.h"
#include "views/MessageLineStore.h"
#include "views/ovBaseCtrlVirtual.h"

class ovMessageCtrlVirtual : public qorThemes::qorListCtrl, public ovBaseCtrlVirtual {
public:
    static constexpr long kStyle = wxNO_BORDER | wxLC_NO_HEADER | wxLC_VIRTUAL | wxLC_REPORT;
    // The width of the one column, which widens to the widest line so that
    // every line reads whole, its end within reach of the scroll bar.
    static constexpr int kColumnWidth = 1200;

    ovMessageCtrlVirtual(int themeStyle, wxWindow* parent, wxWindowID id);

    // Opens "<run temporary folder>/<baseName>.txt"; an error box when it
    // cannot be opened.
    void OpenBackingFile(const wxString& baseName);
    void AddMessage(const wxString& text);
    void Clear();
    wxString GetLine(std::int64_t index) const { return m_lines.GetLine(index); }
    std::uint32_t GetLineCount() const;
    const wxString& GetBackingPath() const { return m_lines.GetPath(); }

    // The page interface.
    void WriteAll(wxFile& file) override;
    std::uint64_t GetItemCount() override { return GetLineCount(); }
    bool GetAllText(wxString& text) override;
    bool IsBusy() override { return false; }

    void ShowContextMenu();

protected:
    wxString OnGetItemText(long item, long column) const override;

private:
    // Widens the column to the lines of `text` that are wider.
    void WidenFor(const wxString& text);
    void OnRightClick(wxListEvent& event);
    void OnCopyToClipboard(wxCommandEvent& event);
    void ShowOpenError() const;

    MessageLineStore m_lines;

    wxDECLARE_EVENT_TABLE();
};
