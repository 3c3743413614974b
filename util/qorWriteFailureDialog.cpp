#include "util/qorWriteFailureDialog.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

namespace {

constexpr int kBorder = 12;
// A line wider than this many average characters reads badly, however wide
// the screen.
constexpr int kReadableChars = 72;

// The length of the longest start of `text` no wider than `width`; at least
// one character, so that every piece moves on.
size_t LongestFit(const wxString& text, int width, const std::function<int(const wxString&)>& measure)
{
    size_t low = 1;
    size_t high = text.length();
    while (low < high) {
        const size_t middle = (low + high + 1) / 2;
        if (measure(text.Left(middle)) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

// The work area of the screen `window` is on (the first screen without one).
wxRect ScreenArea(const wxWindow* window)
{
    const int found = window != nullptr ? wxDisplay::GetFromWindow(window) : wxNOT_FOUND;
    return wxDisplay(found == wxNOT_FOUND ? 0u : static_cast<unsigned>(found)).GetClientArea();
}

}  // namespace

std::vector<wxString> qorWriteFailureDialog::FitLine(const wxString& line, int width, size_t most,
                                                     const std::function<int(const wxString&)>& measure)
{
    std::vector<wxString> pieces;
    wxString rest = line;
    while (!rest.empty()) {
        if (measure(rest) <= width) {
            pieces.push_back(rest);
            break;
        }
        size_t cut = LongestFit(rest, width, measure);
        // A break after a separator keeps the names whole where that costs
        // less than half of the piece.
        const size_t separator = rest.Left(cut).find_last_of(L"/ ");
        if (separator != wxString::npos && separator + 1 >= cut / 2)
            cut = separator + 1;
        pieces.push_back(rest.Left(cut));
        rest = rest.Mid(cut);
    }
    if (pieces.size() > most && most >= 3) {
        // The start of the line and its end (a path's folder and its name)
        // stay; the middle gives way.
        const size_t head = (most - 1) / 2;
        const size_t tail = most - 1 - head;
        std::vector<wxString> shortened(pieces.begin(), pieces.begin() + head);
        shortened.push_back(wxString::FromUTF8("\xE2\x80\xA6"));
        shortened.insert(shortened.end(), pieces.end() - tail, pieces.end());
        pieces = std::move(shortened);
    }
    return pieces;
}

qorWriteFailureDialog::qorWriteFailureDialog(wxWindow* parent, const wxString& caption, const wxString& text)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      m_message(text)
{
    const wxRect area = ScreenArea(parent != nullptr ? parent : this);
    const wxBitmap picture = wxArtProvider::GetBitmap(wxART_ERROR, wxART_MESSAGE_BOX);
    // Room for the text: the box takes at most three quarters of the
    // screen's width and half its height.
    const int width = std::min(GetCharWidth() * kReadableChars, area.width * 3 / 4 - picture.GetWidth() - 4 * kBorder);
    const wxArrayString lines = wxSplit(text, '\n', '\0');
    const size_t rows = static_cast<size_t>(std::max(1, area.height / 2 / std::max(1, GetCharHeight())));
    const size_t most = std::max<size_t>(3, rows / std::max<size_t>(1, lines.size()));
    const auto measure = [this](const wxString& piece) { return GetTextExtent(piece).x; };
    for (const wxString& line : lines)
        for (const wxString& piece : FitLine(line, std::max(width, GetCharWidth()), most, measure))
            m_shown.push_back(piece);

    auto* texts = new wxBoxSizer(wxVERTICAL);
    for (const wxString& piece : m_shown) {
        const wxString label = piece.empty() ? wxString(" ") : wxControl::EscapeMnemonics(piece);
        texts->Add(new wxStaticText(this, wxID_ANY, label));
    }
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticBitmap(this, wxID_ANY, picture), 0, wxALIGN_TOP | wxALL, kBorder);
    row->Add(texts, 1, wxTOP | wxRIGHT | wxBOTTOM, kBorder);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(row, 1, wxEXPAND);
    top->Add(CreateSeparatedButtonSizer(wxOK), 0, wxEXPAND | wxALL, kBorder / 2);
    SetSizerAndFit(top);
    SetEscapeId(wxID_OK);
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->SetFocus();

    if (parent != nullptr)
        CentreOnParent(wxBOTH);
    else
        CentreOnScreen(wxBOTH);
    // Never past the screen's edges, wherever its parent stands.
    wxRect box = GetRect();
    box.x = std::max(area.x, std::min(box.x, area.GetRight() + 1 - box.width));
    box.y = std::max(area.y, std::min(box.y, area.GetBottom() + 1 - box.height));
    Move(box.GetPosition());
}

void ShowWriteFailure(wxWindow* parent, const wxString& caption, const wxString& text)
{
    if (parent == nullptr) {
        wxWindow* active = wxGetActiveWindow();
        parent = active != nullptr ? wxGetTopLevelParent(active) : wxTheApp->GetTopWindow();
    }
    qorWriteFailureDialog dialog(parent, caption, text);
    dialog.ShowModal();
}
