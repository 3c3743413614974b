/*
 * Runs gmxApplication against a fake word processor and a fake clipboard, so no installed program
 * is needed. InstallWord registers a factory for FakeWord; Extract passes a driver that fails,
 * which sends the document on to that server. The fake puts its text on the shared clipboard at
 * "Copy", from where the extraction takes it to the output file. Method calls and property
 * settings land in one list, and the tests compare that list in order.
 */
#include "docconv/gmxApplication.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include "docconv/gmxDocuments.h"
#include "tests/support/TempDir.h"
#include "util/DocResult.h"

using olvex::test::ReadFile;
using olvex::test::TempDir;

namespace {

// Shared by the extractor and FakeWord. The tests set `heldElsewhere` to make Open fail, and
// `openAttempts` counts the failed tries as well.
class FakeClipboard : public Clipboard {
public:
    // Empty text counts as no text, which is how a selection that copies nothing looks to the
    // extractor.
    bool HasUnicodeText() override { return !text.empty(); }
    bool Open() override
    {
        ++openAttempts;
        return !heldElsewhere;
    }
    std::u16string GetUnicodeText() override { return text; }
    void Close() override {}

    std::u16string text;
    bool heldElsewhere = false;
    int openAttempts = 0;
};

// A word-processor server: one object plays the application, its documents
// and its selection, and records every call. "Copy" puts the document's text
// on the clipboard.
class FakeWord : public AutomationDispatch, public std::enable_shared_from_this<FakeWord> {
public:
    FakeWord(FakeClipboard& clipboard, wxString version, std::u16string documentText, std::vector<std::string>& calls)
        : m_clipboard(clipboard), m_version(std::move(version)), m_text(std::move(documentText)), m_calls(calls)
    {
    }

    AutomationValue CallMethod(const wxString& name, const std::vector<AutomationArgument>& arguments) override
    {
        // The record holds argument names without their values, as in "WholeStory()" or
        // "Quit(SaveChanges,OriginalFormat,RouteDocument)". The address comparison finds the last
        // argument, so no comma follows it.
        std::string call = name.ToStdString() + "(";
        for (const auto& argument : arguments)
            call += argument.name.ToStdString() + (&argument == &arguments.back() ? "" : ",");
        m_calls.push_back(call + ")");
        if (name == "Copy")
            m_clipboard.text = m_text;
        // The opened document is this same object. shared_from_this needs a shared_ptr owner, so a
        // FakeWord has to be made with make_shared.
        if (name == "Open")
            return shared_from_this();
        return {};
    }
    // Reads are not recorded, so the expected lists hold just method calls and property settings.
    AutomationValue GetProperty(const wxString& name) override
    {
        if (name == "Version")
            return m_version;
        return shared_from_this();  // Documents, Selection
    }
    bool PutProperty(const wxString& name, const AutomationValue& value) override
    {
        // std::get throws if the value is not a long, so a property set with another type fails
        // the test.
        m_calls.push_back(name.ToStdString() + "=" + std::to_string(std::get<long>(value)));
        return true;
    }

private:
    // This and `m_calls` refer to members of the fixture, which must outlive the server.
    FakeClipboard& m_clipboard;
    wxString m_version;
    std::u16string m_text;
    std::vector<std::string>& m_calls;
};

// The closing bracket is left off so that a case can add either ")" or a sixteenth argument.
const char* const kOpen15 =
    "Open(Filename,ConfirmConversions,ReadOnly,AddToRecentFiles,PasswordDocument,PasswordTemplate,Revert,"
    "WritePasswordDocument,WritePasswordTemplate,Format,Encoding,Visible,OpenAndRepair,DocumentDirection,"
    "NoEncodingDialog";

class WordAutomationTest : public ::testing::Test {
protected:
    // The registration outlives the test and its factory holds a pointer to the fixture, so it is
    // replaced with an empty one before the fixture goes away.
    void TearDown() override { RegisterAutomationServer("Word.Application", {}); }

    void InstallWord(const wxString& version, const std::u16string& text)
    {
        // The factory runs later than this call, possibly more than once, so it copies `version`
        // and `text`; the clipboard, the call list and the counter are reached through `this`.
        RegisterAutomationServer("Word.Application", [=, this] {
            ++instances;
            return std::make_shared<FakeWord>(clipboard, version, text, calls);
        });
    }

    // Runs an extraction whose first road leaves `driverCode` unsettled.
    bool Extract(gmxApplication& word, const wxString& document, int& result, int driverCode = doc_NoText)
    {
        // Returning false passes the document on to the word processor; the code set here remains
        // as the result if that gives no text either.
        return word.ExtractText(document, output, result, wxString(), [&](auto&, auto&, int& code, auto&) {
            code = driverCode;
            return false;
        });
    }

