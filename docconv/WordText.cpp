#include "docconv/WordText.h"

#include <algorithm>

#include "docconv/AnsiCodePage.h"
#include "docconv/NameHash.h"
#include "docconv/WordCharacters.h"

namespace {

constexpr char16_t kFieldBegin = 0x13;
constexpr char16_t kFieldSeparator = 0x14;
constexpr char16_t kFieldEnd = 0x15;
constexpr char16_t kCellMark = 0x07;
constexpr char16_t kParagraphMark = 0x0D;
constexpr char16_t kAutoNoteMark = 0x02;
constexpr std::size_t kFieldNameLimit = 512;
constexpr std::uint8_t kBulletFormat = 23;

// Writes the number `value` in list or note format `format`: 0 decimal, 1
// and 2 upper- and lower-case Roman, 3 and 4 upper- and lower-case letters,
// 22 decimal with a leading zero below 10; other formats write nothing.
void WriteNumber(TextOutput& out, std::uint32_t value, std::uint8_t format)
{
    std::uint8_t digits[kMaxFormattedNumber];
    int length = 0;
    switch (format) {
    case 0: length = FormatDecimalNumber(value, digits, 1); break;
    case 22:
        if (value < 10)
            out.Put(u'0');
        length = FormatDecimalNumber(value, digits, 1);
        break;
    case 1:
    case 2: length = FormatRomanNumber(value, digits, format == 1, 1); break;
    case 3:
    case 4: length = FormatLetterNumber(value, digits, format == 4, 1); break;
    default: break;
    }
    for (int i = 0; i < length; ++i)
        out.Put(digits[i]);
}

// Runs looked up by stream position; the last hit and the run after it are
// tried first, as text mostly moves forward.
template <typename Run>
const Run* RunAt(const std::vector<Run>& runs, std::uint64_t fc, std::size_t& hint)
{
    for (std::size_t i = hint; i < runs.size() && i < hint + 2; ++i)
        if (runs[i].fcStart <= fc && fc < runs[i].fcEnd) {
            hint = i;
            return &runs[i];
        }
    const Run* run = RunHolding(runs, fc);
    if (run != nullptr)
        hint = static_cast<std::size_t>(run - runs.data());
    return run;
}

struct FieldState {
    std::uint16_t depth = 0;
    bool result = false;
    char name[kFieldNameLimit];
    std::size_t nameLength = 0;
    bool nameComplete = false;
    bool skipMacroName = false;
    int formKind = 0;  // 1 check box, 2 drop-down
    bool skipToEnd = false;
    std::uint16_t skipDepth = 0;
};

class WordTextWriter {
public:
    WordTextWriter(ConversionContext& context, WordDocument& word) : m_context(context), m_word(word) {}

    void Write();

private:
    bool FieldCharacter(char16_t c);
    void CompleteFieldName();
    void WriteNoteMarker(int kind);
    void WriteListLabel(const WordParagraph& paragraph);
    void WriteFormFieldText();
    void WriteHeaderFooters(int part, std::uint64_t headerChars, std::uint32_t headerLength);

