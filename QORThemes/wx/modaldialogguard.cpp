/*
 * Keeps one plain flag for the whole program, so guards belong on one thread.
 */
#include "QORThemes/wx/modaldialogguard.h"

namespace qorThemes {

namespace {

bool g_modalShown = false;

}  // namespace

ModalDialogGuard::ModalDialogGuard()
{
    if (!g_modalShown) {
        g_modalShown = true;
        m_tookFlag = true;
    }
}

ModalDialogGuard::~ModalDialogGuard()
{
    // A nested guard leaves the flag set for the outer one.
    if (m_tookFlag)
        g_modalShown = false;
}

bool ModalDialogGuard::IsModalDialogShown()
{
    return g_modalShown;
}

}  // namespace qorThemes
