#include "config/ovConfig.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/filename.h>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using olvex::test::ReadFile;

// Each test gets its own application-data and temporary folders; the settings
// object is released (and so saved) before they go.
class ConfigStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* tmp = std::getenv("TMPDIR"))
            m_previousTmp = tmp;
        ::setenv("XDG_CONFIG_HOME", m_home.Path().c_str(), 1);
        ::setenv("TMPDIR", (m_home / "tmp").c_str(), 1);
        fs::create_directories(m_home / "tmp");
        SetupConfigPaths("", "");
    }
    void TearDown() override
    {
        ReleaseAndCleanUp();
        if (m_previousTmp.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", m_previousTmp.c_str(), 1);
    }

    void ReleaseAndCleanUp()
    {
        const wxString runFolder = ovConfig::GetSessionTempDir(false);
        ovConfig::Release();
        if (!runFolder.empty())
            fs::remove_all(runFolder.ToStdString());
    }
    // Releases (saving) and opens the settings again from the files.
    ovConfig* Reload()
    {
        ReleaseAndCleanUp();
        return ovConfig::Get();
    }

    std::string Folder() const { return m_home / "Qorsoft/Olvex"; }
    std::string MainPath() const { return Folder() + "/ov.conf"; }
    std::string VolatilePath() const { return Folder() + "/ov.conf_vol"; }
    std::string MainText() const { return ReadFile(MainPath()); }
    std::string VolatileText() const { return ReadFile(VolatilePath()); }
    void WriteStores(const std::string& main, const std::string& vol) const
    {
        m_home.WriteFile("Qorsoft/Olvex/ov.conf", main);
        m_home.WriteFile("Qorsoft/Olvex/ov.conf_vol", vol);
    }

    olvex::test::TempDir m_home;
    std::string m_previousTmp;
};

const char kVersion[] = "[Settings]\nConfig Version=5\n";

// An entry line as the store writes it: blanks in names are escaped.
std::string Entry(std::string name, const std::string& value)
{
    for (size_t at = name.find(' '); at != std::string::npos; at = name.find(' ', at + 2))
        name.insert(at, "\\");
    return name + "=" + value;
}

TEST_F(ConfigStore, FirstStartResetsBothStoresAndWritesOnlyKeysThatDifferFromTheirDefaults)
{
    ovConfig* config = ovConfig::Get();
    EXPECT_TRUE(fs::is_regular_file(MainPath()));
    EXPECT_TRUE(fs::is_regular_file(VolatilePath()));
    EXPECT_TRUE(config->WasReset());
    EXPECT_TRUE(config->IsNewVolatileStore());
    EXPECT_EQ(MainText(), "");
    EXPECT_EQ(config->m_State, (ovConfigRect{-1, -1, 1170, 835}));
    EXPECT_EQ(config->m_FWFileType, "*.*");
    EXPECT_EQ(config->m_PageBreakChar, 12);
    EXPECT_TRUE(config->m_CreationDate);
    EXPECT_EQ(config->m_SortFunctions, 0);

    config->m_SharedFTPIniFileUpgraded = true;
    ASSERT_TRUE(config->Save());
    const std::string main = MainText();
    const std::string vol = VolatileText();
    for (const std::string* text : {&main, &vol})
        EXPECT_NE(text->find(Entry("Config Version", "5")), std::string::npos);
    // Keys whose default text is not the writer's form of the value.
    EXPECT_NE(vol.find(Entry("FW File Type", "2A2E2A")), std::string::npos);
    EXPECT_NE(vol.find("CreationDate=true"), std::string::npos);
    EXPECT_NE(vol.find(Entry("Sort File Settings", "")), std::string::npos);
    EXPECT_NE(vol.find(Entry("Sort Functions", "0")), std::string::npos);
    EXPECT_NE(vol.find(Entry("Shared FTP Ini File Upgraded", "true")), std::string::npos);
    // Unchanged defaults stay out, and every key lands in its own store only.
    EXPECT_EQ(vol.find("\nState="), std::string::npos);
    EXPECT_EQ(main.find("PageBreakChar"), std::string::npos);
    EXPECT_EQ(main.find("Auto Detect Bad Unicode Threshold"), std::string::npos);
    EXPECT_EQ(main.find("FW File Type"), std::string::npos);
    EXPECT_EQ(vol.find("TempPath"), std::string::npos);

    config = Reload();
    EXPECT_FALSE(config->WasReset());
    EXPECT_FALSE(config->IsNewVolatileStore());
    EXPECT_TRUE(config->m_SharedFTPIniFileUpgraded);
}

