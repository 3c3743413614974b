#include <cstdio>

#include <gtest/gtest.h>
#include <wx/init.h>

// Headless suites: wxBase initialised, no display.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer initializer;
    if (!initializer.IsOk()) {
        std::fprintf(stderr, "wxWidgets could not be initialised\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