    TempDir dir;
    // Initialized from `dir`, so it has to be declared after it.
    wxString output = wxString::FromUTF8(dir / "out.txt");
    FakeClipboard clipboard;
    std::vector<std::string> calls;
    // Counts the servers created, not the connections asked for.
    int instances = 0;
};

TEST_F(WordAutomationTest, WithoutAWordProcessorTheDriversCodeStands)
{
    gmxApplication word(clipboard);
    int result = 0;
    EXPECT_FALSE(Extract(word, "a.doc", result, doc_Corrupted));
    EXPECT_EQ(result, doc_Corrupted);
    EXPECT_EQ(word.GetState(), gmxApplication::kCannotCreate);
    word.Disconnect(true);  // nothing to quit
    EXPECT_EQ(word.GetState(), gmxApplication::kCannotCreate);
    EXPECT_FALSE(wxFileExists(output));

    // A document the driver settles never reaches the word processor.
    InstallWord("16.0", u"text");
    bool driverRan = false;
    // The call returns false even though the driver settled the document; the result code carries
    // the success.
    EXPECT_FALSE(word.ExtractText("a.doc", output, result, wxString(), [&](auto&, auto&, int& code, auto&) {
        driverRan = true;
        code = doc_OK;
        return true;
    }));
    EXPECT_TRUE(driverRan);
    EXPECT_EQ(instances, 0);
}

TEST_F(WordAutomationTest, TheServerVersionChoosesTheOpenCall)
{
    // The major version decides: 16 gets a sixteenth argument, XMLTransform, while 9 and a missing
    // version get fifteen. Version 9 is not given a .docx at all, whatever the case of the
    // extension.
    const struct {
        const char* version;
        const char* document;
        bool extracted;
        std::string open;
    } cases[] = {
        {"16.0", "a.docx", true, std::string(kOpen15) + ",XMLTransform)"},
        {"9.0", "a.doc", true, std::string(kOpen15) + ")"},
        {"9.0", "a.DocX", false, ""},
        {"", "a.doc", true, std::string(kOpen15) + ")"},  // no version reads as 0
    };
    for (const auto& c : cases) {
        // The list belongs to the fixture and would otherwise still hold the previous case's
        // calls.
        calls.clear();
        InstallWord(c.version, u"h\u00e9");
        gmxApplication word(clipboard);
        int result = doc_NoText;
        EXPECT_EQ(Extract(word, c.document, result), c.extracted) << c.version << c.document;
        EXPECT_EQ(result, c.extracted ? doc_OK : doc_NoText);
        if (!c.extracted) {
            // The server has been connected and hidden, but the document is refused before any
            // Open.
            EXPECT_EQ(calls, (std::vector<std::string>{"Visible=0"}));
            continue;
        }
        EXPECT_EQ(calls, (std::vector<std::string>{"Visible=0", c.open, "WholeStory()", "Copy()",
                                                   "Quit(SaveChanges,OriginalFormat,RouteDocument)"}));
        // The output is UTF-16 little-endian after a byte order mark: FF FE, 68 00, E9 00. The
        // length 6 is given because the literal contains zero bytes.
        EXPECT_EQ(ReadFile(std::string(output.utf8_str())), std::string("\xFF\xFE" "h\0\xE9\0", 6));
        EXPECT_EQ(word.GetState(), gmxApplication::kNotConnected);
        EXPECT_EQ(clipboard.text, u"h\u00e9");  // the user's clipboard is left alone
    }
}

TEST_F(WordAutomationTest, AVersion10ServerIsReplacedOnce)
{
    InstallWord("10.2", u"x");
    gmxApplication word(clipboard);
    ASSERT_TRUE(word.Connect());
    // The first server is told to quit and a second is created. That one also reports 10.2 but is
    // kept, so the replacement cannot repeat without end.
    EXPECT_EQ(instances, 2);
    EXPECT_EQ(word.GetServerVersion(), 10);
    EXPECT_EQ(calls, (std::vector<std::string>{"Visible=0", "Quit(SaveChanges,OriginalFormat,RouteDocument)",
                                               "Visible=0"}));
    // A further Connect finds the live server and creates nothing.
    EXPECT_TRUE(word.Connect());
    EXPECT_EQ(instances, 2);
}

TEST_F(WordAutomationTest, NoClipboardTextMeansNoExtraction)
{
    // Held by another program the whole time: the output ends empty.
    InstallWord("16.0", u"text");
    clipboard.heldElsewhere = true;
    gmxApplication word(clipboard);
    word.SetClipboardAttempts(3);
    int result = doc_NoText;
    EXPECT_FALSE(Extract(word, "a.doc", result));
    EXPECT_EQ(result, doc_NoText);
    // Each permitted attempt is used up before the extraction gives up. The server then stays
    // connected, unlike after a success, where it is told to quit.
    EXPECT_EQ(clipboard.openAttempts, 3);
    EXPECT_TRUE(wxFileExists(output));
    EXPECT_EQ(ReadFile(std::string(output.utf8_str())), "");
    EXPECT_EQ(word.GetState(), gmxApplication::kConnected);

    // A document whose selection copies nothing.
    clipboard = FakeClipboard();
    InstallWord("16.0", u"");
    gmxApplication empty(clipboard);
    // "Copy" stores an empty text, so the clipboard can be opened but has nothing to offer, and
    // the earlier result code is left as it was.
    EXPECT_FALSE(Extract(empty, "b.doc", result));
    EXPECT_EQ(result, doc_NoText);
}

}  // namespace
