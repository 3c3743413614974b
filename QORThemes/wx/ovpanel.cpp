/*
 * Enters ovPanel in the toolkit's run-time class table under wxPanel.
 */
#include "QORThemes/wx/ovpanel.h"

wxIMPLEMENT_DYNAMIC_CLASS(ovPanel, wxPanel);
