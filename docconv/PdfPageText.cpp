/*
 * Turns the content stream of a page into plain text in reading order. Run steps through the
 * stream, collecting numbers and the last name until an operator uses them; strings are decoded to
 * glyphs at once and gathered in runs that remember their place on the page. Because a string
 * comes before its show operator, the operator can still move or merge the run just made. When the
 * stream ends, Join sorts the runs into lines, puts spaces into wide gaps and appends the result
 * to the destination.
 */
#include "docconv/PdfPageText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "docconv/AnsiCodePage.h"
#include "docconv/ConversionFault.h"
#include "docconv/NameHash.h"
#include "docconv/PdfGlyphs.h"
#include "docconv/PdfLexer.h"
#include "docconv/VisualLine.h"

namespace {

constexpr int kLevels = 16;
// Join puts neighbouring runs on one line when their heights on the page differ by no more than
// this, 0.2835 units.
constexpr std::int64_t kSameLine = 2835;
// Operands beyond 100,000 units are clamped.
constexpr std::int64_t kOperandLimit = 1000000000;
// The runs one page may make; a page that makes more fails the document.
constexpr std::size_t kMaxRuns = std::size_t{1} << 21;

std::int64_t Mul(std::int64_t a, std::int64_t b)
{
    return ClampPdfValue(static_cast<__int128>(a) * b / kPdfFixedOne);
}

PdfMatrix Translation(std::int64_t x, std::int64_t y)
{
    PdfMatrix move;
    move.e = x;
    move.f = y;
    return move;
}

// Reads one content stream once. The document and the destination are held by reference and must
// outlive the scanner. The text matrix stays at the start of a line while glyphs are drawn; the
// pen's progress is kept in the `advance` of the last run.
class PageTextScanner {
public:
    PageTextScanner(PdfDocument& doc, const InputSpan& content, std::int64_t rotate, const std::uint16_t box[4],
                    std::u16string& destination, PdfPoint* firstLine)
        : m_doc(doc), m_text(content), m_rotate(rotate), m_destination(destination), m_firstLine(firstLine)
    {
        // Only the right and top edges are kept, in whole units; ReadingPoint measures from them
        // and brings them to fixed point.
        m_boxX1 = box[2];
        m_boxY1 = box[3];
    }

    void Run();

private:
    const PdfMatrix& Ctm() const { return m_levels[m_level]; }
    PdfPoint ReadingPoint(const PdfMatrix& toUser) const;
    std::int64_t TextHeight() const;
    bool RunsAcross() const;
    TextRun& AddRun();
    void StartRun();
    void EndRun() { m_runOpen = false; }
    void MoveLine(std::int64_t tx, std::int64_t ty);
    void NextLine();
    void StartString();
    void StartPiece(TextRun& run);
    void ReadLiteral();
    void ReadHex();
    void Emit(std::uint32_t code);
    void ShowOnNextLine();
    void MarkedContent(std::uint32_t op);
    void ReadActualText();
    void DrawForm();
    void Operator(std::uint64_t begin, std::uint64_t end);
    void Name();
    bool TwoByteFont() const;
    bool LastRunTakesText() const { return !m_runs.empty() && !m_runs.back().ownLine; }
    void Join();

    PdfDocument& m_doc;
    InputSpan m_text;
    std::uint64_t m_pos = 0;
    std::int64_t m_rotate;
    std::u16string& m_destination;
    PdfPoint* m_firstLine;
    std::int64_t m_boxX1 = 0, m_boxY1 = 0;

