#include "protocols/RemotePathComposition.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    int serverType;
    const char* folder;
    const char* name;
    bool asFolder;
    const char* expected;
};

TEST(RemotePathCompositionTest, JoinsFolderAndNameByServerType)
{
    const Case cases[] = {
        {13, "/home/user", "file.txt", false, "/home/user/file.txt"},
        {13, "/home/user/", "docs", true, "/home/user/docs/"},
        {13, "", "a.txt", false, "/a.txt"},
        {13, "//srv//", "/x/", false, "/srv//x"},
        {13, "~", "f", false, "/~/f"},
        {13, "/home/user", "", true, "/home/user/"},
        {0, "home", "f", false, "/home/f"},
        {2, "home", "f", false, "/home/f"},
        {7, "home", "f", false, "/home/f"},
        {99, "home", "f", false, "/home/f"},
        {8, "[PROJ.DATA]", "FILE.TXT;1", false, "[PROJ.DATA]FILE.TXT;1"},
        {8, "/DISK1:[PROJ]/", "X.DIR;1", true, "DISK1:[PROJ.X]/"},
        {8, "[PROJ]", ".", true, "[PROJ]/"},
        {8, "[PROJ]", "", false, "[PROJ]"},
        {8, "SYS$LOGIN", "FILE", false, "SYS$LOGIN.FILE"},
        {10, "%sys#m1>user", "file", false, "%sys#m1>user>file"},
        {10, "sys#m1>user", "f", false, "%sys#m1>user>f"},
        {10, "%sys#m1>user>", "sub", true, "%sys#m1>user>sub/"},
        {10, "%sys#m1>user", "", false, "%sys#m1>user"},
        {11, "\\SYS.$DATA.MYSUB", "FILE1", false, "\\SYS.$DATA.MYSUB.FILE1"},
        {11, "$DATA.MYSUB", "FILE1", false, "$DATA.MYSUB.FILE1"},
        {11, "\\SYS.$DATA", "MYSUB", true, "\\SYS.$DATA.MYSUB/"},
        {11, "\\SYS.$DATA.MYSUB", "", false, "\\SYS.$DATA.MYSUB"},
        {11, "MYSUB", "FILE1", false, "FILE1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qor::ComposeRemotePathByServerType(c.serverType, c.folder, c.name, c.asFolder), c.expected)
            << "type " << c.serverType << " folder " << c.folder << " name " << c.name;
}

}  // namespace
