#include "docconv/RtfText.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string>

#include "docconv/AnsiCodePage.h"
#include "docconv/CodePageDecoder.h"
#include "docconv/NameHash.h"
#include "docconv/TextOutput.h"

namespace {

enum class RtfAction {
    WriteChar, SkipGroup, Unicode, UnicodeSkip, Nothing, HexChar, SkipToBrace, Ignorable, FontTable, Font, CodePage,
    DefaultFont
};

// `character` counts only with WriteChar and is a byte for AnsiToUnicode, not a Unicode value:
// 0x93 is the opening double quote of the ANSI code page.
struct ControlWord {
    std::uint32_t hash;
    RtfAction action;
    std::uint8_t character;
};

constexpr ControlWord Write(const char* word, std::uint8_t character)
{
    return {HashName(word), RtfAction::WriteChar, character};
}

constexpr ControlWord Skip(const char* word)
{
    return {HashName(word), RtfAction::SkipGroup, 0};
}

// Three words are known only by their hashes: two end a line, one opens a
// group that is skipped.
const ControlWord kControlWords[] = {
    Write("par", 10), Write("row", 10), Write("line", 10), Write("page", 10), Write("sect", 10), Write("column", 10), {0x9A578BCB, RtfAction::WriteChar, 10}, {0xDF8E1637, RtfAction::WriteChar, 10},
    Write("tab", 9), Write("cell", 9),
    Write("lquote", 0x91), Write("rquote", 0x92), Write("ldblquote", 0x93), Write("rdblquote", 0x94),
    Write("bullet", 0x95), Write("endash", 0x96), Write("emdash", 0x97), Write("enspace", 0x20),
    Write("{", '{'), Write("}", '}'), Write("\\", '\\'), Write("~", ' '), Write("-", '-'), Write("_", '-'),
    Skip("author"), Skip("buptim"), Skip("colortbl"), Skip("comment"), Skip("creatim"), Skip("datafield"),
    Skip("doccomm"), {HashName("fonttbl"), RtfAction::FontTable, 0}, Skip("footer"), Skip("footerf"), Skip("footerl"), Skip("footerr"),
    Skip("footnote"), Skip("ftncn"), Skip("ftnsep"), Skip("ftnsepc"), Skip("generator"), Skip("header"),
    Skip("headerf"), Skip("headerl"), Skip("headerr"), Skip("info"), Skip("keywords"), Skip("levelnumbers"),
    Skip("leveltext"), Skip("listname"), Skip("objclass"), Skip("operator"), Skip("pict"), Skip("pntxta"),
    Skip("pntxtb"), Skip("printim"), Skip("revtbl"), Skip("revtim"), Skip("rxe"), Skip("stylesheet"),
    Skip("subject"), Skip("tc"), Skip("title"), Skip("txe"), Skip("xe"), {0xA26ADDFD, RtfAction::SkipGroup, 0},
    {HashName("u"), RtfAction::Unicode, 0}, {HashName("uc"), RtfAction::UnicodeSkip, 0},
    {HashName("bin"), RtfAction::Nothing, 0}, {HashName("'"), RtfAction::HexChar, 0},
    {HashName("objdata"), RtfAction::SkipToBrace, 0},
    {HashName("*"), RtfAction::Ignorable, 0}, {HashName("f"), RtfAction::Font, 0},
    {HashName("ansicpg"), RtfAction::CodePage, 0}, {HashName("deff"), RtfAction::DefaultFont, 0},
};

// The code page of a font's character set.
int CharsetCodePage(long long charset)
{
    static const std::map<long long, int> kCodePages = {
        {77, 10000}, {128, 932}, {129, 949}, {130, 1361}, {134, 936}, {136, 950}, {161, 1253}, {162, 1254},
        {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874}, {238, 1250}, {254, 437},
        {255, 850},
    };
    const auto found = kCodePages.find(charset);
    // The 0 for a character set not listed makes SelectFont take the document's code page.
    return found == kCodePages.end() ? 0 : found->second;
}

const ControlWord* FindControlWord(std::uint32_t hash)
{
    for (const ControlWord& word : kControlWords)
        if (word.hash == hash)
            return &word;
    return nullptr;
}

bool IsLetter(std::uint8_t byte)
{
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

bool IsDigit(std::uint8_t byte)
{
    return byte >= '0' && byte <= '9';
}

int HexValue(std::uint8_t byte)
{
    if (IsDigit(byte))
        return byte - '0';
    if (byte >= 'a' && byte <= 'f')
        return byte - 'a' + 10;
    if (byte >= 'A' && byte <= 'F')
        return byte - 'A' + 10;
    // A byte that is no hex digit counts as 0, so \'4g reads as 0x40.
    return 0;
}

class RtfReader {
public:
    explicit RtfReader(ConversionContext& context) : m_input(context.input), m_out(context)
    {
        std::fill(std::begin(m_fallback), std::end(m_fallback), 1);
        std::fill(std::begin(m_groupFont), std::end(m_groupFont), -1);
    }

    void Run()
    {
        while (m_pos < m_input.Size() && !m_ended) {
            const std::uint8_t byte = m_input.U8(m_pos);
            if (byte == '{') {
                ++m_pos;
                Open();
            } else if (byte == '}') {
                ++m_pos;
                Close();
            } else if (byte == '\r' || byte == '\n') {
                // Line breaks in the file only fold its source; lines of the text end with control
                // words such as \par.
                ++m_pos;
            } else if (byte == '\\') {
                ControlWordAt();
            } else {
                ++m_pos;
                WriteByte(byte);
            }
        }
        m_out.Finish();
    }

private:
    static constexpr int kDepths = 65;

    void Open()
    {
        ++m_depth;
        // Groups deeper than 64 are still counted, so that their closing braces match, but they
        // have no slot of their own.
        if (m_depth < kDepths) {
            m_fallback[m_depth] = m_currentFallback;
            m_groupFont[m_depth] = m_font;
        }
        m_toSkip = 0;
        m_ignorable = false;
    }

    // An unbalanced "}" leaves the depth at 0.
    void Close()
    {
        m_depth = std::max(m_depth - 1, 0);
        if (m_depth < kDepths) {
            m_currentFallback = m_fallback[m_depth];
            SelectFont(m_groupFont[m_depth]);
        }
        m_toSkip = 0;
        m_ignorable = false;
    }

    // The font decides the code page of 8-bit text; a font of the ANSI
    // character set takes the document's code page.
    void SelectFont(long long font)
    {
        // The font is kept even when the table does not know it, so that a later \ansicpg can
        // select again for it.
        m_font = font;
        const auto found = m_fontCodePages.find(font);
        const int codePage = found == m_fontCodePages.end() || found->second == 0 ? m_documentCodePage : found->second;
        m_decoder.Select(codePage);
    }

    // Writes one byte of 8-bit text in the current code page.
    void WriteByte(std::uint8_t byte)
    {
        // The count is shared with WriteText, so plain bytes, \'hh bytes and characters written by
        // control words each use up one.
        if (m_toSkip > 0) {
            --m_toSkip;
            return;
        }
        m_decoded.clear();
        m_decoder.Decode(byte, m_decoded);
        for (const char16_t unit : m_decoded)
            m_out.Put(unit);
    }

    // The font table gives each font's character set (or code page).
    void ReadFontTable()
    {
        long long font = -1;
        // \cpg overrides \fcharset in either order, since \fcharset only fills in a font that has
        // no entry yet. "\f1\fcharset204" stores 1251 for font 1. The font names are plain text,
        // which WalkGroup does not pass on.
        WalkGroup([&](const std::string& word, long long parameter) {
            if (word == "f")
                font = parameter;
            else if (word == "fcharset" && m_fontCodePages.find(font) == m_fontCodePages.end())
                m_fontCodePages[font] = CharsetCodePage(parameter);
            else if (word == "cpg")
                m_fontCodePages[font] = static_cast<int>(parameter);
        });
    }

    // Writes a character, unless it is one of the fallback characters of a
    // \uN just written.
    void WriteText(char16_t unit)
    {
        if (m_toSkip > 0) {
            --m_toSkip;
            return;
        }
        m_out.Put(unit);
    }

    void ControlWordAt()
    {
        // A backslash as the last byte has nothing to act on and ends the reading.
        if (m_pos + 1 >= m_input.Size()) {
            m_ended = true;
            return;
        }
        const std::uint64_t start = ++m_pos;
        long long parameter = 0;
        if (!IsLetter(m_input.U8(m_pos))) {
            ++m_pos;  // a control symbol
        } else {
            while (m_pos < m_input.Size() && IsLetter(m_input.U8(m_pos)))
                ++m_pos;
            // ReadParameter moves m_pos on, so the end of the name has to be noted first.
            const std::uint64_t wordEnd = m_pos;
            parameter = ReadParameter();
            const ControlWord* word = FindControlWord(HashBytes(m_input.At(start, wordEnd - start), wordEnd - start));
            if (m_ignorable) {
                // A destination marked as one a reader may ignore is
                // skipped whole, unless it is one this reader knows: the
                // font table, and a field's instruction, written as text.
                m_ignorable = false;
                if ((!word || word->action != RtfAction::FontTable) &&
                    HashBytes(m_input.At(start, wordEnd - start), wordEnd - start) != HashName("fldinst")) {
                    SkipGroup();
                    return;
                }
            }
            Act(word, parameter);
            return;
        }
        Act(FindControlWord(HashBytes(m_input.At(start, 1), 1)), parameter);
    }

    // The optional signed number after a control word's letters, and the
    // space that ends it.
    long long ReadParameter()
    {
        long long value = 0;
        // A "-" counts as a sign only before a digit; in "\par-x" it is text and is left for Run.
        const bool negative = m_pos + 1 < m_input.Size() && m_input.U8(m_pos) == '-' && IsDigit(m_input.U8(m_pos + 1));
        if (negative)
            ++m_pos;
        while (m_pos < m_input.Size() && IsDigit(m_input.U8(m_pos))) {
            // Capping at each step keeps a long row of digits from overflowing. A word without
            // digits has the parameter 0.
            value = std::min(value * 10 + (m_input.U8(m_pos) - '0'), 0x7FFFFFFFLL);
            ++m_pos;
        }
        // Only one space belongs to the control word; a second one is text.
        if (m_pos < m_input.Size() && m_input.U8(m_pos) == ' ')
            ++m_pos;
        return negative ? -value : value;
    }

    void Act(const ControlWord* word, long long parameter)
    {
        if (!word)
            return;
        switch (word->action) {
        case RtfAction::WriteChar: WriteText(AnsiToUnicode(word->character)); break;
        case RtfAction::Ignorable: m_ignorable = true; break;
        case RtfAction::FontTable: ReadFontTable(); break;
        case RtfAction::Font:
        case RtfAction::DefaultFont: SelectFont(parameter); break;
        case RtfAction::CodePage:
            m_documentCodePage = static_cast<int>(std::max(parameter, 0LL));
            // Selecting the same font again puts the new code page into force at once.
            SelectFont(m_font);
            break;
        case RtfAction::HexChar: WriteHexChar(); break;
        case RtfAction::Unicode:
            m_out.Put(static_cast<char16_t>(parameter & 0xFFFF));
            m_toSkip = m_currentFallback;
            break;
        case RtfAction::UnicodeSkip:
            // The value is also kept in the group's slot, so that Close brings it back after a
            // nested group has changed it.
            m_currentFallback = static_cast<int>(std::max(parameter, 0LL));
            if (m_depth < kDepths)
                m_fallback[m_depth] = m_currentFallback;
            break;
        case RtfAction::SkipGroup: SkipGroup(); break;
        case RtfAction::SkipToBrace: SkipToBrace(); break;
        case RtfAction::Nothing: break;
        }
    }

    void WriteHexChar()
    {
        if (!m_input.Contains(m_pos, 2)) {
            m_ended = true;
            return;
        }
        // \'e9 gives 14 * 16 + 9 = 233, which is then written like a plain byte of 8-bit text.
        const int value = HexValue(m_input.U8(m_pos)) * 16 + HexValue(m_input.U8(m_pos + 1));
        m_pos += 2;
        WriteByte(static_cast<std::uint8_t>(value));
    }

    // Walks to the "}" that closes the group the control word opened,
    // stepping over nested groups, escaped characters and \bin data;
    // `visit` sees every other control word with its parameter.
    template <typename Visit>
    void WalkGroup(Visit visit)
    {
        // The group's own "{" was passed before its control word, hence 1. Nested groups are
        // counted here alone and never change m_depth; at the last brace Close takes the one step
        // back that Run would have taken.
        int open = 1;
        while (m_pos < m_input.Size()) {
            const std::uint8_t byte = m_input.U8(m_pos++);
            if (byte == '{') {
                ++open;
            } else if (byte == '}') {
                if (--open == 0) {
                    Close();
                    return;
                }
            } else if (byte == '\\' && m_pos < m_input.Size()) {
                if (!IsLetter(m_input.U8(m_pos))) {
                    ++m_pos;  // an escaped character never opens or closes a group
                    continue;
                }
                const std::uint64_t start = m_pos;
                while (m_pos < m_input.Size() && IsLetter(m_input.U8(m_pos)))
                    ++m_pos;
                const std::string word(reinterpret_cast<const char*>(m_input.At(start, m_pos - start)), m_pos - start);
                const long long parameter = ReadParameter();
                // The data may hold braces and backslashes of its own, so it is jumped over by its
                // length, cut to what is left of the input.
                if (word == "bin")
                    m_pos += std::min<std::uint64_t>(static_cast<std::uint64_t>(std::max(parameter, 0LL)),
                                                     m_input.Size() - m_pos);
                else
                    visit(word, parameter);
            }
        }
        m_ended = true;  // the document ends inside the group
    }

    void SkipGroup()
    {
        WalkGroup([](const std::string&, long long) {});
    }

    void SkipToBrace()
    {
        // Stops at the first "}" without counting braces or looking for escapes, unlike WalkGroup.
        while (m_pos < m_input.Size())
            if (m_input.U8(m_pos++) == '}') {
                Close();
                return;
            }
        m_ended = true;
    }

    const InputSpan& m_input;
    TextOutput m_out;
    std::uint64_t m_pos = 0;
    int m_depth = 0;
    int m_fallback[kDepths];
    int m_currentFallback = 1;
    int m_toSkip = 0;
    bool m_ended = false;
    bool m_ignorable = false;  // "\*" was read
    int m_documentCodePage = 0;
    long long m_font = -1;
    long long m_groupFont[kDepths];
    // Font number to code page. A 0 is a listed font that takes the document's code page, and it
    // too keeps a later \fcharset from replacing the entry.
    std::map<long long, int> m_fontCodePages;
    CodePageDecoder m_decoder;
    std::u16string m_decoded;
};

}  // namespace

void ConvertRtf(ConversionContext& context)
{
    RtfReader(context).Run();
}