TEST_F(ConfigStore, AStoreOfAnotherVersionIsResetAlone)
{
    const struct {
        const char* version;
        bool volatileStore;
        bool newVolatile;
    } cases[] = {
        {"4", false, false}, {"5.0", false, false}, {"\" 5\"", false, false},
        {"6", true, false},  {"0", true, true},
    };
    for (const auto& c : cases) {
        const std::string old = std::string("[Settings]\nConfig Version=") + c.version +
                                "\nAuto Detect Bad Unicode Threshold=7\nmode=1\n";
        const std::string current = std::string(kVersion) + "Auto Detect Bad Unicode Threshold=7\nmode=1\n";
        WriteStores(c.volatileStore ? current : old, c.volatileStore ? old : current);
        ovConfig* config = ovConfig::Get();
        EXPECT_TRUE(config->WasReset()) << c.version;
        EXPECT_EQ(config->IsNewVolatileStore(), c.newVolatile) << c.version;
        // The main key of row 1 and the volatile key "mode" each count only in their store.
        EXPECT_EQ(config->m_AutoDetectBadUnicodeThreshold, c.volatileStore ? 7 : 0) << c.version;
        EXPECT_EQ(config->m_mode, c.volatileStore ? 0 : 1) << c.version;
        ReleaseAndCleanUp();
        const std::string reset = ReadFile(c.volatileStore ? VolatilePath() : MainPath());
        EXPECT_EQ(reset.find("=7"), std::string::npos) << c.version;
        EXPECT_NE(reset.find(Entry("Config Version", "5")), std::string::npos) << c.version;
    }
}

TEST_F(ConfigStore, KeysOfTheOtherStoreAreIgnoredAndUnknownEntriesSurvive)
{
    WriteStores(std::string(kVersion) + "State=1|2|3|4\nmode=1\n[Elsewhere]\nkept=as is\n",
                std::string(kVersion) + "PageBreakChar=0x41\n[Dockable Windows]\npane=x\n");
    ovConfig* config = ovConfig::Get();
    EXPECT_EQ(config->m_State, (ovConfigRect{-1, -1, 1170, 835}));
    EXPECT_EQ(config->m_mode, 0);
    EXPECT_EQ(config->m_PageBreakChar, 12);
    EXPECT_EQ(config->ReadString("Dockable Windows", "pane", "", true), "x");
    config = Reload();
    EXPECT_NE(MainText().find("kept=as is"), std::string::npos);
    EXPECT_NE(VolatileText().find("pane=x"), std::string::npos);
}

TEST_F(ConfigStore, StoredFormsAreReadLeniently)
{
    WriteStores(std::string(kVersion) + "display dos lines only=FALSE\nPageBreakChar= 0x1ff\n"
                                        "Other Toolbar ImageSizeType=9\n",
                std::string(kVersion) + "MODE=7\nCreationDate=\n[Find What]\nfw file type=3f\n");
    ovConfig* config = ovConfig::Get();
    EXPECT_FALSE(config->m_DisplayDOSLinesOnly);
    EXPECT_FALSE(config->m_DisplayDOSLinesOnly2);
    EXPECT_EQ(config->m_PageBreakChar, 255);
    // Values used as an index or a switch are brought into range.
    EXPECT_EQ(config->m_OtherToolbarImageSizeType, 3);
    EXPECT_EQ(config->m_mode, 1);
    EXPECT_TRUE(config->m_CreationDate);
    EXPECT_EQ(config->m_FWFileType, "?");
    ReleaseAndCleanUp();
    EXPECT_NE(MainText().find("=false"), std::string::npos);
    EXPECT_EQ(MainText().find("FALSE"), std::string::npos);
    EXPECT_NE(VolatileText().find("=3F"), std::string::npos);
}

