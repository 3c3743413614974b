#pragma once

// The base of the program's own dialogs: Escape and Enter follow the
// dialogs' key rules (ProcessDialogKey), and a group of buttons can be given
// one common size and one common vertical position.

#include <vector>

#include <wx/dialog.h>

class ovDialog : public wxDialog {
public:
    ovDialog() = default;
    ~ovDialog() override = default;

    // The buttons to even out and the one whose vertical position they all
    // take; evened out when the dialog reports its window created, or on call.
    void SetEqualizedButtons(const std::vector<wxWindowID>& buttonIds, wxWindowID referenceId);
    // Gives every listed button the largest width and height among them and
    // the reference button's y; identifiers that name no button are skipped.
    void EqualizeButtonSizes();

protected:
    bool TryBefore(wxEvent& event) override;

private:
    void OnKey(wxKeyEvent& event);
    void OnWindowCreate(wxWindowCreateEvent& event);
    void OnSkip(wxEvent& event) { event.Skip(); }

    std::vector<wxWindowID> m_buttonIds;
    wxWindowID m_referenceButtonId = 0;

    wxDECLARE_DYNAMIC_CLASS(ovDialog);
    wxDECLARE_EVENT_TABLE();
};
