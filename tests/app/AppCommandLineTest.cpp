/*
 * Feeds argument lists to a real wxCmdLineParser set up by AddCommandLineOptions, then to
 * ReadCommandLine, and checks what comes out. ParseAndRead runs both steps and gathers the parse
 * result, the verdict, the console text and the filled AppCommandLine in one Outcome for the tests
 * to compare. The fixture supplies a real file, a real folder and a path that does not exist,
 * since which paths are kept depends on what is on disk.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/cmdline.h>

#include "app/AppCommandLine.h"
#include "tests/support/TempDir.h"

namespace {

using olvex::test::TempDir;

// When the parser refuses, the last three members keep their defaults, so `accepted` being false
// does not by itself tell which of the two steps said no.
struct Outcome {
    int parseResult = 0;  // wxCmdLineParser::Parse: 0 parsed, otherwise refused
    bool accepted = false;
    std::string console;
    AppCommandLine commandLine;
};

Outcome ParseAndRead(const std::vector<wxString>& arguments)
{
    // The first text takes the place of argv[0], the program's name, which the parser does not
    // treat as an argument.
    std::vector<std::wstring> texts{L"Olvex"};
    for (const wxString& argument : arguments)
        texts.push_back(argument.ToStdWstring());
    // These pointers lead into the strings of `texts`, so they are taken only once it has stopped
    // growing: a later push_back could move the strings and leave them dangling.
    std::vector<wxChar*> argv;
    for (std::wstring& text : texts)
        argv.push_back(text.data());
    wxCmdLineParser parser;
    parser.SetCmdLine(static_cast<int>(argv.size()), argv.data());
    AddCommandLineOptions(parser);
    Outcome run;
    // False keeps the parser from showing its usage text when it refuses.
    run.parseResult = parser.Parse(false);
    if (run.parseResult == 0) {
        // Capturing starts after Parse, so `console` holds the output of ReadCommandLine alone.
        testing::internal::CaptureStdout();
        run.accepted = ReadCommandLine(parser, run.commandLine);
        run.console = testing::internal::GetCapturedStdout();
    }
    return run;
}

wxArrayString Paths(const std::vector<std::string>& paths)
{
    wxArrayString array;
    for (const std::string& path : paths)
        array.Add(wxString::FromUTF8(path));
    return array;
}

class AppCommandLineTest : public testing::Test {
protected:
    // Runs after the members are initialised; until then `folder` is only a name.
    void SetUp() override { dir.WriteFile("a folder/inside.txt", "x"); }

    // Must stay the first member: the initialisers below use it, and they run in order of
    // declaration.
    TempDir dir;
    const std::string file = dir.WriteFile("a file.txt", "x");
    const std::string folder = dir / "a folder";
    const std::string missing = dir / "missing";
};

TEST_F(AppCommandLineTest, VersionAndConflictingModesEndTheInstance)
{
    const Outcome version = ParseAndRead({"-v", "-a", wxString::FromUTF8(folder)});
    EXPECT_FALSE(version.accepted);
    EXPECT_EQ(version.console, "\nOlvex Version 17.0.0.10\n");

    const Outcome both = ParseAndRead({"-a", "-p", wxString::FromUTF8(folder)});
    EXPECT_FALSE(both.accepted);
    EXPECT_EQ(both.console,
              "\n Error: Find what and Find duplicate command line options cannot be used simultaneously \n");
    EXPECT_FALSE(both.commandLine.addFindPaths);
    EXPECT_FALSE(both.commandLine.addDuplicatePaths);
}

TEST_F(AppCommandLineTest, KeepsExistingPathsTheModeTakes)
{
    const wxString fileArg = wxString::FromUTF8(file);
    const wxString folderArg = wxString::FromUTF8(folder);
    const wxString missingArg = wxString::FromUTF8(missing);
    // With -p only folders are kept, with -a files too, in the order given: missing, folder, file
    // leaves folder, file. A mode whose paths are all missing stays switched on with an empty
    // list.
    const struct {
        std::vector<wxString> arguments;
        bool addFind;
        bool addDuplicates;
        std::vector<std::string> paths;
    } cases[] = {
        {{"-p", fileArg, folderArg}, false, true, {folder}},
        {{"--path", folderArg, fileArg}, false, true, {folder}},
        {{"-a", fileArg, folderArg}, true, false, {file, folder}},
        {{"--add", missingArg, folderArg, fileArg}, true, false, {folder, file}},
        {{"-p", missingArg}, false, true, {}},
        {{"-a", missingArg}, true, false, {}},
        {{folderArg, fileArg}, false, false, {folder}},  // kept, but no mode takes them
    };
    for (const auto& c : cases) {
        const Outcome run = ParseAndRead(c.arguments);
        SCOPED_TRACE(c.arguments[0]);
        ASSERT_EQ(run.parseResult, 0);
        EXPECT_TRUE(run.accepted);
        EXPECT_EQ(run.console, "");
        EXPECT_EQ(run.commandLine.addFindPaths, c.addFind);
        EXPECT_EQ(run.commandLine.addDuplicatePaths, c.addDuplicates);
        EXPECT_EQ(run.commandLine.paths, Paths(c.paths));
    }
}

TEST_F(AppCommandLineTest, FindStringAndAnnouncingSwitches)
{
    // The value comes as one argument with its space inside, as a shell passes it on after
    // removing the quotes.
    const Outcome quoted = ParseAndRead({"-fs", "two words", "-a", wxString::FromUTF8(folder)});
    ASSERT_EQ(quoted.parseResult, 0);
    EXPECT_TRUE(quoted.accepted);
    EXPECT_TRUE(quoted.commandLine.hasFindString);
    EXPECT_EQ(quoted.commandLine.findString, "two words");
    EXPECT_EQ(quoted.commandLine.paths, Paths({folder}));

    const Outcome longForm = ParseAndRead({"--findstring=a b"});
    EXPECT_EQ(longForm.commandLine.findString, "a b");

    // The multi-letter short names are whole options, not runs of one-letter ones.
    for (const std::vector<wxString>& announced :
         {std::vector<wxString>{"-bn"}, {"-cv"}, {"--brindle"}, {"--cavendra"}, {"-mftl"}, {"--mftlogging"}}) {
        const Outcome run = ParseAndRead(announced);
        EXPECT_EQ(run.parseResult, 0) << announced[0];
        EXPECT_TRUE(run.accepted) << announced[0];
        EXPECT_FALSE(run.commandLine.hasFindString);
        EXPECT_FALSE(run.commandLine.addFindPaths);
        EXPECT_FALSE(run.commandLine.addDuplicatePaths);
    }
}

TEST_F(AppCommandLineTest, ParserRefusesUnknownOptionsAndAMissingFindString)
{
    // Here -fs lacks its value and -b is only the start of -bn.
    for (const std::vector<wxString>& refused :
         {std::vector<wxString>{"-x"}, {"--unknown"}, {"-fs"}, {"-h"}, {"-b"}}) {
        EXPECT_NE(ParseAndRead(refused).parseResult, 0) << refused[0];
    }
}

}  // namespace