    ConversionContext& m_context;
    WordDocument& m_word;
    TextOutput* m_out = nullptr;
    FieldState m_field;
    const WordCharRun* m_charRun = nullptr;
    std::size_t m_nextFootnote = 0;
    std::size_t m_nextEndnote = 0;
    // Footnotes and endnotes are numbered apart, as the document shows them.
    std::uint32_t m_noteCounters[2] = {0, 0};
    bool m_customMarkOpen = false;
    std::uint64_t m_customMarkStart = 0;
    std::uint64_t m_customMarkEnd = 0;
};

std::uint16_t DopWord(const WordDocument& word, std::uint64_t at)
{
    return word.dop.Contains(at, 2) ? word.dop.U16(at) : 0;
}

void WordTextWriter::WriteNoteMarker(int kind)
{
    std::uint32_t& counter = m_noteCounters[kind - 1];
    if (counter == 0) {
        const std::uint32_t start = DopWord(m_word, kind == 1 ? 2 : 0x34) >> 2;
        counter = start != 0 ? start : 1;
    }
    const std::uint16_t format = DopWord(m_word, kind == 1 ? 0x1EC : 0x1EE);
    m_out->Put(u'[');
    WriteNumber(*m_out, counter++, format <= 4 ? static_cast<std::uint8_t>(format) : 0xFF);
}

void WordTextWriter::WriteListLabel(const WordParagraph& paragraph)
{
    auto& levels = m_word.listLevels[paragraph.listOverride - 1];
    WordListLevel& own = levels[paragraph.level];
    if (own.lvl.Size() < 30)
        return;
    // Deeper levels start again.
    for (int k = paragraph.level + 1; k < 9 && levels[k].lvl.Size() >= 28; ++k) {
        levels[k].counter = levels[k].lvl.U32(0);
        levels[k].used = false;
    }
    const InputSpan& lvl = own.lvl;
    const std::uint8_t format = lvl.U8(4);
    const std::uint64_t textAt = 28 + lvl.U8(24) + lvl.U8(25);
    const std::uint16_t length = lvl.U16(textAt);
    const auto textChar = [&](std::uint64_t i) { return static_cast<char16_t>(lvl.U16(textAt + 2 + i * 2)); };
    std::uint64_t copied = 0;
    bool placeholder = false;
    for (int k = 0; k < 9; ++k) {
        const std::uint8_t position = lvl.U8(6 + k);
        if (position == 0 || position > length)
            break;
        for (; copied + 1 < position; ++copied)
            m_out->Put(textChar(copied));
        const std::uint16_t numberLevel = textChar(position - 1);
        copied = position;
        placeholder = true;
        if (numberLevel >= 9)
            continue;
        const WordListLevel& numbered = levels[numberLevel];
        const std::uint32_t number =
            numberLevel == paragraph.level ? numbered.counter : numbered.counter - (numbered.used ? 1 : 0);
        WriteNumber(*m_out, number, format);
    }
    if (format != kBulletFormat)
        for (; copied < length; ++copied)
            m_out->Put(textChar(copied));
    m_out->Put(u' ');
    own.used = true;
    if (placeholder)
        ++own.counter;
}

// The place after the zero-terminated counted text at `at`.
std::uint64_t SkipXstz(const InputSpan& data, std::uint64_t at)
{
    return at + 2 + std::uint64_t{data.U16(at)} * 2 + 2;
}

void WordTextWriter::WriteFormFieldText()
{
    if (m_charRun == nullptr || m_field.formKind == 0)
        return;
    // The run's object place leads to the form field's data, after a header
    // of its own size: a version of -1, the bits with the result in bits 2
    // to 6 (25: the default), two words, the name, the default, five texts,
    // and for a drop-down its entries.
    const InputSpan& data = m_word.data;
    const std::uint64_t place = m_charRun->dataOffset;
    const std::uint64_t ffdata = place + data.U16(place + 4);
    if (data.U32(ffdata) != 0xFFFFFFFF)
        return;
    const std::uint32_t result = (data.U16(ffdata + 4) >> 2) & 0x1F;
    std::uint64_t at = SkipXstz(data, ffdata + 10);
    const std::uint16_t byDefault = data.U16(at);
    if (m_field.formKind == 1) {
        const bool checked = (result == 25 ? byDefault : result) != 0;
        m_out->Put(u'[');
        m_out->Put(checked ? u'x' : u' ');
        m_out->Put(u']');
        return;
    }
    at += 2;
    for (int text = 0; text < 5; ++text)
        at = SkipXstz(data, at);
    const std::uint16_t entries = data.U16(at + 2);
    const std::uint16_t extra = data.U16(at + 4);
    const std::uint32_t selected = result == 25 ? 0 : result;
    at += 6;
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::uint16_t length = data.U16(at);
        if (i == selected) {
            for (std::uint64_t k = 0; k < length; ++k)
                m_out->Put(static_cast<char16_t>(data.U16(at + 2 + k * 2)));
            return;
        }
        at += 2 + std::uint64_t{length} * 2 + extra;
    }
}

void WordTextWriter::CompleteFieldName()
{
    m_field.nameComplete = true;
    const std::uint32_t hash = HashBytes(reinterpret_cast<const std::uint8_t*>(m_field.name), m_field.nameLength);
    if (hash == HashName("MACROBUTTON")) {
        m_field.skipMacroName = true;
    } else if (hash == HashName("DATE")) {
        m_field.skipToEnd = true;
        m_field.skipDepth = m_field.depth;
    } else if (hash == HashName("FORMCHECKBOX")) {
        m_field.formKind = 1;
    } else if (hash == HashName("FORMDROPDOWN")) {
        m_field.formKind = 2;
    }
}

