#include "app/frame/ModalWindows.h"

namespace {

ModalWindows*& Counter()
{
    static ModalWindows* counter = nullptr;
    return counter;
}

}  // namespace

void ModalWindows::Watch()
{
    if (Counter() != nullptr)
        return;
    // Lives as long as the program: the toolkit asks it until the end.
    Counter() = new ModalWindows;
    Counter()->Register();
}

bool ModalWindows::AnyOpen()
{
    return Counter() != nullptr && Counter()->m_open > 0;
}

int ModalWindows::Enter(wxDialog* /*dialog*/)
{
    ++m_open;
    return wxID_NONE;  // the window opens as it would
}

void ModalWindows::Exit(wxDialog* /*dialog*/)
{
    --m_open;
}
