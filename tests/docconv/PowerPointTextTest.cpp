/*
 * Builds small presentations in memory, wraps their streams in a compound file and checks the code
 * and text that ExtractTextFromMemory gives for them. Objects are appended first and EndEdit
 * closes the save, since its directory needs the offsets that Append returned. The loop and damage
 * tests start from the twice-saved presentation and then change its links or its streams.
 */
#include "docconv/DocumentConverter.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/docconv/CompoundFileWriter.h"
#include "tests/docconv/PresentationWriter.h"

using namespace olvex::test;

namespace {

constexpr std::uint16_t kDocument = 1000, kSlide = 1006, kNotes = 1008, kSlidePersist = 1011;
constexpr std::uint16_t kOutlineRef = 3998, kSlideList = 4080, kNotesAtom = 1009, kDrawing = 1036;

// The converter's code and text for a presentation file.
std::pair<int, std::u16string> Convert(const std::string& file)
{
    ExtractedText extracted;
    const int code = ExtractTextFromMemory(reinterpret_cast<const std::uint8_t*>(file.data()), file.size(), extracted);
    // A missing text becomes "(none)", so that a comparison can tell it from an empty one.
    return {code, extracted.text ? *extracted.text : u"(none)"};
}

std::string PresentationFile(const PresentationStream& stream)
{
    return WriteCompoundFile({{u"Current User", stream.CurrentUser()}, {u"PowerPoint Document", stream.Bytes()}});
}

// A presentation saved twice: the second save rewrote the first slide and
// added a third. Returns the offsets of the two user-edit atoms.
std::pair<std::uint32_t, std::uint32_t> SaveTwice(PresentationStream& stream)
{
    const std::uint32_t document = stream.Append(Container(
        kDocument, {Container(kSlideList, {Atom(kSlidePersist, std::string(20, '\0')), TextBytes("First title\r"),
                                           Atom(kSlidePersist, std::string(20, '\0')), TextBytes("Second\rtitle")})}));
    // Both outline references hold four zero bytes, so nothing in them tells the two titles apart
    // and only the order of the slides can.
    const std::uint32_t slide1 =
        stream.Append(Container(kSlide, {Atom(kOutlineRef, std::string(4, '\0')), TextChars(u"Box one")}));
    const std::uint32_t slide2 =
        stream.Append(Container(kSlide, {Atom(kOutlineRef, std::string(4, '\0')), TextBytes("Box two\r")}));
    const std::uint32_t first = stream.EndEdit({{1, document}, {2, slide1}, {3, slide2}});
    // The new text lies two containers deep in the slide, so it is found only by descending into
    // nested records.
    const std::uint32_t edited = stream.Append(Container(
        kSlide, {Atom(kOutlineRef, std::string(4, '\0')),
                 Container(kDrawing, {Container(0xF00D, {TextChars(u"Box one edited \u20ac")})})}));
    // This slide has no outline reference and so takes no title; the text in its nested notes
    // container must not appear in the result.
    const std::uint32_t added = stream.Append(Container(
        kSlide, {TextChars(u"Added later"),
                 Container(kNotes, {Atom(kNotesAtom, std::string("\xFF\xFF\xFF\xFF", 4)), TextChars(u"hidden")})}));
    // The second directory names only ids 2 and 4. Ids 1 and 3 are reached through the link back
    // to the first edit, and the old "Box one" is still in the bytes but superseded.
    return {first, stream.EndEdit({{2, edited}, {4, added}})};
}

TEST(PowerPointTextTest, EveryEditIsReadAndTheNewestVersionOfEachObjectWins)
{
    PresentationStream stream;
    SaveTwice(stream);
    // Objects in file order: the document, the second slide, the rewritten
    // first slide, the added slide. Outline texts go to the slides that
    // refer to them, in order; a title's CR becomes CR LF.
    const std::u16string expected =
        u"First title\r\n\r\nBox two\r\nSecond\r\ntitle\r\nBox one edited \u20ac\r\nAdded later\r\n";
    // The CR ending "First title" gives a blank line after it, while the CR ending "Box two" adds
    // nothing to that text's own line end.
    EXPECT_EQ(Convert(PresentationFile(stream)), std::make_pair(0, expected));
}

TEST(PowerPointTextTest, AnEditChainThatLoopsEnds)
{
    PresentationStream stream;
    const auto [first, second] = SaveTwice(stream);
    // The newest edit already points back at the first, so this closes a ring of two.
    stream.SetPreviousEdit(first, second);
    EXPECT_EQ(Convert(PresentationFile(stream)).first, 0);
    // Now the newest edit names itself, and the first is no longer reached.
    stream.SetPreviousEdit(second, second);
    EXPECT_EQ(Convert(PresentationFile(stream)).first, 0);
}

TEST(PowerPointTextTest, DamagedPresentationsFailWithoutLeavingTheirStreams)
{
    PresentationStream stream;
    SaveTwice(stream);
    std::string badEdit = stream.CurrentUser();
    // Bytes 16 to 19 hold the edit's offset, after the 8-byte record header, the size and the
    // token. With the lowest and highest set to 0x7F it is at least 0x7F00007F, far past the
    // stream's end.
    badEdit[16] = '\x7F';
    badEdit[19] = '\x7F';
    // The cut at 60 bytes falls inside the document record, whose slide list alone holds 96, so
    // the edit offset in Current User points past the end.
    const struct {
        const char* what;
        std::string file;
        int code;
    } cases[] = {
        {"short Current User", WriteCompoundFile({{u"Current User", "0123456789"}, {u"PowerPoint Document", stream.Bytes()}}), 1},
        {"edit outside the stream", WriteCompoundFile({{u"Current User", badEdit}, {u"PowerPoint Document", stream.Bytes()}}), 1},
        {"no Current User", WriteCompoundFile({{u"PowerPoint Document", stream.Bytes()}}), 1},
        {"cut stream", WriteCompoundFile({{u"Current User", stream.CurrentUser()}, {u"PowerPoint Document", stream.Bytes().substr(0, 60)}}), 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Convert(c.file).first, c.code) << c.what;
}

TEST(PowerPointTextTest, ParagraphsAndLineBreaksInsideATextEndTheirLines)
{
    // A text keeps its paragraphs apart with CR and its line breaks with
    // VT, in both kinds of text atom and in the slide list's titles.
    PresentationStream stream;
    const std::uint32_t document = stream.Append(Container(
        kDocument, {Container(kSlideList, {Atom(kSlidePersist, std::string(20, '\0')), TextBytes("Title\x0bline")})}));
    // The literal is split after \x0b because the b of "broken" would otherwise be read as another
    // hex digit of the escape.
    const std::uint32_t slide =
        stream.Append(Container(kSlide, {Atom(kOutlineRef, std::string(4, '\0')),
                                         TextChars(u"First para\rSecond para\x0b" u"broken line"),
                                         TextBytes("Byte para\rnext\x0bline\r")}));
    stream.EndEdit({{1, document}, {2, slide}});
    EXPECT_EQ(Convert(PresentationFile(stream)),
              std::make_pair(0, std::u16string(u"Title\r\nline\r\nFirst para\r\nSecond para\r\nbroken line\r\n"
                                               u"Byte para\r\nnext\r\nline\r\n")));
}

TEST(PowerPointTextTest, ATextStreamIsTheWholeText)
{
    // There is no Current User stream here, which fails a presentation without a Text stream. The
    // bytes are read as windows-1252, and no line end is added.
    const std::string file = WriteCompoundFile({{u"PowerPoint Document", "ignored"}, {u"Text", "Caf\xe9 \x80"}});
    EXPECT_EQ(Convert(file), std::make_pair(0, std::u16string(u"Caf\u00e9 \u20ac")));
}

}  // namespace