// Field marks and instructions; true when `c` is consumed.
bool WordTextWriter::FieldCharacter(char16_t c)
{
    if (m_field.skipToEnd) {
        if (c == kFieldBegin)
            ++m_field.depth;
        else if (c == kFieldEnd && --m_field.depth < m_field.skipDepth) {
            m_field.skipToEnd = false;
            m_field.result = false;
            m_field.nameLength = 0;
            m_field.nameComplete = false;
        }
        return true;
    }
    switch (c) {
    case kFieldBegin:
        ++m_field.depth;
        m_field.result = false;
        m_field.nameLength = 0;
        m_field.nameComplete = false;
        m_field.skipMacroName = false;
        return true;
    case kFieldSeparator: m_field.result = true; return true;
    case kFieldEnd:
        if (m_field.depth > 0 && --m_field.depth == 0)
            m_field.result = false;
        m_field.nameLength = 0;
        m_field.nameComplete = false;
        m_field.formKind = 0;
        return true;
    default: break;
    }
    if (m_field.depth == 0 || m_field.result)
        return false;
    if (!m_field.nameComplete) {
        if (c != u' ' && m_field.nameLength < kFieldNameLimit - 1)
            m_field.name[m_field.nameLength++] = static_cast<char>(c < 0x80 ? c : '?');
        else if (c == u' ' && m_field.nameLength > 0)
            CompleteFieldName();
        return true;
    }
    if (m_field.skipMacroName) {
        // The macro's name, then the rest of the instruction shows.
        if (c == u' ')
            m_field.result = true;
        return true;
    }
    if (c == 0x01 && m_field.formKind != 0) {
        WriteFormFieldText();
        m_field.formKind = 0;
    }
    return true;
}

void WordTextWriter::WriteHeaderFooters(int part, std::uint64_t headerChars, std::uint32_t headerLength)
{
    const InputSpan chars = m_context.area.View().Sub(headerChars, std::uint64_t{headerLength} * 2);
    for (int i = part * 3; i < part * 3 + 3; ++i) {
        const WordHeaderStory& story = m_word.headerFooterStories[i];
        // Only what was read of the header text is copied.
        const std::uint64_t end = std::min<std::uint64_t>(std::uint64_t{story.start} + story.length, headerLength);
        if (story.length == 0 || story.start >= end)
            continue;
        for (std::uint64_t n = story.start; n < end; ++n) {
            const char16_t c = chars.U16(n * 2);
            if (c == kFieldBegin || c == kFieldSeparator) {
                while (n + 1 < end && chars.U16((n + 1) * 2) != kFieldSeparator && chars.U16((n + 1) * 2) != kFieldEnd)
                    ++n;
                ++n;
            } else if (c == kCellMark) {
                m_out->Put(u'\t');
            } else if (c == kParagraphMark) {
                m_out->PutLineEnd();
            } else if (c > 8 && c != kFieldEnd) {
                m_out->Put(c);
            }
        }
        m_out->PutLineEnd();
    }
}