    // The text matrix and the text line matrix.
    PdfMatrix m_tm, m_tlm;
    // Indexes into the document's fonts, -1 for none. `m_baseFont` is the font last chosen outside
    // any q, to which BT returns.
    int m_font = -1, m_baseFont = -1;
    std::int64_t m_tw = 0, m_tz = 0, m_fontSize = 0, m_leading = 0, m_lastTy = 0;
    std::int64_t m_operands[8] = {};
    int m_operandCount = 0;
    // `m_runOpen` lets the next string go on in the last run; `m_positioned` tells that the place
    // was set anew since the last Tj or TJ; both decide which strings end up in one run.
    bool m_negative = false, m_inText = false, m_runOpen = false, m_positioned = false, m_suppressed = false;
    bool m_switchedToTwoByte = false, m_runMadeInShow = false;
    // A number of a TJ array moved the pen of the last run since its last
    // glyph, which had taken it to `m_endBeforeMove`.
    bool m_penMoved = false;
    std::int64_t m_endBeforeMove = 0;
    // Where the last string shown began: its run, and that run's text
    // length and advance before it.
    std::size_t m_stringRun = 0, m_stringOffset = 0;
    std::int64_t m_stringAdvance = 0;
    // Marked content: its depth, the replacement text of the dictionary
    // read last, and the depth from which glyphs give way to the
    // replacement given (0: none).
    int m_markDepth = 0, m_replacedFrom = 0;
    std::u16string m_actualText;
    bool m_actualPending = false, m_actualWritten = false;
    // The hash of the name read last, which Tf and Do take as their operand.
    std::uint32_t m_lastName = 0;
    // The transformation of each q level; levels past the last are counted.
    PdfMatrix m_levels[kLevels];
    int m_level = 0, m_excessLevels = 0;
    std::vector<TextRun> m_runs;
};

// The point of user space that `toUser` takes the origin to, placed by the
// current transformation, as read on the page as it is shown: across, and
// down from the top, after the page's rotation.
PdfPoint PageTextScanner::ReadingPoint(const PdfMatrix& toUser) const
{
    const PdfPoint page = TransformPdfPoint(Ctm(), {toUser.e, toUser.f});
    const std::int64_t top = m_boxY1 * kPdfFixedOne;
    // Turned by 90, the page's y runs across and its x runs down. Turned by -90, the distance from
    // the top runs across and the distance from the right edge runs down.
    if (m_rotate == 90)
        return {page.y, page.x};
    // User space counts y upwards: with a top of 792 and a point at 700, this is 92 units, held as
    // 920,000.
    const std::int64_t down = ClampPdfValue(static_cast<__int128>(top) - page.y);
    if (m_rotate == -90)
        return {down, ClampPdfValue(static_cast<__int128>(m_boxX1) * kPdfFixedOne - page.x)};
    return {page.x, down};
}

// Whether the text's baseline runs within 45 degrees of left to right on
// the page as it is shown (a text matrix that draws nothing counts as
// running so).
bool PageTextScanner::RunsAcross() const
{
    const PdfMatrix& ctm = Ctm();
    // The text's direction is taken through both matrices without their offsets. The scale is not
    // divided out, as only signs and proportions matter, and clamped values of up to 2^50 need 128
    // bits once multiplied.
    const __int128 px = static_cast<__int128>(m_tm.a) * ctm.a + static_cast<__int128>(m_tm.b) * ctm.c;
    const __int128 py = static_cast<__int128>(m_tm.a) * ctm.b + static_cast<__int128>(m_tm.b) * ctm.d;
    // Across and down the page as shown, as ReadingPoint turns it.
    const __int128 across = m_rotate == 90 ? py : m_rotate == -90 ? -py : px;
    const __int128 down = m_rotate == 90 ? px : m_rotate == -90 ? -px : -py;
    if (across == 0 && down == 0)
        return true;
    // Across 100 and down 100 still passes, down 101 does not; text running right to left fails on
    // the sign of `across`.
    return across > 0 && (down < 0 ? -down : down) <= across;
}

// The font size on the page: the size times the length the text and
// current transformations give the text's upright unit.
std::int64_t PageTextScanner::TextHeight() const
{
    const PdfMatrix& ctm = Ctm();
    const double c = static_cast<double>(m_tm.c) * ctm.a + static_cast<double>(m_tm.d) * ctm.c;
    const double d = static_cast<double>(m_tm.c) * ctm.b + static_cast<double>(m_tm.d) * ctm.d;
    // Both factors carry the scale, so one division leaves fixed point: a text matrix scaling by 2
    // gives 20,000, and size 12 becomes 24 units.
    const double unit = std::hypot(c, d) / kPdfFixedOne;
    // Cut before the conversion, since a double too large for the integer type has no defined
    // result.
    return Mul(m_fontSize, static_cast<std::int64_t>(std::min(unit, static_cast<double>(kPdfValueLimit))));
}

bool PageTextScanner::TwoByteFont() const
{
    return m_font >= 0 && m_doc.fonts[static_cast<std::size_t>(m_font)].kind == kPdfEncodingTwoByte;
}

// The reference returned holds only until the next run is added, as the vector may then move its
// elements. `order` keeps the drawing order, which sorting would otherwise lose.
TextRun& PageTextScanner::AddRun()
{
    if (m_runs.size() >= kMaxRuns) {
        m_doc.pageTooLarge = true;
        RaiseConversionFault();
    }
    TextRun& run = m_runs.emplace_back();
    run.order = static_cast<std::uint32_t>(m_runs.size() - 1);
    return run;
}

void PageTextScanner::StartRun()
{
    TextRun& run = AddRun();
    // `m_tm` does not follow the glyphs, so a second run begun without a move gets the same place
    // as the one before; the Tj branch of Operator then appends it to that run.
    const PdfPoint at = ReadingPoint(m_tm);
    run.x = at.x;
    run.y = at.y;
    run.font = m_font;
    run.wordSpacing = m_tw;
    run.scaling = m_tz;
    run.height = TextHeight();
    run.sideways = !RunsAcross();
    m_runOpen = true;
    m_runMadeInShow = true;
    m_penMoved = false;
}

// Td: the next line starts (tx, ty) from the start of this one.
void PageTextScanner::MoveLine(std::int64_t tx, std::int64_t ty)
{
    // The move comes first in the product and is thus scaled by the line matrix: with a scale of 2
    // and a line start at 100, a move of 10 leads to 120.
    m_tlm = ConcatenatePdfMatrices(Translation(tx, ty), m_tlm);
    m_tm = m_tlm;
    EndRun();
    m_positioned = true;
}

// T*: down by the leading, or without one by the last line's move.
void PageTextScanner::NextLine()
{
    MoveLine(0, -(m_leading != 0 ? m_leading : std::abs(m_lastTy)));
    // Cleared only after the move has used it; a further T* without a leading then stays where it
    // is until Td or TD gives a new distance.
    m_lastTy = 0;
}

// A glyph drawn after the pen was moved back before the piece being drawn,
// or on by a word's gap or more, begins a piece of the run; kerning does
// not.
void PageTextScanner::StartPiece(TextRun& run)
{
    m_penMoved = false;
    // Taken before the glyph is emitted, so the piece begins at the text length and pen position
    // the glyph will start from.
    const TextPiece next{run.text.size(), run.advance, run.advance};
    // The first piece stands for everything drawn before the first move: text from 0, and the pen
    // from 0 to where the last glyph left it.
    if (run.pieces.empty())
        run.pieces.push_back({0, 0, m_endBeforeMove});
    const TextPiece& current = run.pieces.back();
    // A piece already closed by a gap space is not continued, even if the pen has hardly moved.
    if (!current.gapSpace && next.start >= current.start && next.start - current.end < kPdfWordGap)
        return;
    // Tells Join that the pieces of this run need putting in order.
    run.drawnBack = run.drawnBack || next.start < current.start;
    run.pieces.push_back(next);
}

void PageTextScanner::Emit(std::uint32_t code)
{
    if (!LastRunTakesText())
        StartRun();
    TextRun& run = m_runs.back();
    if (m_penMoved)
        StartPiece(run);
    if (m_replacedFrom == 0) {
        EmitGlyph(m_doc, m_font, code, m_tw, run.text, run.advance);
    } else {
        // The glyphs still move the pen; their text is the replacement's.
        std::u16string ignored;
        EmitGlyph(m_doc, m_font, code, m_tw, ignored, run.advance);
        // The replacement is written once, with the first glyph of the sequence, and so takes that
        // glyph's place on the line.
        if (!m_actualWritten) {
            run.text += m_actualText;
            m_actualWritten = true;
        }
    }
    // Keeps the end of the current piece at the pen, against which StartPiece measures the next
    // move.
    if (!run.pieces.empty())
        run.pieces.back().end = run.advance;
}

// The ' and " operators move to the next line and show the string read
// just before them there.
void PageTextScanner::ShowOnNextLine()
{
    NextLine();
    if (m_stringRun >= m_runs.size())
        return;
    TextRun& shown = m_runs[m_stringRun];
    // Text and advance are copied out before StartRun, which may move the runs and leave `shown`
    // dangling.
    std::u16string text = shown.text.substr(std::min(m_stringOffset, shown.text.size()));
    const std::int64_t advance = shown.advance - m_stringAdvance;
    // The string is all the run holds, so the run itself is moved; otherwise the string is cut off
    // the run's end and becomes a run on the new line.
    if (m_stringOffset == 0) {
        const PdfPoint at = ReadingPoint(m_tm);
        shown.x = at.x;
        shown.y = at.y;
    } else {
        shown.text.resize(std::min(m_stringOffset, shown.text.size()));
        shown.advance = m_stringAdvance;
        StartRun();
        m_runs.back().text = std::move(text);
        m_runs.back().advance = advance;
    }
    EndRun();
    // An index past the last run marks the string as placed, so a second ' right after it moves
    // the line and shows nothing.
    m_stringRun = m_runs.size();
}

// A marked-content dictionary: its /ActualText, when it gives one, replaces
// the glyphs of the sequence it opens.
void PageTextScanner::ReadActualText()
{
    const std::uint64_t size = m_text.Size();
    const std::uint64_t close = FindPdfBytes(m_text, m_pos, size, ">>");
    const std::uint64_t end = close == kPdfNotFound ? size : close;
    const std::uint64_t key = FindPdfBytes(m_text, m_pos, end, "/ActualText");
    // Set before any return, so the dictionary is passed over whether or not it holds a
    // replacement; one that does not close takes the rest of the stream with it.
    m_pos = close == kPdfNotFound ? size : close + 2;
    if (key == kPdfNotFound)
        return;
    // "/ActualText" is 11 characters long.
    std::uint64_t at = SkipPdfSpace(m_text, key + 11, end);
    std::string bytes;
    if (at < end && m_text.U8(at) == '(') {
        const std::uint64_t stop = SkipPdfLiteralString(m_text, at, end);
        // `stop` lies behind the closing parenthesis, which the test on `at + 1` keeps out of the
        // text.
        for (++at; at + 1 < stop; ++at) {
            if (m_text.U8(at) == '\\') {
                const PdfNumber escape = DecodeStringEscape(m_text, at, stop);
                bytes.push_back(static_cast<char>(escape.value));
                // The loop's own step supplies the last character: an escape of 4 characters adds
                // 3 here.
                at += std::max<std::uint64_t>(escape.consumed, 1) - 1;
            } else {
                bytes.push_back(static_cast<char>(m_text.U8(at)));
            }
        }
    } else if (at < end && m_text.U8(at) == '<') {
        for (++at; at < end && m_text.U8(at) != '>';) {
            const PdfNumber pair = ParseHexBytes(m_text, at, end, 1);
            if (pair.consumed == 0) {
                ++at;
                continue;
            }
            bytes.push_back(static_cast<char>(pair.value));
            at += pair.consumed;
        }
    } else {
        return;
    }
    m_actualText.clear();
    // The bytes FE FF mark big-endian UTF-16, where 00 41 gives "A" and an odd last byte is
    // dropped; without the mark each byte is one ANSI character.
    if (bytes.size() >= 2 && static_cast<std::uint8_t>(bytes[0]) == 0xFE && static_cast<std::uint8_t>(bytes[1]) == 0xFF) {
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            m_actualText.push_back(static_cast<char16_t>(static_cast<std::uint8_t>(bytes[i]) << 8 |
                                                         static_cast<std::uint8_t>(bytes[i + 1])));
    } else {
        for (const char byte : bytes)
            m_actualText.push_back(AnsiToUnicode(static_cast<std::uint8_t>(byte)));
    }
    m_actualPending = true;
}

void PageTextScanner::MarkedContent(std::uint32_t op)
{
    if (op == HashName("EMC")) {
        // Tested before the depth goes down. With a replacement from depth 1 and a sequence nested
        // in it, the first EMC finds 2 and keeps the replacement, the second finds 1 and ends it.
        if (m_replacedFrom != 0 && m_markDepth <= m_replacedFrom)
            m_replacedFrom = 0;
        m_markDepth = std::max(m_markDepth - 1, 0);
        return;
    }
    ++m_markDepth;
    // While an outer replacement is in force, one given further in is ignored.
    if (op == HashName("BDC") && m_actualPending && m_replacedFrom == 0) {
        m_replacedFrom = m_markDepth;
        m_actualWritten = false;
    }
    // A dictionary serves only the next opening operator, BMC included, even when that makes no
    // use of it.
    m_actualPending = false;
}

void PageTextScanner::StartString()
{
    if (m_operandCount == 1 && LastRunTakesText()) {
        // A number inside a TJ array moves the next string.
        const std::int64_t n = m_operands[0];
        TextRun& run = m_runs.back();
        // Moves with no glyph between them, as around an empty string, keep the place where the
        // last glyph left the pen.
        if (!m_penMoved)
            m_endBeforeMove = run.advance;
        m_penMoved = true;
        if (n < 0) {
            // The operand counts thousandths and is in fixed point as well: -250 is read as
            // -2,500,000 and moves the pen on by 250, while 120 moves it back by 120.
            const std::int64_t e = -n / kPdfFixedOne;
            run.advance += e;
            // The width of a space, used when the font has no encoding or gives no width for it.
            std::int64_t f = 125;
            char16_t space = u' ';
            if (m_font >= 0) {
                const PdfFont& font = m_doc.fonts[static_cast<std::size_t>(m_font)];
                if (font.encoding >= 0) {
                    const std::uint32_t width = PdfGlyphWidth(font, 32);
                    f = width ? width : 125;
                    const PdfEncodingTable& table = m_doc.encodings[static_cast<std::size_t>(font.encoding)];
                    // The encoding may map its space code to another character, which is then
                    // written instead.
                    if (table.spaceCode != 0)
                        space = table.values[table.spaceCode];
                }
            }
            // A move within 40 of a space's width counts as a space: with a width of 250, a move
            // of 211 adds one and a move of 210 does not.
            if (e >= f || f - e < 40) {
                // The mark needs a piece to stand on, so the one for the glyphs drawn so far is
                // made here if there is none.
                if (run.pieces.empty())
                    run.pieces.push_back({0, 0, m_endBeforeMove});
                run.pieces.back().gapSpace = true;
                run.text.push_back(space);
            }
        } else {
            run.advance -= n / kPdfFixedOne;
        }
        m_operandCount = 0;
        return;
    }
    // A run has one font, so a change to a two-byte font starts another even while this one is
    // open.
    if (!m_runOpen || m_switchedToTwoByte) {
        StartRun();
        m_switchedToTwoByte = false;
    }
    m_penMoved = false;
    // Noted before any glyph is read, so that ShowOnNextLine can tell this string from what the
    // run held already.
    m_stringRun = m_runs.size() - 1;
    m_stringOffset = m_runs.back().text.size();
    m_stringAdvance = m_runs.back().advance;
}

void PageTextScanner::ReadLiteral()
{
    const std::uint64_t size = m_text.Size();
    const bool twoByte = TwoByteFont();
    int depth = 1;
    int pending = -1;  // the first byte of a two-byte code
    while (m_pos < size) {
        std::uint8_t byte = m_text.U8(m_pos);
        if (byte == '\\') {
            // A backslash before a line end continues the string on the next line; neither is part
            // of the text.
            if (m_pos + 1 < size && (m_text.U8(m_pos + 1) == '\r' || m_text.U8(m_pos + 1) == '\n')) {
                m_pos += 1;
                while (m_pos < size && (m_text.U8(m_pos) == '\r' || m_text.U8(m_pos) == '\n'))
                    ++m_pos;
                continue;
            }
            const PdfNumber escape = DecodeStringEscape(m_text, m_pos, size);
            m_pos += std::max<std::uint64_t>(escape.consumed, 1);
            byte = static_cast<std::uint8_t>(escape.value);
            // A zero byte is dropped for one-byte codes, but may be half of a two-byte code.
            if (byte == 0 && !twoByte)
                continue;
        } else {
            ++m_pos;
            // Nested parentheses belong to the text and are emitted; only the one that brings the
            // depth to 0 ends the string. Escaped ones take the branch above and do not count.
            if (byte == '(') {
                ++depth;
            } else if (byte == ')' && --depth == 0) {
                return;
            }
        }
        if (!twoByte) {
            Emit(byte);
        } else if (pending < 0) {
            pending = byte;
        } else {
            // The bytes 01 and 41 make the code 0x0141. A single byte left at the end of the
            // string is dropped.
            Emit(static_cast<std::uint32_t>(pending) << 8 | byte);
            pending = -1;
        }
    }
}

void PageTextScanner::ReadHex()
{
    const std::uint64_t size = m_text.Size();
    // With no font, or with a two-byte font that has no encoding, <0041> is the one code 0x0041;
    // otherwise it is the two codes 0x00 and 0x41.
    bool twoByte = m_font < 0;
    if (m_font >= 0) {
        const PdfFont& font = m_doc.fonts[static_cast<std::size_t>(m_font)];
        twoByte = font.kind == kPdfEncodingTwoByte && font.encoding < 0;
    }
    const int bytes = twoByte ? 2 : 1;
    while (m_pos < size) {
        const std::uint8_t byte = m_text.U8(m_pos);
        if (byte == '>') {
            ++m_pos;
            return;
        }
        if (IsPdfSpace(byte)) {
            ++m_pos;
            continue;
        }
        const PdfNumber code = ParseHexBytes(m_text, m_pos, size, bytes);
        // The string is given up here, and Run goes on behind the character that yielded no code.
        if (code.consumed == 0) {
            ++m_pos;
            return;
        }
        m_pos += code.consumed;
        Emit(static_cast<std::uint32_t>(code.value));
    }
}

void PageTextScanner::Name()
{
    std::uint64_t at = m_pos + 1;
    // One control character between the slash and the name is passed over.
    if (at < m_text.Size() && m_text.U8(at) < 0x20)
        ++at;
    std::uint64_t length = 0;
    m_lastName = HashPdfName(m_text, at, length);
    m_pos = at + length;
    m_suppressed = false;
}

// Do: a form's text goes where the form's first line is drawn, as lines of
// its own.
void PageTextScanner::DrawForm()
{
    // Searched from the end, so of several forms with the same name hash the last one counts.
    for (std::size_t i = m_doc.forms.size(); i-- > 0;) {
        const PdfFormObject& form = m_doc.forms[i];
        if (form.nameHash != m_lastName)
            continue;
        // The text ends with the form's page mark; the page has its own.
        if (form.text.size() < 2)
            return;
        // The form's matrix takes its first line into the page's user space, and ReadingPoint then
        // applies the current transformation and the page's rotation.
        const PdfMatrix toUser = ConcatenatePdfMatrices(Translation(form.firstLine.x, form.firstLine.y), form.matrix);
        const PdfPoint at = ReadingPoint(toUser);
        TextRun& run = AddRun();
        run.x = at.x;
        run.y = at.y;
        run.text = form.text.substr(0, form.text.size() - 1);
        // Keeps later glyphs out of this run and makes Join copy its text unchanged.
        run.ownLine = true;
        EndRun();
        return;
    }
}

void PageTextScanner::Operator(std::uint64_t begin, std::uint64_t end)
{
    const std::uint32_t op = HashBytes(m_text.At(begin, end - begin), end - begin);
    const std::int64_t* v = m_operands;
    const int count = m_operandCount;
    // Only the count is cleared; `v` still points at the values, which stay in place for the
    // branches below.
    m_operandCount = 0;
    if (op == HashName("BT")) {
        m_inText = true;
        m_leading = 0;
        m_tm = m_tlm = PdfMatrix();
        // Q brings back the transformation but not the font, so each text object starts again from
        // the font set outside any q.
        if (m_baseFont >= 0)
            m_font = m_baseFont;
    } else if (op == HashName("ET")) {
        m_inText = false;
    } else if (op == HashName("Tf")) {
        m_fontSize = v[0];
        const bool wasTwoByte = TwoByteFont();
        m_font = -1;
        // The loop does not stop at a match, so the last font with this name hash is taken;
        // without one there is no font.
        for (std::size_t i = 0; i < m_doc.fonts.size(); ++i) {
            if (m_doc.fonts[i].nameHash == m_lastName)
                m_font = static_cast<int>(i);
        }
        if (m_level == 0)
            m_baseFont = m_font;
        m_switchedToTwoByte = !wasTwoByte && TwoByteFont() && m_runOpen;
    } else if (op == HashName("Tz")) {
        m_tz = v[0];
    } else if (op == HashName("Tw")) {
        // Kept in thousandths of a unit: 0.5 is read as 5,000 and stored as 500.
        m_tw = v[0] / 10;
    } else if (op == HashName("Td") || op == HashName("TD")) {
        // The vertical move is remembered for NextLine, which falls back on it when no leading is
        // set.
        m_lastTy = count > 1 ? v[1] : 0;
        MoveLine(v[0], m_lastTy);
    } else if (op == HashName("TL")) {
        m_leading = v[0];
    } else if (op == HashName("T*")) {
        NextLine();
    } else if (op == HashName("'") || op == HashName("\"")) {
        ShowOnNextLine();
    } else if (op == HashName("BDC") || op == HashName("BMC") || op == HashName("EMC")) {
        MarkedContent(op);
    } else if (op == HashName("Tj") || op == HashName("TJ")) {
        // In "(Hel) Tj (lo) Tj" nothing moves between the strings, so the second run continues the
        // first and is joined to it. A form's run is not extended.
        if (!m_positioned && m_runMadeInShow && m_runs.size() >= 2 && !m_runs[m_runs.size() - 2].ownLine) {
            AppendRunToPrevious(m_runs[m_runs.size() - 2], m_runs.back());
            m_runs.pop_back();
        }
        m_runMadeInShow = false;
        EndRun();
        m_positioned = false;
    } else if (op == HashName("Tm")) {
        m_tm = m_tlm = {v[0], v[1], v[2], v[3], v[4], v[5]};
        EndRun();
        m_positioned = true;
    } else if (op == HashName("Tr")) {
        m_suppressed = v[0] == 1;
    } else if (op == HashName("q")) {
        // Levels 0 to 15 are stored. Deeper ones are only counted, so that each Q still meets its
        // own q.
        if (m_level + 1 < kLevels) {
            m_levels[m_level + 1] = m_levels[m_level];
            ++m_level;
        } else {
            ++m_excessLevels;
        }
    } else if (op == HashName("Q")) {
        if (m_excessLevels > 0)
            --m_excessLevels;
        else if (m_level > 0)
            --m_level;
    } else if (op == HashName("cm")) {
        // At a level that is only counted the change is left out, as its Q could not undo it.
        if (m_excessLevels == 0)
            m_levels[m_level] = ConcatenatePdfMatrices({v[0], v[1], v[2], v[3], v[4], v[5]}, m_levels[m_level]);
    } else if (op == HashName("Do")) {
        DrawForm();
    } else if (op == HashName("BI")) {
        // The data of an inline image may hold any bytes, so it is skipped up to an "EI" with
        // white space or the end behind it; without one, the rest of the stream is skipped.
        for (std::uint64_t at = m_pos; (at = FindPdfBytes(m_text, at, m_text.Size(), "EI")) != kPdfNotFound; ++at) {
            if (at + 2 >= m_text.Size() || IsPdfSpace(m_text.U8(at + 2))) {
                m_pos = at + 2;
                return;
            }
        }
        m_pos = m_text.Size();
    }
}

void PageTextScanner::Run()
{
    const std::uint64_t size = m_text.Size();
    while (m_pos < size) {
        const std::uint8_t byte = m_text.U8(m_pos);
        if (byte == '/') {
            Name();
        } else if (byte == '%') {
            while (m_pos < size && m_text.U8(m_pos) != '\n' && m_text.U8(m_pos) != '\r')
                ++m_pos;
        } else if (IsPdfDigit(byte) || byte == '.') {
            const PdfNumber number = ParseFixedNumber(m_text, m_pos, size);
            // The number is read without its sign, so one upper bound is enough; the sign is put
            // on afterwards.
            const std::int64_t value = std::min(number.value, kOperandLimit);
            m_operands[m_operandCount] = m_negative ? -value : value;
            // A ninth number in a row goes into slot 0 again, which keeps the index inside the
            // array.
            m_operandCount = (m_operandCount + 1) % 8;
            m_negative = false;
            m_pos += std::max<std::uint64_t>(number.consumed, 1);
        } else if (byte == '-') {
            m_negative = true;
            // The sign waits in `m_negative` for the next number, which clears it.
            ++m_pos;
        } else if (byte == '<' && m_pos + 1 < size && m_text.U8(m_pos + 1) == '<') {
            ReadActualText();
        } else if ((byte == '(' || byte == '<') && m_inText && !m_suppressed) {
            ++m_pos;
            StartString();
            if (byte == '(')
                ReadLiteral();
            else
                ReadHex();
        } else if (byte == '(') {
            // Outside a text object the string is passed over whole, so that letters in it are not
            // run as operators.
            m_pos = SkipPdfLiteralString(m_text, m_pos, size);
        } else if (((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte == '\'' || byte == '"') &&
                   !m_suppressed) {
            std::uint64_t end = m_pos + 1;
            while (end < size && ((m_text.U8(end) >= 'A' && m_text.U8(end) <= 'Z') ||
                                  (m_text.U8(end) >= 'a' && m_text.U8(end) <= 'z') || m_text.U8(end) == '*'))
                ++end;
            const std::uint64_t begin = m_pos;
            m_pos = end;
            Operator(begin, end);
        } else {
            // Brackets end up here, so the strings of a TJ array come in one by one and share the
            // open run until the TJ itself ends it.
            ++m_pos;
        }
    }
    Join();
}

void PageTextScanner::Join()
{
    // A page without runs adds nothing, not even the closing mark, and leaves the caller's first
    // line as it was.
    if (m_runs.empty())
        return;
    for (TextRun& run : m_runs) {
        if (run.drawnBack)
            PutPiecesInLineOrder(run);
    }
    SortTextRuns(m_runs);
    for (std::size_t i = 1; i < m_runs.size(); ++i) {
        // Each run is compared with a neighbour already levelled, so small steps do not add up: of
        // 100,000, 102,000 and 104,000 the second becomes 100,000 and the third, now 4,000 away,
        // stays.
        if (std::abs(m_runs[i].y - m_runs[i - 1].y) <= kSameLine)
            m_runs[i].y = m_runs[i - 1].y;
    }
    // Runs that now share a height may have to change places, so they are sorted once more.
    SortTextRuns(m_runs);
    // Turned back to a height counted upwards: 92 units below a top of 792 gives 700.
    if (m_firstLine)
        *m_firstLine = {m_runs.front().x, m_boxY1 * kPdfFixedOne - m_runs.front().y};
    // `line` is empty whenever a form's run is reached, because the run before it has already
    // ended its line.
    std::u16string line;
    for (std::size_t i = 0; i < m_runs.size(); ++i) {
        const TextRun& run = m_runs[i];
        // A form's lines are in reading order already.
        if (run.ownLine)
            m_destination += run.text;
        else
            line += run.text;
        if (i + 1 == m_runs.size())
            break;
        const TextRun& next = m_runs[i + 1];
        if (run.ownLine || next.ownLine || run.sideways || next.sideways || next.y != run.y || next.x < run.x) {
            // Order is settled for a whole line at a time, so the line must be complete before it
            // is handed over.
            m_destination += LogicalOrder(line);
            m_destination += u"\r\n";
            line.clear();
            continue;
        }
        // The gap between the end of this run and the start of the next,
        // against a fraction of the font size.
        const std::int64_t height = std::abs(run.height);
        const __int128 gap = static_cast<__int128>(next.x) - run.x - TextRunWidth(run, run.advance);
        // The gap is measured in thousandths of the font size; with a size of 0 there is nothing
        // to measure by, and one whole unit counts as a word gap.
        const bool wordGap = height != 0 ? gap * 1000 >= static_cast<__int128>(height) * kPdfWordGap : gap >= kPdfFixedOne;
        if (wordGap && (line.empty() || line.back() != u' '))
            line += u' ';
    }
    m_destination += LogicalOrder(line);
    // Closes the page; DrawForm cuts this last character off a form's text.
    m_destination += u'\a';
}

}  // namespace

void ExtractPageText(PdfDocument& doc, const InputSpan& content, std::int64_t rotate, const std::uint16_t box[4],
                     std::u16string& destination, PdfPoint* firstLine)
{
    // The destination is written only in Join, after the whole stream has been read, so a fault
    // raised over too many runs leaves it unchanged.
    PageTextScanner scanner(doc, content, rotate, box, destination, firstLine);
    scanner.Run();
}
