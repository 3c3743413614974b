#include "app/frame/SiblingTools.h"

#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/SharedMemorySection.h"
#include "tests/support/TempDir.h"

namespace {

TEST(SiblingTools, CompareToolArgumentsFollowTheRequest)
{
    struct Case {
        CompareRequest request;
        bool compares;
        std::vector<wxString> arguments;
    };
    const Case cases[] = {
        {{"/a", "/b", "/c", false, true}, true, {"-3", "/a", "/b", "/c"}},
        {{"/d1", "/d2", "", true, false}, true, {"-d", "/d1", "/d2"}},
        {{"/one file", "", "", false, false}, true, {"-t", "/one file"}},
        {{"/a", "/b", "/c", false, false}, true, {"-t", "/a", "/b"}},
        {{"", "", "", false, false}, false, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HasSomethingToCompare(c.request), c.compares) << c.request.first;
        if (c.compares) {
            EXPECT_EQ(CompareToolArguments(c.request), c.arguments) << c.request.first;
        }
    }
}

TEST(SiblingTools, TheShredderListLaysPathsOutAsUtf16AfterTheHandle)
{
    const std::vector<wxString> paths{wxString('a', 10), wxString('b', 20), wxString::FromUTF8("/tmp/\xc3\xa9") +
                                                                                 wxString('c', 24)};
    const ShredderFileList list = BuildShredderFileList(0x01020304, paths);
    EXPECT_EQ(list.listSize, 131u);
    ASSERT_EQ(list.bytes.size(), 231u);
    EXPECT_EQ(list.bytes[0], 0x04);
    EXPECT_EQ(list.bytes[3], 0x01);
    EXPECT_EQ(list.bytes[4], 0);
    EXPECT_EQ(list.bytes[5], 'a');
    EXPECT_EQ(list.bytes[6], 0);
    EXPECT_EQ(list.bytes[25], 0) << "each path ends with a 16-bit zero";
    EXPECT_EQ(list.bytes[27], 'b') << "the next path follows at an odd offset";
    EXPECT_EQ(list.bytes[69 + 10], 0xE9) << "non-ASCII letters are UTF-16 units";
    for (std::size_t i = 131; i < list.bytes.size(); ++i)
        ASSERT_EQ(list.bytes[i], 0);

    EXPECT_EQ(ShredderListArguments("0f-uuid", 131, ShredQueue, false),
              (std::vector<wxString>{"-GUID", "0f-uuid", "-SIZE", "131"}));
    EXPECT_EQ(ShredderListArguments("0f-uuid", 131, ShredLocker, true),
              (std::vector<wxString>{"-GUID", "0f-uuid", "-SIZE", "131", "-LUTYPE", "B51A6BA5", "-OVX"}));
    EXPECT_EQ(ShredderRunArguments(ShredRunQueue, true), (std::vector<wxString>{"-GMX", "-RFS"}));
    EXPECT_TRUE(ShredderRunArguments(ShredRunQueue, false).empty());
    EXPECT_EQ(ShredderRunArguments(ShredOpenLocker, false), (std::vector<wxString>{"-GMX", "-ODL"}));
}

TEST(SiblingTools, TheListIsReadBackFromAPrivateSectionUntilExit)
{
    const ShredderFileList list = BuildShredderFileList(7, {"/x/10-chars", "/y"});
    const std::string name = platform::NewSharedMemoryName();
    ASSERT_EQ(name.size(), 37u);
    ASSERT_TRUE(platform::CreateSharedMemorySection(name, list.bytes.data(), list.bytes.size()));
    EXPECT_FALSE(platform::CreateSharedMemorySection(name, list.bytes.data(), list.bytes.size()))
        << "an existing section is never reused";

    const int fd = shm_open(name.c_str(), O_RDONLY, 0);
    ASSERT_GE(fd, 0);
    struct stat status {};
    ASSERT_EQ(fstat(fd, &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_EQ(static_cast<std::size_t>(status.st_size), list.bytes.size());
    void* view = mmap(nullptr, list.bytes.size(), PROT_READ, MAP_SHARED, fd, 0);
    ASSERT_NE(view, MAP_FAILED);
    EXPECT_EQ(std::memcmp(view, list.bytes.data(), list.bytes.size()), 0);
    munmap(view, list.bytes.size());
    close(fd);

    platform::RemoveSharedMemorySections();
    EXPECT_LT(shm_open(name.c_str(), O_RDONLY, 0), 0);
}

TEST(SiblingTools, TheQueueCountsOnlyWithEightBytesAndItems)
{
    olvex::test::TempDir dir;
    const struct {
        std::string name;
        std::string bytes;
        bool counts;
    } cases[] = {
        {"short.pydf", std::string("\0\0\0\0\1\0\0", 7), false},
        {"empty.pydf", std::string(8, '\0'), false},
        {"three.pydf", std::string("\0\0\0\0\3\0\0\0", 8), true},
        {"big.pydf", std::string("\0\0\0\0\0\0\0\x80", 8), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsShredQueueNotEmpty(wxString::FromUTF8(dir.WriteFile(c.name, c.bytes))), c.counts) << c.name;
    EXPECT_FALSE(IsShredQueueNotEmpty(wxString::FromUTF8(dir / "missing.pydf")));
    EXPECT_FALSE(IsShredQueueNotEmpty(dir.WxPath())) << "a folder is no queue";
    EXPECT_FALSE(IsShredQueueNotEmpty(wxString()));
}

}  // namespace