void WordTextWriter::Write()
{
    WordStoryState states[kStoryCount];
    int present[kStoryCount];
    PrepareStoryStates(m_word, states, present);
    // The header story is read whole before the text grows at the end of
    // the area.
    const std::uint32_t headerLength = m_word.storyStart[kStoryHeaders + 1] - m_word.storyStart[kStoryHeaders];
    const std::uint64_t headerChars = m_context.area.Allocate(std::uint64_t{headerLength} * 2 + 2, 2);
    std::uint32_t stored = 0;
    for (std::int32_t c; (c = NextWordChar(m_word, states[kStoryHeaders])) >= 0 && stored < headerLength; ++stored)
        m_context.area.PutU16(headerChars + std::uint64_t{stored} * 2, static_cast<std::uint16_t>(c));
    TextOutput out(m_context);
    m_out = &out;
    WriteHeaderFooters(0, headerChars, stored);

    WordStoryState& main = states[kStoryMain];
    std::size_t charHint = 0;
    std::size_t paraHint = 0;
    bool paragraphStart = true;
    for (std::int32_t next; (next = NextWordChar(m_word, main)) >= 0;) {
        const char16_t raw = static_cast<char16_t>(next);
        const std::uint64_t fc = main.fc;
        m_charRun = RunAt(m_word.charRuns, fc, charHint);
        const WordParaRun* paraRun = RunAt(m_word.paraRuns, fc, paraHint);
        const bool firstOfParagraph = paragraphStart;
        paragraphStart = raw == kParagraphMark || raw == kCellMark || raw == 0x0C;
        if (m_customMarkOpen && (fc < m_customMarkStart || fc >= m_customMarkEnd)) {
            out.Put(u']');
            m_customMarkOpen = false;
        }
        if (FieldCharacter(raw))
            continue;

        int noteKind = 0;
        if (m_nextFootnote < m_word.footnoteRefs.size() && m_word.footnoteRefs[m_nextFootnote] == fc) {
            ++m_nextFootnote;
            noteKind = 1;
        } else if (m_nextEndnote < m_word.endnoteRefs.size() && m_word.endnoteRefs[m_nextEndnote] == fc) {
            ++m_nextEndnote;
            noteKind = 2;
        }
        if (noteKind != 0 && raw == kParagraphMark)
            noteKind = 0;

        char16_t c = MapSpecialCharacter(raw);
        if (c == 0)
            continue;
        if (c == 0x0C)
            c = kParagraphMark;
        if (noteKind != 0) {
            WriteNoteMarker(noteKind);
            if (raw == kAutoNoteMark) {
                out.Put(u']');
                continue;
            }
            m_customMarkOpen = true;
            m_customMarkStart = fc;
            m_customMarkEnd = m_charRun ? m_charRun->fcEnd : fc + 1;
        }
        if (firstOfParagraph && paraRun && paraRun->paragraph.listOverride != 0 &&
            paraRun->paragraph.listOverride <= m_word.listLevels.size())
            WriteListLabel(paraRun->paragraph);

        const std::uint32_t flags = m_charRun ? m_charRun->flags : 0;
        if (c == kParagraphMark) {
            out.PutLineEnd();
        } else if (raw == kCellMark && paraRun && paraRun->paragraph.rowEnd) {
            out.PutLineEnd();
        } else if ((flags & kWordCharHidden) || (m_word.pieces[main.piece].flags & kWordCharHidden)) {
            continue;
        } else if ((flags & kWordCharSymbol) && c == u'(') {
            out.Put(static_cast<char16_t>(flags >> 16));
        } else if (c != 0x01 && c != 0x08 && c != 0x1F) {
            out.Put(MapSymbolCharacter(c));
        }
    }
    if (m_customMarkOpen)
        out.Put(u']');
    out.PutLineEnd();
    WriteHeaderFooters(1, headerChars, stored);
    out.Finish();
}

}  // namespace

void PrepareStoryStates(const WordDocument& word, WordStoryState (&states)[kStoryCount], int (&present)[kStoryCount])
{
    int count = 0;
    for (int story = 0; story < kStoryCount; ++story) {
        present[story] = -1;
        WordStoryState& state = states[story];
        state = WordStoryState{word.storyStart[story], word.storyStart[story + 1], 0, 0};
        while (state.piece < word.pieces.size() && word.pieces[state.piece].cpEnd <= state.cp)
            ++state.piece;
        if (state.cp < state.cpEnd)
            present[count++] = story;
    }
}

std::int32_t NextWordChar(const WordDocument& word, WordStoryState& state)
{
    while (state.piece < word.pieces.size() && word.pieces[state.piece].cpEnd <= state.cp)
        ++state.piece;
    if (state.cp >= state.cpEnd || state.piece >= word.pieces.size())
        return -1;
    const WordPiece& piece = word.pieces[state.piece];
    if (state.cp < piece.cpStart)
        state.cp = piece.cpStart;
    const std::uint64_t index = state.cp - piece.cpStart;
    ++state.cp;
    if (piece.wide) {
        state.fc = piece.fc + index * 2;
        return word.stream.U16(state.fc);
    }
    state.fc = piece.fc + index;
    return AnsiToUnicode(word.stream.U8(state.fc));
}

void ConvertWordText(ConversionContext& context, WordDocument& word)
{
    WordTextWriter(context, word).Write();
}

int ConvertWordBinary(ConversionContext& context)
{
    context.docKind = kDocWord;
    WordDocument word;
    if (!WordSetup(context, word))
        return 1;
    // A document without characters has no text, not an empty line.
    if (word.storyStart[kStoryCount] != 0)
        ConvertWordText(context, word);
    return 0;
}
