#include "tests/support/ToolkitAssertions.h"

#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/string.h>

namespace olvex::test {

namespace {

void FailOnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                  const wxString& message)
{
    ADD_FAILURE_AT(file.utf8_str(), line) << "toolkit assertion in " << function << ": " << condition << " "
                                          << message;
}

}  // namespace

void FailOnToolkitAssertions()
{
    wxSetAssertHandler(FailOnAssert);
}

}  // namespace olvex::test
