#include "docconv/PdfPageText.h"

#include <algorithm>
#include <cstdlib>

#include "docconv/AnsiCodePage.h"
#include "docconv/ConversionFault.h"
#include "docconv/NameHash.h"
#include "docconv/PdfGlyphs.h"
#include "docconv/PdfLexer.h"
#include "docconv/VisualLine.h"

namespace {

constexpr int kLevels = 16;
constexpr std::int64_t kSameLine = 2835;
// Operands beyond 100,000 units and positions beyond 10^11 units are
// clamped, so no product or sum of them overflows.
constexpr std::int64_t kOperandLimit = 1000000000;
constexpr std::int64_t kValueLimit = std::int64_t{1} << 50;
// Two runs on a line are two words when the gap between them is at least
// this many thousandths of the font size.
constexpr std::int64_t kWordGap = 150;
// The runs one page may make; a page that makes more fails the document.
constexpr std::size_t kMaxRuns = std::size_t{1} << 21;

std::int64_t Clamp(__int128 value)
{
    return static_cast<std::int64_t>(std::clamp<__int128>(value, -kValueLimit, kValueLimit));
}

std::int64_t Mul(std::int64_t a, std::int64_t b)
{
    return Clamp(static_cast<__int128>(a) * b / kPdfFixedOne);
}

std::int64_t OrOne(std::int64_t value)
{
    return value == 0 ? kPdfFixedOne : value;
}

class PageTextScanner {
public:
    PageTextScanner(PdfDocument& doc, const InputSpan& content, std::int64_t rotate, const std::uint16_t box[4],
                    std::u16string& destination)
        : m_doc(doc), m_text(content), m_rotate(rotate), m_destination(destination)
    {
        m_boxX1 = box[2];
        m_boxY1 = box[3];
    }

    void Run();

private:
    const GraphicsStateLevel& Level() const { return m_levels[m_level < 0 ? 0 : m_level]; }
    void RecomputeScale();
    void StartRun();
    void EndRun() { m_runOpen = false; }
    void StartString();
    void ReadLiteral();
    void ReadHex();
    void Emit(std::uint32_t code);
    void ShowOnNextLine();
    void MarkedContent(std::uint32_t op);
    void ReadActualText();
    void Operator(std::uint64_t begin, std::uint64_t end);
    void Name();
    bool TwoByteFont() const;
    void Join();

    PdfDocument& m_doc;
    InputSpan m_text;
    std::uint64_t m_pos = 0;
    std::int64_t m_rotate;
    std::u16string& m_destination;
    std::int64_t m_boxX1 = 0, m_boxY1 = 0;