// A value of every type that no default has, with texts that hold
// separators, newlines, "%" and non-ASCII characters.
template <ovConfigType label, typename T>
void MakeDistinct(T& value, int number)
{
    const wxString text = wxString::FromUTF8("Grüße|%d:\r\n€ ") << number;
    if constexpr (label == ovConfigType::Flag) {
        value = !value;
    } else if constexpr (label == ovConfigType::Number) {
        value = value == 0 ? 1 : 0;
    } else if constexpr (label == ovConfigType::Encoding) {
        value = value == 26 ? 27 : 26;
    } else if constexpr (label == ovConfigType::Char) {
        value = static_cast<unsigned char>(value ^ 0xA5);
    } else if constexpr (label == ovConfigType::Text) {
        value = text;
    } else if constexpr (label == ovConfigType::TextList) {
        value.clear();
        value.push_back(text);
        value.push_back("");
        value.push_back("%s|");
    } else if constexpr (label == ovConfigType::Rect) {
        value = ovConfigRect{-5, number, 300, -200};
    } else if constexpr (label == ovConfigType::SortSettings) {
        value.SetNumber(0, -number);
        value.SetFlag(1, !value.GetFlag(1));
        value.SetText(9, text);
    } else if constexpr (label == ovConfigType::FileStateMap) {
        value = {{text, FileStateRecord{true, true, false, 8, -9, 1, INT64_MAX, -3, 4, text}},
                 {"/b", FileStateRecord{}}};
    } else if constexpr (label == ovConfigType::FoldingMap) {
        value = {{text, {{1, 2}, {INT64_MIN, 0}}}};
    } else if constexpr (label == ovConfigType::BookmarkMap) {
        value = {{text, {{1, -2, text, "b"}, {0, 0, "", ""}}}};
    } else if constexpr (label == ovConfigType::FilterList) {
        value.clear();
        for (int i = 0; i < 12; ++i)
            value.push_back(FilterRecord{text + wxString::Format("%d", i), wxString::Format("*.%d", i)});
    }
}

// A copy of every field, to compare after a reload.
struct Snapshot {
#define OV_CONFIG_ROW(number, label, section, key, defaultText, store, field) \
    ovConfigField<ovConfigType::label>::type field;
#include "config/ovConfigRows.inc"
#undef OV_CONFIG_ROW
};

