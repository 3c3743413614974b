/*
 * Implements a virtual list whose control holds no rows: text, check state and colours are
 * answered from the row model whenever the toolkit asks for an item. The control asks only for
 * rows below its item count, so that count has to be set again after the model changes. Check
 * boxes and sort arrows share one image list at fixed indices, and the arrows are redrawn when the
 * theme changes. Row colours come from the theme or the desktop, and a row's band may be settled
 * only when the row is asked for.
 */
#include "views/fdListCtrlVirtual.h"

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/msgdlg.h>
#include <wx/renderer.h>

#include "QORThemes/theme_library.h"
#include "config/ovConfig.h"
#include "platform/FileNameConversion.h"
#include "views/ovOutputHost.h"

namespace {

constexpr int kImageSize = 16;
constexpr int kThemeStyle = 5;

wxBitmap CheckBoxImage(wxWindow* window, bool checked)
{
    wxBitmap bitmap(kImageSize, kImageSize);
    {
        // The inner block ends the memory DC before the mask is made, since a bitmap must not be
        // used elsewhere while it is selected into a DC.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        wxRendererNative::Get().DrawCheckBox(window, dc, wxRect(1, 1, kImageSize - 2, kImageSize - 2),
                                             checked ? static_cast<int>(wxCONTROL_CHECKED) : 0);
    }
    // White is the transparent colour, so the row's background shows around the box and through
    // any pure white within it.
    bitmap.SetMask(new wxMask(bitmap, *wxWHITE));
    return bitmap;
}

// The sort marker of a column header: a triangle with its tip up for an
// ascending sort, down for a descending one, in `ink`.
wxBitmap SortArrowImage(wxColour ink, bool ascending)
{
    // The background is the mask colour, so ink of the same colour would vanish; it is replaced by
    // black, as is an invalid colour.
    const wxColour background(255, 0, 255);
    if (!ink.IsOk() || ink == background)
        ink = *wxBLACK;
    wxBitmap bitmap(kImageSize, kImageSize);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(background));
        dc.Clear();
        // Smoothed edges would mix the masked colour into the ink.
        if (wxGraphicsContext* context = dc.GetGraphicsContext())
            context->SetAntialiasMode(wxANTIALIAS_NONE);
        dc.SetPen(wxPen(ink));
        dc.SetBrush(wxBrush(ink));
        // The y axis grows downward in the 16 pixel image, so a tip at 4 over a base at 11 points
        // up; swapping the two turns the triangle over.
        const int tip = ascending ? 4 : 11;
        const int base = ascending ? 11 : 4;
        const wxPoint triangle[] = {{8, tip}, {3, base}, {13, base}};
        dc.DrawPolygon(3, triangle);
    }
    bitmap.SetMask(new wxMask(bitmap, background));
    return bitmap;
}

// How far the second band of groups shades the background toward the text,
// of 255.
constexpr int kBandShade = 24;

wxColour ToColour(const qorThemes::Color& colour)
{
    return wxColour(colour.red, colour.green, colour.blue);
}

}  // namespace

wxBEGIN_EVENT_TABLE(fdListCtrlVirtual, qorThemes::qorListCtrl)
wxEND_EVENT_TABLE()