    std::int64_t m_x = 0, m_y = 0, m_th = 0, m_tv = 0;
    int m_font = -1, m_baseFont = -1;
    std::int64_t m_tw = 0, m_tz = 0, m_fontSize = 0, m_leading = 0, m_lastTy = 0;
    std::int64_t m_operands[8] = {};
    int m_operandCount = 0;
    bool m_negative = false, m_inText = false, m_runOpen = false, m_positioned = false, m_suppressed = false;
    bool m_switchedToTwoByte = false, m_runMadeInShow = false;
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
    std::uint32_t m_lastName = 0;
    GraphicsStateLevel m_levels[kLevels];
    int m_level = -1, m_excessLevels = 0;
    std::int64_t m_scaleX = kPdfFixedOne, m_scaleY = kPdfFixedOne;
    std::vector<TextRun> m_runs;
};

void PageTextScanner::RecomputeScale()
{
    m_scaleX = m_scaleY = kPdfFixedOne;
    for (int i = 0; i <= m_level && i < kLevels; ++i) {
        if (m_levels[i].m[0] == 0 && m_levels[i].m[3] == 0)
            continue;
        m_scaleX = Mul(m_scaleX, m_levels[i].m[0]);
        m_scaleY = Mul(m_scaleY, m_levels[i].m[3]);
    }
}

bool PageTextScanner::TwoByteFont() const
{
    return m_font >= 0 && m_doc.fonts[static_cast<std::size_t>(m_font)].kind == kPdfEncodingTwoByte;
}

void PageTextScanner::StartRun()
{
    if (m_runs.size() >= kMaxRuns) {
        m_doc.pageTooLarge = true;
        RaiseConversionFault();
    }
    TextRun run;
    run.x = m_x;
    run.y = m_y;
    run.font = m_font;
    run.wordSpacing = m_tw;
    run.scaling = m_tz;
    run.height = Mul(Mul(OrOne(m_tv), m_fontSize), Level().m[3]);
    run.order = static_cast<std::uint32_t>(m_runs.size());
    m_runs.push_back(std::move(run));
    m_runOpen = true;
    m_runMadeInShow = true;
}

void PageTextScanner::Emit(std::uint32_t code)
{
    if (m_runs.empty())
        StartRun();
    TextRun& run = m_runs.back();
    if (m_replacedFrom == 0) {
        EmitGlyph(m_doc, m_font, code, m_tw, run.text, run.advance);
        return;
    }
    // The glyphs still move the pen; their text is the replacement's.
    std::u16string ignored;
    EmitGlyph(m_doc, m_font, code, m_tw, ignored, run.advance);
    if (!m_actualWritten) {
        run.text += m_actualText;
        m_actualWritten = true;
    }
}

// The ' and " operators move to the next line and show the string read
// just before them there.
void PageTextScanner::ShowOnNextLine()
{
    m_y = Clamp(static_cast<__int128>(m_y) + (m_leading != 0 ? m_leading : std::abs(m_lastTy)));
    m_lastTy = 0;
    if (m_stringRun >= m_runs.size())
        return;
    TextRun& shown = m_runs[m_stringRun];
    std::u16string text = shown.text.substr(std::min(m_stringOffset, shown.text.size()));
    const std::int64_t advance = shown.advance - m_stringAdvance;
    if (m_stringOffset == 0) {
        shown.x = m_x;
        shown.y = m_y;
    } else {
        shown.text.resize(std::min(m_stringOffset, shown.text.size()));
        shown.advance = m_stringAdvance;
        StartRun();
        m_runs.back().text = std::move(text);
        m_runs.back().advance = advance;
    }
    EndRun();
    m_positioned = true;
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
    m_pos = close == kPdfNotFound ? size : close + 2;
    if (key == kPdfNotFound)
        return;
    std::uint64_t at = SkipPdfSpace(m_text, key + 11, end);
    std::string bytes;
    if (at < end && m_text.U8(at) == '(') {
        const std::uint64_t stop = SkipPdfLiteralString(m_text, at, end);
        for (++at; at + 1 < stop; ++at) {
            if (m_text.U8(at) == '\\') {
                const PdfNumber escape = DecodeStringEscape(m_text, at, stop);
                bytes.push_back(static_cast<char>(escape.value));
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
        if (m_replacedFrom != 0 && m_markDepth <= m_replacedFrom)
            m_replacedFrom = 0;
        m_markDepth = std::max(m_markDepth - 1, 0);
        return;
    }
    ++m_markDepth;
    if (op == HashName("BDC") && m_actualPending && m_replacedFrom == 0) {
        m_replacedFrom = m_markDepth;
        m_actualWritten = false;
    }
    m_actualPending = false;
}

void PageTextScanner::StartString()
{
    if (m_operandCount == 1 && !m_runs.empty()) {
        // A number inside a TJ array moves the next string.
        const std::int64_t n = m_operands[0];
        TextRun& run = m_runs.back();
        if (n < 0) {
            const std::int64_t e = -n / kPdfFixedOne;
            run.advance += e;
            std::int64_t f = 125;
            char16_t space = u' ';
            if (m_font >= 0) {
                const PdfFont& font = m_doc.fonts[static_cast<std::size_t>(m_font)];
                if (font.encoding >= 0) {
                    const std::uint32_t width = PdfGlyphWidth(font, 32);
                    f = width ? width : 125;
                    const PdfEncodingTable& table = m_doc.encodings[static_cast<std::size_t>(font.encoding)];
                    if (table.spaceCode != 0)
                        space = table.values[table.spaceCode];
                }
            }
            if (e >= f || f - e < 40)
                run.text.push_back(space);
        } else {
            run.advance -= n / kPdfFixedOne;
        }
        m_operandCount = 0;
        return;
    }
    if (!m_runOpen || m_switchedToTwoByte) {
        StartRun();
        m_switchedToTwoByte = false;
    }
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
            if (m_pos + 1 < size && (m_text.U8(m_pos + 1) == '\r' || m_text.U8(m_pos + 1) == '\n')) {
                m_pos += 1;
                while (m_pos < size && (m_text.U8(m_pos) == '\r' || m_text.U8(m_pos) == '\n'))
                    ++m_pos;
                continue;
            }
            const PdfNumber escape = DecodeStringEscape(m_text, m_pos, size);
            m_pos += std::max<std::uint64_t>(escape.consumed, 1);
            byte = static_cast<std::uint8_t>(escape.value);
            if (byte == 0 && !twoByte)
                continue;
        } else {
            ++m_pos;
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
            Emit(static_cast<std::uint32_t>(pending) << 8 | byte);
            pending = -1;
        }
    }
}

void PageTextScanner::ReadHex()
{
    const std::uint64_t size = m_text.Size();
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
    if (at < m_text.Size() && m_text.U8(at) < 0x20)
        ++at;
    std::uint64_t length = 0;
    m_lastName = HashPdfName(m_text, at, length);
    m_pos = at + length;
    m_suppressed = false;
    for (std::size_t i = m_doc.forms.size(); i-- > 0;) {
        if (m_doc.forms[i].nameHash == m_lastName) {
            m_destination += m_doc.forms[i].text;
            return;
        }
    }
}

void PageTextScanner::Operator(std::uint64_t begin, std::uint64_t end)
{
    const std::uint32_t op = HashBytes(m_text.At(begin, end - begin), end - begin);
    const std::int64_t* v = m_operands;
    const int count = m_operandCount;
    m_operandCount = 0;
    if (op == HashName("BT")) {
        m_inText = true;
        m_th = m_tv = m_leading = 0;
        m_level = std::max(m_level, 0);
        m_scaleX = m_scaleY = kPdfFixedOne;
        m_levels[m_level].m[0] = m_levels[m_level].m[3] = kPdfFixedOne;
        if (m_boxY1 != 0) {
            m_x = 0;
            m_y = m_boxY1 * kPdfFixedOne;
        }
        if (m_baseFont >= 0)
            m_font = m_baseFont;
    } else if (op == HashName("ET")) {
        m_inText = false;
    } else if (op == HashName("Tf")) {
        m_fontSize = v[0];
        const bool wasTwoByte = TwoByteFont();
        m_font = -1;
        for (std::size_t i = 0; i < m_doc.fonts.size(); ++i) {
            if (m_doc.fonts[i].nameHash == m_lastName)
                m_font = static_cast<int>(i);
        }
        if (m_level <= 0)
            m_baseFont = m_font;
        m_switchedToTwoByte = !wasTwoByte && TwoByteFont() && m_runOpen;
    } else if (op == HashName("Tz")) {
        m_tz = v[0];
    } else if (op == HashName("Tw")) {
        m_tw = v[0] / 10;
    } else if (op == HashName("Td") || op == HashName("TD")) {
        if (m_level < 0)
            m_level = 0;
        const std::int64_t tx = Mul(Mul(v[0], Level().m[0]), OrOne(m_th));
        const std::int64_t ty = Mul(Mul(count > 1 ? v[1] : 0, Level().m[3]), OrOne(m_tv));
        m_x = Clamp(static_cast<__int128>(m_x) + tx);
        m_y = Clamp(static_cast<__int128>(m_y) + (m_rotate == 90 ? ty : -ty));
        m_lastTy = ty;
        EndRun();
        m_positioned = true;
    } else if (op == HashName("TL")) {
        m_leading = v[0];
    } else if (op == HashName("T*")) {
        m_y = Clamp(static_cast<__int128>(m_y) + (m_leading != 0 ? m_leading : std::abs(m_lastTy)));
        m_lastTy = 0;
        EndRun();
        m_positioned = true;
    } else if (op == HashName("'") || op == HashName("\"")) {
        ShowOnNextLine();
    } else if (op == HashName("BDC") || op == HashName("BMC") || op == HashName("EMC")) {
        MarkedContent(op);
    } else if (op == HashName("Tj") || op == HashName("TJ")) {
        if (!m_positioned && m_runMadeInShow && m_runs.size() >= 2) {
            AppendRunToPrevious(m_runs[m_runs.size() - 2], m_runs.back());
            m_runs.pop_back();
        }
        m_runMadeInShow = false;
        EndRun();
        m_positioned = false;
    } else if (op == HashName("Tm")) {
        std::int64_t a = v[0], b = v[1], c = v[2], d = v[3];
        const std::int64_t e = v[4], f = v[5];
        const GraphicsStateLevel& level = Level();
        if (m_rotate == 90) {
            m_x = f;
            m_y = e;
        } else if (m_rotate == -90) {
            m_y = m_boxX1 * kPdfFixedOne - e;
            m_x = m_boxY1 * kPdfFixedOne - f;
        } else {
            m_x = Mul(e, level.m[0]) + level.m[4];
            m_y = m_boxY1 * kPdfFixedOne - (Mul(f, level.m[3]) + level.m[5]);
        }
        if (b > kPdfFixedOne || b < 0) {
            a = b;
            d = c;
            b = c = 0;
        }
        if (b == 0 || c == 0) {
            m_th = Mul(a, m_scaleX);
            m_tv = Mul(d, m_scaleY);
        } else {
            m_th = m_scaleX;
            m_tv = m_scaleY;
        }
        EndRun();
        m_positioned = true;
    } else if (op == HashName("Tr")) {
        m_suppressed = v[0] == 1;
    } else if (op == HashName("q")) {
        if (m_level + 1 < kLevels)
            ++m_level;
        else
            ++m_excessLevels;
    } else if (op == HashName("Q")) {
        if (m_excessLevels > 0)
            --m_excessLevels;
        else if (m_level > 0)
            --m_level;
        RecomputeScale();
    } else if (op == HashName("cm")) {
        if (m_level >= 0 && m_level < kLevels && m_excessLevels == 0) {
            std::copy(v, v + 6, m_levels[m_level].m);
            RecomputeScale();
        }
    } else if (op == HashName("BI")) {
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
            const std::int64_t value = std::min(number.value, kOperandLimit);
            m_operands[m_operandCount] = m_negative ? -value : value;
            m_operandCount = (m_operandCount + 1) % 8;
            m_negative = false;
            m_pos += std::max<std::uint64_t>(number.consumed, 1);
        } else if (byte == '-') {
            m_negative = true;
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
            ++m_pos;
        }
    }
    Join();
}