TEST_F(ConfigStore, EveryKeyRoundTripsWithAValueOtherThanItsDefault)
{
    ovConfig* config = ovConfig::Get();
    Snapshot expected;
#define OV_CONFIG_ROW(number, label, section, key, defaultText, store, field) \
    MakeDistinct<ovConfigType::label>(config->m_##field, number);             \
    expected.field = config->m_##field;
#include "config/ovConfigRows.inc"
#undef OV_CONFIG_ROW
    config = Reload();
#define OV_CONFIG_ROW(number, label, section, key, defaultText, store, field) \
    EXPECT_TRUE(config->m_##field == expected.field) << "row " << number << " " << key;
#include "config/ovConfigRows.inc"
#undef OV_CONFIG_ROW
}

TEST_F(ConfigStore, RemovedElementsOfWholeSectionsStayRemoved)
{
    ovConfig* config = ovConfig::Get();
    for (int i = 0; i < 12; ++i)
        config->m_FileFilters.push_back(FilterRecord{wxString::Format("f%d", i), "*"});
    config->m_CodeFolding = {{"/a", {{1, 2}}}, {"/b", {{3, 4}}}};
    config->m_Bookmarks = {{"/a", {{1, 2, "x", "y"}}}};
    config->m_FileState = {{"/a", FileStateRecord{}}, {"/b", FileStateRecord{}}};
    config = Reload();
    config->m_FileFilters.resize(10);
    config->m_CodeFolding["/a"].clear();
    config->m_Bookmarks.clear();
    config->m_FileState.erase("/b");
    config = Reload();
    ASSERT_EQ(config->m_FileFilters.size(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(config->m_FileFilters[i].text1, wxString::Format("f%d", i));
    EXPECT_EQ(config->m_CodeFolding.size(), 1u);
    EXPECT_EQ(config->m_CodeFolding.count("/b"), 1u);
    EXPECT_TRUE(config->m_Bookmarks.empty());
    EXPECT_EQ(config->m_FileState.size(), 1u);
}

TEST_F(ConfigStore, AFailedSaveLeavesThePreviousFilesIntact)
{
    ovConfig* config = ovConfig::Get();
    config->m_FWFileType = "old";
    config = Reload();
    const std::string main = MainText();
    const std::string vol = VolatileText();

    // A file-size limit makes the write fail part-way, as a full disk does.
    config->m_FWFileType = wxString('x', 4000);
    config->m_TempPath = wxString('y', 4000);
    struct rlimit previous {};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = previous;
    small.rlim_cur = 1024;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = config->Save();
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, handler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(MainText(), main);
    EXPECT_EQ(VolatileText(), vol);
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 2);
    config->m_FWFileType = "old";
    config->m_TempPath.clear();
}

TEST_F(ConfigStore, SaveRecreatesAMissingFolder)
{
    ovConfig* config = ovConfig::Get();
    fs::remove_all(Folder());
    config->m_mode = 1;
    EXPECT_TRUE(config->Save());
    EXPECT_NE(VolatileText().find("mode=1"), std::string::npos);
}

TEST_F(ConfigStore, ReleaseDetachesTheGlobalConfiguration)
{
    ovConfig::Get();
    ASSERT_NE(wxConfigBase::Get(false), nullptr);
    ReleaseAndCleanUp();
    EXPECT_EQ(wxConfigBase::Get(false), nullptr);
}

mode_t ModeOf(const wxString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.fn_str(), &st), 0);
    return st.st_mode & 07777;
}

TEST_F(ConfigStore, RunFolderIsPrivateAndMadeInsideTheTempPathSetting)
{
    ovConfig* config = ovConfig::Get();
    const wxString parent = wxString::FromUTF8((m_home / "runs/deeper").c_str());
    config->m_TempPath = parent;
    config = Reload();
    const wxString runFolder = ovConfig::GetSessionTempDir(false);
    EXPECT_TRUE(runFolder.StartsWith(parent + "/{"));
    EXPECT_EQ(ModeOf(runFolder), 0700u);
    EXPECT_EQ(ovConfig::GetSessionTempDir(true), runFolder + "/");
}

TEST_F(ConfigStore, AnUnusableTempPathFallsBackToThePrivateTemporaryFolder)
{
    ovConfig* config = ovConfig::Get();
    config->m_TempPath = wxString::FromUTF8(m_home.WriteFile("a-file", "").c_str());
    config = Reload();
    const wxString runFolder = ovConfig::GetSessionTempDir(false);
    EXPECT_TRUE(runFolder.StartsWith(wxString::FromUTF8((m_home / "tmp/olvex-").c_str()))) << runFolder;
    EXPECT_EQ(ModeOf(runFolder), 0700u);
}

TEST_F(ConfigStore, EntryNamesAreListedInCaseBlindOrder)
{
    WriteStores(std::string(kVersion) + "[File Filters]\n31=41:\n3130=42:\n30=43:\n", kVersion);
    ovConfig* config = ovConfig::Get();
    wxArrayString names;
    config->GetEntryNames("File Filters", names, false);
    EXPECT_EQ(names, wxArrayString(3, std::array<wxString, 3>{"30", "31", "3130"}.data()));
    EXPECT_EQ(config->ReadString("file filters", "3130", "", false), "42:");
}

TEST_F(ConfigStore, AnOverridePathSelectsAnExistingOvConf)
{
    const std::string elsewhere = m_home.WriteFile("portable/ov.conf", std::string(kVersion) + "mode=1\n");
    const struct {
        std::string overridePath;
        std::string expectedDir;
    } cases[] = {
        {m_home / "portable/", m_home / "portable"},
        {m_home / "portable/any-name", m_home / "portable"},
        {m_home / "portable", Folder()},
        {m_home / "missing/", Folder()},
    };
    for (const auto& c : cases) {
        SetupConfigPaths("", wxString::FromUTF8(c.overridePath.c_str()));
        EXPECT_EQ(ovConfig::GetConfigDir(false), wxString::FromUTF8(c.expectedDir.c_str())) << c.overridePath;
    }
}

}  // namespace
