/*
 * Looks classes up by name in the wxWidgets class registry and checks their first base class and
 * whether they can be created by name.
 */
#include <gtest/gtest.h>
#include <wx/object.h>

#include "views/ovFWOutput.h"
#include "views/ovOutputNotebook.h"

namespace {

TEST(ClassRegistration, OutputClassesAreKnownByNameWithTheirBases)
{
    const struct {
        const char* name;
        const char* base;
        bool creatable;
    } cases[] = {
        {"ovOutputNotebook", "wxAuiNotebook", false},
        {"ovFWOutput", "qorPanel", true},
        {"ovGNUSortData", "wxObject", true},
        {"PreviewSetup", "qorPanel", true},
        {"qorImagePreview", "qorPanel", true},
        {"qorPreviewHandlerPanel", "qorPanel", true},
    };
    for (const auto& c : cases) {
        const wxClassInfo* info = wxClassInfo::FindClass(c.name);
        ASSERT_NE(info, nullptr) << c.name;
        EXPECT_STREQ(wxString(info->GetBaseClassName1()).utf8_str(), c.base) << c.name;
        // IsDynamic is true when the class info holds a constructor function, which
        // ovOutputNotebook is expected to lack.
        EXPECT_EQ(info->IsDynamic(), c.creatable) << c.name;
    }
}

}  // namespace