void PageTextScanner::Join()
{
    if (m_runs.empty())
        return;
    SortTextRuns(m_runs);
    for (std::size_t i = 1; i < m_runs.size(); ++i) {
        if (std::abs(m_runs[i].y - m_runs[i - 1].y) <= kSameLine)
            m_runs[i].y = m_runs[i - 1].y;
    }
    SortTextRuns(m_runs);
    std::u16string line;
    for (std::size_t i = 0; i < m_runs.size(); ++i) {
        const TextRun& run = m_runs[i];
        line += run.text;
        if (i + 1 == m_runs.size())
            break;
        const TextRun& next = m_runs[i + 1];
        if (next.y != run.y || next.x < run.x) {
            m_destination += LogicalOrder(line);
            m_destination += u"\r\n";
            line.clear();
            continue;
        }
        // The gap between the end of this run and the start of the next,
        // against a fraction of the font size.
        const std::int64_t height = std::abs(run.height);
        __int128 w = static_cast<__int128>(run.advance) * height / 1000;
        if (run.scaling != 0)
            w = w * run.scaling / 1000000;
        const __int128 gap = static_cast<__int128>(next.x) - run.x - w;
        if (height != 0 ? gap * 1000 >= static_cast<__int128>(height) * kWordGap : gap >= kPdfFixedOne)
            line += u' ';
    }
    m_destination += LogicalOrder(line);
    m_destination += u'\a';
}

}  // namespace

void SortTextRuns(std::vector<TextRun>& runs)
{
    std::sort(runs.begin(), runs.end(), [](const TextRun& a, const TextRun& b) {
        if (a.y != b.y)
            return a.y < b.y;
        if (a.x != b.x)
            return a.x < b.x;
        return a.order < b.order;
    });
}

void AppendRunToPrevious(TextRun& previous, TextRun& run)
{
    previous.text += run.text;
    previous.advance += run.advance;
}

void ExtractPageText(PdfDocument& doc, const InputSpan& content, std::int64_t rotate, const std::uint16_t box[4],
                     std::u16string& destination)
{
    PageTextScanner scanner(doc, content, rotate, box, destination);
    scanner.Run();
}
