/*
 * Turns the workbook stream of a binary Excel document into text, cell by cell. ConvertExcelBinary
 * copies the stream into the work area and hands it to a WorkbookReader, which walks it in two
 * stages. The first walk, over the globals, gathers cell formats, number formats, shared strings
 * and sheet positions; the later walks, one for each distinct sheet position, use them to write
 * cells. Rows and columns become separators through MoveTo, which relies on the position of the
 * last cell written. A record announcing protection sets the encrypted flag and stops the
 * conversion.
 */
#include "docconv/ExcelBinary.h"

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "docconv/AnsiCodePage.h"
#include "docconv/CompoundFile.h"
#include "docconv/ExcelSharedStrings.h"
#include "docconv/NumberFormat.h"
#include "docconv/OfficeXmlWriter.h"

namespace {

enum RecordType : std::uint16_t {
    kFormula = 0x0006,
    kEof = 0x000A,
    kFilePass = 0x002F,
    kOldRk = 0x007E,
    kBoundSheet = 0x0085,
    kMulRk = 0x00BD,
    kMulBlank = 0x00BE,
    kRString = 0x00D6,
    kXf = 0x00E0,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kRk = 0x027E,
    kFormula4 = 0x0406,
    kFormat = 0x041E,
    kBof = 0x0809,
};

constexpr std::uint16_t kBiff8 = 0x0600;
constexpr std::uint16_t kGlobalsSubstream = 0x0005;
constexpr std::uint16_t kWorksheetSubstream = 0x0010;
// Format records with a lower number are not collected, so the table of custom formats has no
// entry for them.
constexpr std::uint16_t kFirstCustomFormat = 164;
// A worksheet has 256 columns; cells beyond them name none.
constexpr std::uint16_t kColumnLimit = 256;
// The sheet walks together may visit this many times the stream: sheet
// positions that overlap cannot make a conversion quadratic.
constexpr std::uint64_t kWalkBudgetFactor = 4;

// `data` is a view of the record's body without its 4-byte header, and `next` is the stream offset
// just after that body.
struct Record {
    std::uint16_t type;
    InputSpan data;
    std::uint64_t next;
};

// An unknown code gives an empty string, so the cell keeps its place but shows nothing.
const char* ErrorText(std::uint8_t code)
{
    switch (code) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#NUM!";
    case 0x2A: return "#N/A";
    default: return "";
    }
}