fdListCtrlVirtual::fdListCtrlVirtual(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
    : qorThemes::qorListCtrl(kThemeStyle, parent, id, pos, size, style)
{
    SetItemCount(0);
    // The order of adding fixes the indices: unchecked box, checked box, then the two arrows from
    // MakeSortArrows. OnGetItemImage and the column headers refer to images by these numbers.
    m_images = std::make_unique<wxImageList>(kImageSize, kImageSize, true);
    m_images->Add(CheckBoxImage(this, false));
    m_images->Add(CheckBoxImage(this, true));
    MakeSortArrows();
    // SetImageList does not take ownership, so the list stays with m_images and is detached again
    // in the destructor.
    SetImageList(m_images.get(), wxIMAGE_LIST_SMALL);
}

void fdListCtrlVirtual::OnThemeChanged()
{
    // The base class handles the change first, so the arrows are drawn from the header colour as
    // it stands afterwards.
    qorThemes::qorListCtrl::OnThemeChanged();
    MakeSortArrows();
}

void fdListCtrlVirtual::MakeSortArrows()
{
    // In the colour of the header's titles: the theme's, or under the
    // desktop's colours the toolkit's, so that the marker shows on the header
    // of each theme.
    wxWindow* header = GetHeaderWindow();
    // Without a theme of its own and without a separate header window the ink is the null colour,
    // which SortArrowImage turns into black.
    const wxColour ink = !qorThemes::IsSystemColorThemeActive() ? ToColour(GetListProperty().header.text)
                         : header != nullptr                     ? header->GetForegroundColour()
                                                                 : wxNullColour;
    for (const int image : {kArrowUp, kArrowDown}) {
        const wxBitmap arrow = SortArrowImage(ink, image == kArrowUp);
        // The call from the constructor appends the arrows; later calls replace them at the same
        // index, so a column that already shows one keeps a valid image number.
        if (m_images->GetImageCount() > image)
            m_images->Replace(image, arrow);
        else
            m_images->Add(arrow);
    }
    if (header != nullptr)
        header->Refresh();
}

fdListCtrlVirtual::~fdListCtrlVirtual()
{
    // Members are destroyed before the base class, so without this the control would hold a
    // pointer to a freed image list while it is torn down.
    SetImageList(nullptr, wxIMAGE_LIST_SMALL);
}

bool fdListCtrlVirtual::OpenRowStore(const wxString& name)
{
    ovConfig::Get();  // makes the run's temporary folder
    const wxString folder = ovConfig::GetSessionTempDir(true);
    const wxString path = folder + name + ".txt";
    // An empty folder is refused before the model is asked, because the path would then be a bare
    // file name in the working directory.
    if (!folder.empty() && m_model.OpenRowStore(path))
        return true;
    wxMessageBox(_("Unable to open file ") + path, "Olvex", wxOK | wxICON_ERROR);
    return false;
}

void fdListCtrlVirtual::ResetRows()
{
    // The item count has to drop together with the rows, or the control would go on asking for
    // items the model no longer has.
    m_model.Clear();
    SetItemCount(0);
    Refresh();
}

void fdListCtrlVirtual::SyncItemCount()
{
    // The control counts in long, which has 32 bits on Windows, so the row count must fit into
    // that.
    SetItemCount(static_cast<long>(m_model.GetRowCount()));
}

void fdListCtrlVirtual::SetHeaderImage(int column, int image)
{
    wxListItem item;
    // With only the image bit in the mask, the column keeps its title, width and alignment.
    item.SetMask(wxLIST_MASK_IMAGE);
    item.SetImage(image);
    SetColumn(column, item);
}

wxString fdListCtrlVirtual::OnGetItemText(long item, long column) const
{
    // A negative item would become a huge row number in the unsigned cast below.
    if (item < 0)
        return wxString();
    const wxString text = m_model.GetCellText(static_cast<std::uint64_t>(item), static_cast<int>(column));
    // Only the two file name columns are converted for display; the model's own text stays as it
    // is.
    return column == ColName || column == ColFolder ? platform::DisplayFileName(text) : text;
}

int fdListCtrlVirtual::OnGetItemImage(long item) const
{
    // An item without a record shows the unchecked box.
    const DuplicateRowRecord* record = item < 0 ? nullptr : m_model.GetRecord(static_cast<std::uint64_t>(item));
    return record != nullptr && (record->Flags & RowChecked) ? kChecked : kUnchecked;
}

wxColour fdListCtrlVirtual::ColourOf(DuplicateRowColour colour, bool text) const
{
    // The groups' two bands are the theme's list background and a shade of
    // it toward the theme's text, so that the theme's text reads on both;
    // under the desktop's colours, whose list is white, white and light grey.
    const auto& property = GetListProperty();
    // Only the two bands follow the desktop here. Renamed and Removed go on to the switch, where
    // their fixed colours hold under each theme.
    if (qorThemes::IsSystemColorThemeActive() &&
        (colour == DuplicateRowColour::Band0 || colour == DuplicateRowColour::Band1))
        return text ? *wxBLACK : colour == DuplicateRowColour::Band0 ? *wxWHITE : wxColour(227, 227, 227);
    switch (colour) {
    case DuplicateRowColour::Band0: return ToColour(text ? property.text : property.background);
    case DuplicateRowColour::Band1:
        return ToColour(text ? property.text : property.background.Blend(property.text, kBandShade));
    case DuplicateRowColour::Renamed: return text ? wxColour(1, 153, 9) : wxColour(198, 230, 145);
    case DuplicateRowColour::Removed: return text ? wxColour(127, 124, 193) : wxColour(217, 217, 255);
    default: return ToColour(text ? property.text : property.background);
    }
}

wxItemAttr* fdListCtrlVirtual::OnGetItemAttr(long item) const
{
    if (item < 0)
        return nullptr;
    const auto row = static_cast<std::uint64_t>(item);
    DuplicateRowRecord* record = m_model.GetRecord(row);
    if (record == nullptr)
        return nullptr;
    // The band is settled on demand and must be assigned before the record's colour is read below.
    // Without an output host the search counts as not running.
    if (record->Flags & RowBandPending) {
        const ovOutputHost* host = FindOutputHost();
        m_model.AssignRowBand(row, host != nullptr && host->IsSearchRunning());
    }
    // One attribute object serves all rows, so the returned pointer describes this row only until
    // the next call. Both colours are set each time, which leaves nothing of the previous row
    // behind, and the control does not delete the object.
    m_attr.SetBackgroundColour(ColourOf(record->Colour, false));
    m_attr.SetTextColour(ColourOf(record->Colour, true));
    return &m_attr;
}

