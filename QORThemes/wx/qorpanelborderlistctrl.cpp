#include "QORThemes/wx/qorpanelborderlistctrl.h"

#include "QORThemes/wx/qoroutlinecontainers.h"

namespace qorThemes {

void qorPanelBorderListCtrl::SetListCtrl(wxWindow* list)
{
    m_list = list;
    FrameInnerControl(this, list);
}

}  // namespace qorThemes