// Bit 0 asks for a division by 100 and bit 1 marks a 30-bit integer; otherwise the upper 30 bits
// are the top of a double whose other bits are zero. 0x134B has both flags set: shifted right by
// two it is 1234, which gives 12.34. The shift is made on a signed value, so negative integers
// keep their sign: 0xFFFFFFFE gives -1.
double DecodeRk(std::uint32_t rk)
{
    double value;
    if (rk & 0x02) {
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        const std::uint64_t bits = std::uint64_t{rk & 0xFFFFFFFCu} << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

double ReadDouble(const InputSpan& data, std::uint64_t offset)
{
    const std::uint64_t bits = std::uint64_t{data.U32(offset)} | std::uint64_t{data.U32(offset + 4)} << 32;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Serves a single conversion: the collected tables, the walk budget and the writer run through all
// sheets, while the cell position and the pending string start anew with each.
class WorkbookReader {
public:
    WorkbookReader(ConversionContext& context, InputSpan stream)
        : m_context(context), m_stream(stream), m_output(context, true),
          m_walkBudget(stream.Size() * kWalkBudgetFactor)
    {
    }

    bool Convert()
    {
        // The globals must come first, since cell records refer to formats and shared strings by
        // number.
        if (!Walk(0, true))
            return false;
        // Formats are compiled in stream order, so when two records define the same number the
        // later one holds.
        for (const auto& [index, code] : m_formats)
            m_customFormats[index] = CompileNumberFormat(code, NumberFormatDialect::kExcelBinary);
        std::set<std::uint64_t> walked;
        for (const std::uint32_t position : m_sheets) {
            // Several sheet records may name the same position; its text is written once.
            if (!walked.insert(position).second)
                continue;
            m_lastRow = m_lastColumn = 0;
            m_pendingString = false;
            if (!Walk(position, false))
                return false;
            m_output.EndSheet();
        }
        m_output.Finish();
        return true;
    }

private:
    // A record is a 16-bit type, a 16-bit length and the body: at offset 100 with length 10, the
    // body starts at 104 and the next record at 114. A header or body that runs past the stream
    // counts as no record, which ends the walk quietly. Since `next` lies at least 4 bytes on, a
    // walk makes progress with every record.
    bool NextRecord(std::uint64_t at, Record& record) const
    {
        if (!m_stream.Contains(at, 4))
            return false;
        const std::uint64_t length = m_stream.U16(at + 2);
        if (!m_stream.Contains(at + 4, length))
            return false;
        record = {m_stream.U16(at), m_stream.Sub(at + 4, length), at + 4 + length};
        return true;
    }

    // Walks the records from `at` to the first EOF; false when the workbook
    // is protected.
    bool Walk(std::uint64_t at, bool globals)
    {
        Record record;
        for (std::uint64_t from = at; NextRecord(at, record); from = at) {
            // Once earlier sheets have used up the budget, the remaining ones yield no cells, but
            // Convert still closes each and keeps the text written so far.
            if (!globals && m_walkBudget == 0)
                return true;
            at = record.next;
            switch (record.type) {
            case kEof:
                return true;
            case kFilePass:
                m_context.flags |= kFlagEncrypted;
                return false;
            case kBof:
                // OnBof may move `at` past a whole substream. The charge below is taken from
                // `from`, so the skipped bytes count against the budget as well.
                at = OnBof(record);
                break;
            default:
                if (globals)
                    OnGlobalRecord(record, at);
                OnCellRecord(record);
                break;
            }
            if (!globals && !ChargeWalk(at - from))
                return true;
        }
        return true;
    }

    // Takes `bytes` from what the sheet walks may still visit; false, with
    // nothing left, once they have visited all they may.
    bool ChargeWalk(std::uint64_t bytes)
    {
        // The budget is unsigned, so a charge larger than what is left must set it to 0 rather
        // than wrap round. With 100 left, a charge of 120 and one of 100 both leave nothing and
        // end the walk.
        m_walkBudget = bytes > m_walkBudget ? 0 : m_walkBudget - bytes;
        return m_walkBudget > 0;
    }

    // A substream other than the globals or a worksheet (a chart, a macro
    // sheet) is passed over up to the next BOF or EOF.
    std::uint64_t OnBof(const Record& bof)
    {
        const InputSpan& data = bof.data;
        // The first BOF long enough to hold a version sets it for the whole workbook. Until then
        // it is 0, and strings are read in the older layout.
        if (m_version == 0 && data.Size() >= 2)
            m_version = data.U16(0);
        // A BOF too short to tell its kind gets 0 and is passed over like a chart.
        const std::uint16_t kind = data.Size() >= 4 ? data.U16(2) : 0;
        if (kind == kGlobalsSubstream || kind == kWorksheetSubstream)
            return bof.next;
        std::uint64_t at = bof.next;
        Record record;
        while (NextRecord(at, record) && record.type != kBof && record.type != kEof)
            at = record.next;
        return at;
    }

    bool Biff8() const { return m_version >= kBiff8; }

    void OnGlobalRecord(const Record& record, std::uint64_t next)
    {
        const InputSpan& data = record.data;
        switch (record.type) {
        case kXf:
            // A record that is too short still adds an entry, because cells name their format by
            // its position in this list; leaving one out would shift all that follow.
            m_xfFormats.push_back(data.Size() >= 4 ? data.U16(2) : 0);
            break;
        case kFormat:
            if (data.Size() >= 3 && data.U16(0) >= kFirstCustomFormat)
                m_formats.emplace_back(data.U16(0), RecordString(data, 2, 1));
            break;
        case kSst:
            // The table gets the whole stream and the offset of the record's header, `next` less
            // the body and the 4 header bytes, because a shared string table can run on into the
            // records after it.
            m_strings.Read(m_stream, next - 4 - data.Size());
            break;
        case kBoundSheet:
            // The first four bytes are the stream offset of the sheet. The order of these records
            // becomes the order of the sheets in the text.
            if (data.Size() >= 4)
                m_sheets.push_back(data.U32(0));
            break;
        default:
            break;
        }
    }

    // The string of a record at `at`, as much of it as the record holds.
    // BIFF8: a 16-bit character count, an option byte (bit 0: 16-bit
    // characters) and the characters; earlier versions: a count of
    // `countBytes` and characters in the ANSI code page.
    std::u16string RecordString(const InputSpan& data, std::uint64_t at, int countBytes) const
    {
        std::u16string text;
        if (Biff8()) {
            if (!data.Contains(at, 3))
                return text;
            // `countBytes` plays no part in this layout. The bytes 02 00 00 48 69 read as two
            // 8-bit characters, "Hi"; these widen unchanged, without the ANSI code page.
            const std::uint64_t count = data.U16(at);
            const std::uint64_t width = (data.U8(at + 2) & 1) ? 2 : 1;
            for (std::uint64_t i = 0, c = at + 3; i < count && data.Contains(c, width); ++i, c += width)
                text.push_back(static_cast<char16_t>(width == 2 ? data.U16(c) : data.U8(c)));
            return text;
        }
        if (!data.Contains(at, countBytes))
            return text;
        const std::uint64_t count = countBytes == 1 ? data.U8(at) : data.U16(at);
        for (std::uint64_t i = 0, c = at + countBytes; i < count && data.Contains(c, 1); ++i, ++c)
            text.push_back(AnsiToUnicode(data.U8(c)));
        return text;
    }

    // Writes the separators up to the cell at `row`, `column`; false for a
    // cell before the last one written, which is left out.
    bool MoveTo(std::uint32_t row, std::uint32_t column)
    {
        // Checked before anything is written, so a refused cell leaves the position as it was.
        if (column >= kColumnLimit)
            return false;
        // From row 0, column 0, a cell at row 2, column 3 writes two line ends and then three cell
        // ends. The column goes back to 0 with each new row, so the separators are counted from
        // the row's start.
        if (row > m_lastRow) {
            for (std::uint32_t i = m_lastRow; i < row; ++i)
                m_output.PutLineEnd();
            m_lastRow = row;
            m_lastColumn = 0;
        } else if (row < m_lastRow || column < m_lastColumn) {
            // Text already written cannot be gone back over. A cell at exactly the last position
            // is accepted and adds no separator.
            return false;
        }
        if (column > m_lastColumn)
            m_output.PutCellEnd(column - m_lastColumn);
        m_lastColumn = column;
        return true;
    }

    void PutText(std::u16string_view text)
    {
        for (const char16_t unit : text)
            m_output.Put(unit);
    }

    void PutAscii(const char* text)
    {
        for (; *text != '\0'; ++text)
            m_output.Put(static_cast<unsigned char>(*text));
    }

    void PutNumber(std::uint16_t xf, double value)
    {
        // A cell naming a format entry that does not exist shows no number, though its separators
        // are already written.
        if (xf < m_xfFormats.size())
            FormatCellNumber(value, m_xfFormats[xf], m_customFormats, m_output);
    }

    void OnCellRecord(const Record& record)
    {
        const InputSpan& data = record.data;
        // This record has no row or column, so it is handled before the cell check. It counts only
        // while a formula is waiting for its text; any cell record in between cancels the wait.
        if (record.type == kString) {
            if (m_pendingString)
                PutText(RecordString(data, 0, 2));
            m_pendingString = false;
            return;
        }
        // The 6 bytes hold row, column and, in most cells, the format entry. The check also keeps
        // `data.Size() - 6` in the multi-cell records from wrapping.
        if (!IsCellRecord(record.type) || data.Size() < 6)
            return;
        m_pendingString = false;
        if (!MoveTo(data.U16(0), data.U16(2)))
            return;
        switch (record.type) {
        case kLabelSst:
            if (data.Size() >= 10 && data.U32(6) < m_strings.Count())
                PutText(m_strings.At(data.U32(6)));
            break;
        case kLabel:
        case kRString:
            PutText(RecordString(data, 6, 2));
            break;
        case kNumber:
            if (data.Size() >= 14)
                PutNumber(data.U16(4), ReadDouble(data, 6));
            break;
        case kRk:
            if (data.Size() >= 10)
                PutNumber(data.U16(4), DecodeRk(data.U32(6)));
            break;
        case kFormula:
        case kFormula4:
            if (data.Size() >= 14)
                PutFormulaResult(data);
            break;
        case kMulRk:
            PutMulRk(data);
            break;
        case kMulBlank: {
            // Besides row and column the record holds two bytes for each blank cell and a closing
            // column number: 12 bytes make (12 - 6) / 2 = 3 cells. The position ends one past the
            // last blank, so a cell right after it needs no further separator.
            const std::uint32_t cells = static_cast<std::uint32_t>((data.Size() - 6) / 2);
            m_output.PutCellEnd(cells);
            m_lastColumn += cells;
            break;
        }
        case kBoolErr:
            if (data.Size() >= 8)
                PutBoolOrError(data.U8(6), data.U8(7) != 0);
            break;
        default:  // kOldRk: its place only
            break;
        }
    }

    static bool IsCellRecord(std::uint16_t type)
    {
        switch (type) {
        case kLabelSst:
        case kLabel:
        case kRString:
        case kNumber:
        case kRk:
        case kFormula:
        case kFormula4:
        case kMulRk:
        case kMulBlank:
        case kBoolErr:
        case kOldRk:
            return true;
        default:
            return false;
        }
    }

    void PutBoolOrError(std::uint8_t value, bool error)
    {
        if (error)
            PutAscii(ErrorText(value));
        else
            PutAscii(value != 0 ? "TRUE" : "FALSE");
    }

    // A result that is no number says what it is in its first byte: a
    // string (in the STRING record that follows), a boolean, an error or
    // nothing.
    void PutFormulaResult(const InputSpan& data)
    {
        // The result takes bytes 6 to 13. When its top two bytes are 0xFFFF it is no ordinary
        // number, and byte 6 gives the kind, with a boolean or error code in byte 8.
        if (data.U16(12) != 0xFFFF) {
            PutNumber(data.U16(4), ReadDouble(data, 6));
            return;
        }
        switch (data.U8(6)) {
        case 0:
            // Set only after OnCellRecord has cleared the flag for this cell, so it lasts until
            // the next string or cell record.
            m_pendingString = true;
            break;
        case 1:
        case 2:
            PutBoolOrError(data.U8(8), data.U8(6) == 2);
            break;
        default:
            break;
        }
    }

    void PutMulRk(const InputSpan& data)
    {
        // Each value takes 6 bytes, a format entry and a packed number, after row and column; the
        // last two bytes are the closing column. A body of 18 bytes holds (18 - 6) / 6 = 2 values.
        // Every value is followed by a cell end, so starting at column 2 the position becomes 4.
        const std::uint64_t values = (data.Size() - 6) / 6;
        for (std::uint64_t i = 0; i < values; ++i) {
            PutNumber(data.U16(4 + i * 6), DecodeRk(data.U32(6 + i * 6)));
            m_output.PutCellEnd();
        }
        m_lastColumn += static_cast<std::uint32_t>(values);
    }

    ConversionContext& m_context;
    InputSpan m_stream;
    OfficeXmlWriter m_output;
    std::uint64_t m_walkBudget;
    std::uint16_t m_version = 0;
    std::vector<std::uint16_t> m_xfFormats;
    // Kept as text until the globals walk is over; Convert then compiles them into
    // m_customFormats.
    std::vector<std::pair<std::uint16_t, std::u16string>> m_formats;
    NumberFormatTable m_customFormats;
    ExcelSharedStrings m_strings;
    std::vector<std::uint32_t> m_sheets;
    std::uint32_t m_lastRow = 0;
    std::uint32_t m_lastColumn = 0;
    bool m_pendingString = false;
};

}  // namespace

bool ConvertExcelBinary(ConversionContext& context)
{
    const CompoundStream& workbook = context.compound.streams[kStreamWorkbook];
    const std::uint64_t copy = ReadWholeStream(context, kStreamWorkbook);
    // No copy means there is nothing to read: the call succeeds without text, and the document
    // kind stays as it was.
    if (copy == 0)
        return true;
    context.docKind = kDocExcel;
    return WorkbookReader(context, context.area.View().Sub(copy, workbook.size)).Convert();
}
