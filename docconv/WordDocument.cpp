/*
 * Reads a binary Word file into a WordDocument. WordSetup loads the main, table and data streams,
 * then fills in pieces, story limits, lists, styles, runs, note references and header stories. The
 * order matters: pieces bound the stories and place the notes, styles are the starting point of
 * paragraph runs, and paragraph runs supply the style of character runs. Property lists are walked
 * by ForEachSprm, whose callbacks change a paragraph or a run. Damage in the piece table raises a
 * ConversionFault, while bin tables and single paragraph lists contain theirs.
 */
#include "docconv/WordDocument.h"

#include <algorithm>

#include "docconv/CompoundFile.h"
#include "docconv/WordCharacters.h"

namespace {

constexpr std::uint16_t kMinimumNFib = 193;  // Word 97
constexpr std::uint16_t kFibEncrypted = 0x0100;
constexpr std::uint16_t kFibWhichTable = 0x0200;
constexpr std::uint64_t kFkpSize = 512;
// The most runs one FKP page holds: a position and an offset byte each
// (character runs), or a position and a 13-byte entry (paragraph runs).
constexpr std::uint8_t kMaxCharacterRunsPerPage = 0x65;
// 29 runs need 30 positions and 29 entries, 120 + 377 = 497 of the 511 bytes before the count
// byte; 30 runs would need 514.
constexpr std::uint8_t kMaxParagraphRunsPerPage = 0x1D;
constexpr std::uint32_t kMaxTableCells = 63;
constexpr int kLevels = 9;

// Places in the FIB.
constexpr std::uint64_t kFibNFib = 0x02;
constexpr std::uint64_t kFibFlags = 0x0A;
constexpr std::uint64_t kFibStoryLengths = 0x4C;
// From here on, each place holds an offset into the table stream and, four bytes later, a size.
constexpr std::uint64_t kFibStsh = 0xA2;
constexpr std::uint64_t kFibFootnoteRefs = 0xAA;
constexpr std::uint64_t kFibHeaders = 0xF2;
constexpr std::uint64_t kFibCharBins = 0xFA;
constexpr std::uint64_t kFibParaBins = 0x102;
constexpr std::uint64_t kFibDop = 0x192;
constexpr std::uint64_t kFibClx = 0x1A2;
constexpr std::uint64_t kFibEndnoteRefs = 0x20A;
constexpr std::uint64_t kFibLists = 0x2E2;
constexpr std::uint64_t kFibListOverrides = 0x2EA;

// The table-stream structure whose place and size the FIB gives at `at`;
// empty when its size is 0. A place outside the table stream raises a fault.
InputSpan TableStructure(const WordDocument& word, std::uint64_t at)
{
    const std::uint32_t lcb = word.stream.U32(at + 4);
    return lcb == 0 ? InputSpan() : word.table.Sub(word.stream.U32(at), lcb);
}

// Loads one stream into the work area and gives the span it occupies. A stream of size 0 gives an
// empty span without being read.
InputSpan StreamSpan(ConversionContext& context, CompoundStreamSlot slot)
{
    const std::uint32_t size = context.compound.streams[slot].size;
    if (size == 0)
        return InputSpan();
    return context.area.View().Sub(ReadWholeStream(context, slot), size);
}

// The size of a property's operand at `at` (just after its 16-bit code).
std::uint64_t OperandSize(std::uint16_t sprm, const InputSpan& sprms, std::uint64_t at)
{
    // The top three bits of the code select the operand size: 0x4600 gives 2 and so two bytes,
    // 0x6A03 gives 3 and so four bytes, 0xD608 gives 6 and so a variable size.
    switch (sprm >> 13) {
    case 0:
    case 1: return 1;
    case 2:
    case 4:
    case 5: return 2;
    case 3: return 4;
    case 7: return 3;
    default: break;
    }
    // The table definition carries a 16-bit size that counts one byte of
    // itself; every other variable property a size byte.
    if (sprm == 0xD608)
        return std::uint64_t{sprms.U16(at)} + 1;
    return std::uint64_t{sprms.U8(at)} + 1;
}

// Calls `apply(sprm, operand place)` for every property of `sprms` until the
// list ends or `apply` returns false; a property running past the end ends
// the list.
template <typename Apply>
void ForEachSprm(const InputSpan& sprms, Apply apply)
{
    std::uint64_t at = 0;
    while (sprms.Contains(at, 2)) {
        const std::uint16_t sprm = sprms.U16(at);
        const std::uint64_t size = OperandSize(sprm, sprms, at + 2);
        // The whole operand is known to lie inside the list before the callback sees its place.
        if (!sprms.Contains(at + 2, size) || !apply(sprm, at + 2))
            return;
        at += 2 + size;
    }
}

// Resolves an on/off operand against the style: 0x80 repeats the style's setting and 0x81 inverts
// it, so 0x81 over a hidden style makes the text visible.
bool ToggleOn(std::uint8_t operand, bool styleOn)
{
    switch (operand) {
    case 0: return false;
    case 1: return true;
    case 0x80: return styleOn;
    case 0x81: return !styleOn;
    default: return styleOn;
    }
}

// The character properties of a piece that carries its own list of them.
void ReadPieceFlags(WordDocument& word)
{
    for (WordPiece& piece : word.pieces) {
        // With the low bit set, the other bits of prm are an index into the property lists: 5
        // means list 2. Other pieces, and those whose index is too high, keep their default flags.
        if ((piece.prm & 1) == 0 || (piece.prm >> 1) >= word.pieceSprmLists.size())
            continue;
        WordCharRun run;
        ApplyCharacterSprms(word, 0, word.pieceSprmLists[piece.prm >> 1], run);
        piece.flags = run.flags & kWordCharHidden;
    }
}

// The CLX: property lists of the pieces, then the piece table.
void ReadPieces(WordDocument& word)
{
    const InputSpan clx = TableStructure(word, kFibClx);
    std::uint64_t at = 0;
    while (at < clx.Size()) {
        const std::uint8_t kind = clx.U8(at);
        if (kind == 0) {
            at += 2;
        } else if (kind == 1) {
            const std::uint16_t size = clx.U16(at + 1);
            // Lists are kept in file order, because prm refers to them by index.
            word.pieceSprmLists.push_back(clx.Sub(at + 3, size));
            at += 3 + std::uint64_t{size};
        } else if (kind == 2) {
            const std::uint32_t size = clx.U32(at + 1);
            if (size < 4)
                return;
            const InputSpan pcdt = clx.Sub(at + 5, size);
            // The table is count + 1 positions of 4 bytes, then count descriptors of 8 bytes. A
            // size of 28 means 2 pieces, with descriptors from byte 12.
            const std::uint64_t count = (size - 4) / 12;
            const std::uint64_t descriptors = (count + 1) * 4;
            word.pieces.reserve(count);
            for (std::uint64_t i = 0; i < count; ++i) {
                WordPiece piece;
                piece.cpStart = pcdt.U32(i * 4);
                piece.cpEnd = pcdt.U32(i * 4 + 4);
                const std::uint32_t fc = pcdt.U32(descriptors + i * 8 + 2);
                piece.prm = pcdt.U16(descriptors + i * 8 + 6);
                // Bit 30 marks text of one byte per character, whose offset is stored doubled:
                // 0x40000800 means byte 0x400.
                piece.wide = (fc & 0x40000000) == 0;
                piece.fc = piece.wide ? (fc & 0x3FFFFFFF) : (fc & 0x3FFFFFFF) / 2;
                // Pieces out of order or outside the stream are damage.
                const std::uint64_t bytes = std::uint64_t{piece.cpEnd - piece.cpStart} * (piece.wide ? 2 : 1);
                // With cpEnd below cpStart the 32-bit difference above has wrapped, but the first
                // test rejects the piece before the byte count is used. StreamPositionOfCp relies
                // on the ascending order enforced here for its binary search.
                if (piece.cpEnd < piece.cpStart || !word.stream.Contains(piece.fc, bytes) ||
                    (!word.pieces.empty() && piece.cpStart < word.pieces.back().cpEnd))
                    RaiseConversionFault();
                word.pieces.push_back(piece);
            }
            return;
        } else {
            RaiseConversionFault();
        }
    }
}

// Story boundaries from the FIB's lengths, none beyond the last piece.
void ReadStoryLengths(WordDocument& word)
{
    const std::uint64_t textEnd = word.pieces.empty() ? 0 : word.pieces.back().cpEnd;
    std::uint64_t cp = 0;
    for (int story = 0; story < kStoryCount; ++story) {
        word.storyStart[story] = static_cast<std::uint32_t>(cp);
        // Each story starts where the one before it ends. Lengths 100 and 20 with text ending at
        // 110 give starts 0 and 100, and the second story ends at 110. The sum is 64-bit, so a
        // huge length is capped instead of wrapping.
        cp = std::min<std::uint64_t>(cp + word.stream.U32(kFibStoryLengths + 4 * story), textEnd);
    }
    word.storyStart[kStoryCount] = static_cast<std::uint32_t>(cp);
}

// One LVL: its fixed part, two property lists and its number text.
std::uint64_t LvlSize(const InputSpan& table, std::uint64_t at)
{
    // Bytes 24 and 25 are the sizes of the two property lists; a 16-bit character count and the
    // text follow them. Lists of 4 and 6 bytes with 2 characters make 28 + 10 + 2 + 4 = 44 bytes.
    const std::uint64_t text = at + 28 + table.U8(at + 24) + table.U8(at + 25);
    return text + 2 + std::uint64_t{table.U16(text)} * 2 - at;
}

void ReadLists(WordDocument& word)
{
    const InputSpan lists = TableStructure(word, kFibLists);
    const InputSpan overrides = TableStructure(word, kFibListOverrides);
    if (lists.Size() < 2 || overrides.Size() < 4)
        return;
    const std::uint16_t listCount = lists.U16(0);
    // The levels of every list follow the list array.
    std::vector<std::array<InputSpan, kLevels>> levels(listCount);
    // The levels lie beyond the size that the FIB gives for the lists, so this is a place in the
    // table stream, not in the lists span.
    const std::uint64_t listsEnd = word.stream.U32(kFibLists) + std::uint64_t{lists.Size()};
    std::uint64_t at = listsEnd;
    for (std::uint16_t i = 0; i < listCount; ++i) {
        // Bit 0 of byte 26 in a 28-byte list record marks a list with a single level; its other
        // eight levels stay empty.
        const int count = (lists.U8(2 + i * 28 + 26) & 1) ? 1 : kLevels;
        for (int level = 0; level < count; ++level) {
            const std::uint64_t size = LvlSize(word.table, at);
            levels[i][level] = word.table.Sub(at, size);
            at += size;
        }
    }
    const std::uint32_t overrideCount = overrides.U32(0);
    // Checked before the resize, so a damaged count cannot demand a huge table.
    if (std::uint64_t{overrideCount} * 16 > overrides.Size())
        RaiseConversionFault();
    word.listLevels.resize(overrideCount);
    // The variable-length level overrides follow the fixed 16-byte entries. This place only moves
    // forward, because the overrides of one entry come right after those of the entry before.
    std::uint64_t records = 4 + std::uint64_t{overrideCount} * 16;
    for (std::uint32_t o = 0; o < overrideCount; ++o) {
        const std::uint64_t lfo = 4 + std::uint64_t{o} * 16;
        const std::uint32_t id = overrides.U32(lfo);
        // An id of 0xFFFFFFFF matches no list, and for a repeated id the first list wins.
        for (std::uint16_t i = 0; i < listCount && id != 0xFFFFFFFF; ++i) {
            if (lists.U32(2 + i * 28) != id)
                continue;
            for (int level = 0; level < kLevels; ++level)
                word.listLevels[o][level].lvl = levels[i][level];
            break;
        }
        const std::uint8_t overrideLevels = overrides.U8(lfo + 12);
        if (overrideLevels == 0)
            continue;
        // Words of all ones ahead of an entry's overrides are stepped over.
        while (overrides.U32(records) == 0xFFFFFFFF)
            records += 4;
        records += 4;  // the override's character position
        for (std::uint8_t k = 0; k < overrideLevels; ++k) {
            const std::uint32_t startAt = overrides.U32(records);
            const std::uint32_t bits = overrides.U32(records + 4);
            records += 8;
            // The remainder keeps the four-bit level number inside the array of nine: 9 becomes 0.
            WordListLevel& level = word.listLevels[o][(bits & 0x0F) % kLevels];
            if ((bits & 0x30) == 0x10) {
                level.counter = startAt;
                // Here the flag only marks that the counter has its own start number, so the final
                // loop does not overwrite it.
                level.used = true;
            } else if ((bits & 0x30) == 0x20) {
                // A complete LVL follows and replaces the one from the list; its computed size
                // also leads to the next override.
                const std::uint64_t size = LvlSize(overrides, records);
                level.lvl = overrides.Sub(records, size);
                records += size;
            }
        }
    }
    for (auto& entry : word.listLevels)
        for (WordListLevel& level : entry) {
            // Levels without a start number of their own take the first word of their LVL. Levels
            // with no LVL keep the default counter. The flag is cleared afterwards, since its job
            // as a marker is done.
            if (!level.used && level.lvl.Size() >= 28)
                level.counter = level.lvl.U32(0);
            level.used = false;
        }
}

// Styles are done base first: passes repeat until a pass resolves none.
void ReadStyles(WordDocument& word)
{
    const InputSpan stsh = TableStructure(word, kFibStsh);
    if (stsh.Size() < 6)
        return;
    const std::uint64_t header = stsh.U16(0);
    const std::uint16_t count = stsh.U16(2);
    const std::uint16_t baseSize = stsh.U16(4);
    std::vector<std::uint64_t> places(count);
    std::uint64_t at = 2 + header;
    // Records have varying sizes, so their places are collected first; the passes below can then
    // go straight to each style.
    for (std::uint16_t i = 0; i < count; ++i) {
        places[i] = at;
        at += 2 + std::uint64_t{stsh.U16(at)};
    }
    word.styles.assign(count, WordStyle{});
    std::vector<bool> done(count, false);
    // A base may come later in the file: if style 1 builds on style 5, the first pass resolves 5
    // and the second resolves 1. Styles that build on each other in a ring are never resolved and
    // keep their defaults, and the loop still ends.
    for (bool progress = true; progress;) {
        progress = false;
        for (std::uint16_t i = 0; i < count; ++i) {
            const std::uint16_t size = stsh.U16(places[i]);
            // Empty slots and records shorter than the fixed part count as done and keep default
            // values.
            if (done[i] || size == 0 || size < baseSize || baseSize < 10) {
                done[i] = true;
                continue;
            }
            const InputSpan record = stsh.Sub(places[i] + 2, size);
            // The upper 12 bits name the base and the lower 4 the kind: 0x0051 is kind 1 built on
            // style 5. 0x0FFF means no base, and a base beyond the table is treated the same way.
            const std::uint16_t base = record.U16(2) >> 4;
            if (base != 0x0FFF && base < count && !done[base])
                continue;
            done[i] = progress = true;
            WordStyle& style = word.styles[i];
            if (base != 0x0FFF && base < count)
                style = word.styles[base];
            // The copy from the base brought the base's index along, so the style's own index is
            // set again.
            style.paragraph.style = i;
            const std::uint8_t kind = record.U16(2) & 0x0F;
            // Other kinds only inherit from their base; their property lists are not read.
            if (kind != 1)
                continue;
            // The name sits between the fixed part and the lists: a 16-bit count, the characters
            // and a two-byte terminator. With a fixed part of 10 bytes and 6 characters the lists
            // start at 10 + 2 + 12 + 2 = 26.
            std::uint64_t upx = baseSize + 2 + std::uint64_t{record.U16(baseSize)} * 2 + 2;
            for (int n = 0; n < 2 && record.Contains(upx, 2); ++n) {
                // Lists start at even offsets within the record, so 27 moves on to 28.
                upx += upx & 1;
                const std::uint16_t length = record.U16(upx);
                const InputSpan sprms = record.Sub(upx + 2, length);
                // The first list holds paragraph properties behind a two-byte style number, which
                // is skipped; the second holds character properties.
                if (n == 0 && length >= 2) {
                    ApplyParagraphSprms(word, sprms.Sub(2, length - 2), style.paragraph);
                    // A 0x4600 property in the list may have changed the index.
                    style.paragraph.style = i;
                } else if (n == 1) {
                    WordCharRun run{0, 0, style.charFlags, 0};
                    // Style i still has its base's flags at this moment, so toggle operands are
                    // resolved against the base.
                    ApplyCharacterSprms(word, i, sprms, run);
                    style.charFlags = run.flags;
                }
                upx += 2 + std::uint64_t{length};
            }
        }
    }
}

// Calls `page(fkp, count)` for every FKP page named by the bin table at
// `fibAt`, with the number of runs the page holds. Positions that go back
// and run counts beyond what `maxRuns` fit on a page are damage.
template <typename Page>
void ForEachFkp(const WordDocument& word, std::uint64_t fibAt, std::uint8_t maxRuns, Page page)
{
    const InputSpan bins = TableStructure(word, fibAt);
    if (bins.Size() < 4)
        return;
    // The bin table is count + 1 positions, then count page numbers of 4 bytes each: 20 bytes mean
    // 2 pages, with their numbers from byte 12.
    const std::uint64_t count = (bins.Size() - 4) / 8;
    for (std::uint64_t i = 0; i < count; ++i) {
        if (bins.U32(i * 4 + 4) < bins.U32(i * 4))
            RaiseConversionFault();
        // The low 22 bits are a page number in units of 512 bytes, so page 3 starts at byte 1536.
        // The last byte of a page is its run count.
        const std::uint64_t pn = bins.U32((count + 1) * 4 + i * 4) & 0x3FFFFF;
        const InputSpan fkp = word.stream.Sub(pn * kFkpSize, kFkpSize);
        const std::uint8_t runs = fkp.U8(kFkpSize - 1);
        if (runs > maxRuns)
            RaiseConversionFault();
        for (std::uint8_t r = 0; r < runs; ++r) {
            if (fkp.U32(r * 4 + 4) < fkp.U32(r * 4))
                RaiseConversionFault();
        }
        page(fkp, runs);
    }
}

// The bin tables only format the text, which the piece table gives: a
// damaged one (a place or size in the FIB that was changed, a page outside
// the stream) counts as absent, and the text is written unformatted.
template <typename Run, typename Read>
void ReadRunsOrNone(std::vector<Run>& runs, Read read)
{
    try {
        read();
    } catch (const ConversionFault&) {
        // Runs read before the fault go too, so a table is used whole or not at all.
        runs.clear();
    }
}

// A new run at the start of the previous one replaces it.
template <typename Run>
void AddRun(std::vector<Run>& runs, const Run& run)
{
    if (!runs.empty() && runs.back().fcStart == run.fcStart)
        runs.back() = run;
    else
        runs.push_back(run);
}

// Pages of the bin tables may come in any order; runs are looked up by
// position.
template <typename Run>
void SortRuns(std::vector<Run>& runs)
{
    // The sort is stable, so runs with the same start stay in the order they were read.
    std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.fcStart < b.fcStart; });
}

// Gives null for an index beyond the style table; callers then go on without a style's settings.
const WordStyle* StyleOf(const WordDocument& word, std::uint16_t style)
{
    return style < word.styles.size() ? &word.styles[style] : nullptr;
}

// Applies one paragraph property list; `followHuge`: properties kept in
// the Data stream are read (those never refer on).
void ApplyParagraphList(const WordDocument& word, const InputSpan& sprms, WordParagraph& paragraph, bool followHuge)
{
    ForEachSprm(sprms, [&](std::uint16_t sprm, std::uint64_t at) {
        switch (sprm) {
        case 0x4600:
            // The style replaces the whole paragraph, so properties earlier in the list are lost
            // and later ones apply on top. The index is stored even when the style is unknown.
            if (const WordStyle* s = StyleOf(word, sprms.U16(at)))
                paragraph = s->paragraph;
            paragraph.style = sprms.U16(at);
            break;
        case 0x260A: paragraph.level = sprms.U8(at) < kLevels ? sprms.U8(at) : 0; break;
        case 0x460B: paragraph.listOverride = sprms.U16(at); break;
        case 0x2416: paragraph.inTable = sprms.U8(at) != 0; break;
        case 0x2417: paragraph.rowEnd = sprms.U8(at) != 0; break;
        // The byte after the 16-bit size is the cell count; more than 63 cells end the list here.
        case 0xD608: return sprms.U8(at + 2) <= kMaxTableCells;
        case 0x6645:
        case 0x6646:
            if (followHuge) {
                const std::uint32_t place = sprms.U32(at);
                // The Data stream holds a 16-bit size at this place and the list right after it.
                // Passing false limits the recursion to one step, even if a damaged list names
                // itself.
                ApplyParagraphList(word, word.data.Sub(std::uint64_t{place} + 2, word.data.U16(place)), paragraph,
                                   false);
            }
            break;
        default: break;
        }
        return true;
    });
}

void ReadParagraphRuns(WordDocument& word)
{
    ForEachFkp(word, kFibParaBins, kMaxParagraphRunsPerPage, [&](const InputSpan& fkp, std::uint8_t count) {
        for (std::uint8_t i = 0; i < count; ++i) {
            WordParaRun run{fkp.U32(i * 4), fkp.U32(i * 4 + 4), {}};
            // Each 13-byte entry starts with the place of its properties in units of two bytes:
            // 0x80 means byte 256 of the page. Zero means that the run has none and keeps the
            // defaults.
            const std::uint64_t place = std::uint64_t{fkp.U8((count + 1) * 4 + i * 13)} * 2;
            if (place != 0) {
                std::uint64_t size = std::uint64_t{fkp.U8(place)} * 2;
                std::uint64_t start = place + 1;
                // A size byte of 5 means 2 * 5 - 1 = 9 bytes right after it. A zero size byte puts
                // the count in the next byte, where 5 means 10 bytes starting after that one.
                if (size == 0) {
                    size = std::uint64_t{fkp.U8(place + 1)} * 2;
                    start = place + 2;
                } else {
                    size -= 1;
                }
                // The style number needs two bytes; a shorter list, or one running off the page,
                // leaves the run with its defaults.
                if (size >= 2 && fkp.Contains(start, size)) {
                    const std::uint16_t style = fkp.U16(start);
                    if (const WordStyle* s = StyleOf(word, style))
                        run.paragraph = s->paragraph;
                    run.paragraph.style = style;
                    ApplyParagraphSprms(word, fkp.Sub(start + 2, size - 2), run.paragraph);
                }
            }
            AddRun(word.paraRuns, run);
        }
    });
    SortRuns(word.paraRuns);
}

void ReadCharacterRuns(WordDocument& word)
{
    ForEachFkp(word, kFibCharBins, kMaxCharacterRunsPerPage, [&](const InputSpan& fkp, std::uint8_t count) {
        for (std::uint8_t i = 0; i < count; ++i) {
            WordCharRun run{fkp.U32(i * 4), fkp.U32(i * 4 + 4), 0, 0};
            // The paragraph at the run's start decides the style, so the paragraph runs must be
            // read and sorted first. Style 1 is used when no paragraph is found.
            const WordParaRun* paragraph = RunHolding(word.paraRuns, run.fcStart);
            const std::uint16_t style = paragraph ? paragraph->paragraph.style : 1;
            if (const WordStyle* s = StyleOf(word, style))
                run.flags = s->charFlags;
            // Again in units of two bytes: the place holds a size byte with the property list
            // behind it, and zero means that only the style's flags apply.
            const std::uint64_t place = std::uint64_t{fkp.U8((count + 1) * 4 + i)} * 2;
            if (place != 0)
                ApplyCharacterSprms(word, style, fkp.Sub(place + 1, fkp.U8(place)), run);
            AddRun(word.charRuns, run);
        }
    });
    SortRuns(word.charRuns);
}

std::vector<std::uint64_t> ReadNoteReferences(const WordDocument& word, std::uint64_t fibAt)
{
    std::vector<std::uint64_t> refs;
    // One reference takes 10 bytes: two positions and a two-byte entry. Each further one adds 6,
    // so 16 bytes hold 2. Smaller tables give no references.
    if (word.stream.U32(fibAt + 4) < 10)
        return refs;
    const InputSpan plc = TableStructure(word, fibAt);
    const std::uint64_t count = (plc.Size() - 4) / 6;
    for (std::uint64_t i = 0; i < count; ++i) {
        // A reference whose character lies in no piece has no stream position and is dropped.
        const std::int64_t fc = StreamPositionOfCp(plc.U32(i * 4), word);
        if (fc >= 0)
            refs.push_back(static_cast<std::uint64_t>(fc));
    }
    // Pieces can lie in the stream in another order than their text, so positions found in text
    // order still need sorting.
    std::sort(refs.begin(), refs.end());
    return refs;
}

void ReadHeaderStories(WordDocument& word)
{
    // The last position read below ends at byte 52, inside the 56 bytes required here.
    if (word.stream.U32(kFibHeaders + 4) < 56)
        return;
    const InputSpan plc = TableStructure(word, kFibHeaders);
    // After the six separator stories: even and odd header, even and odd
    // footer, first-page header and footer. Kept in the order first-page,
    // even, odd, headers before footers.
    static constexpr int kPlace[6] = {4, 0, 1, 5, 2, 3};
    const std::uint32_t headerLength = word.storyStart[kStoryHeaders + 1] - word.storyStart[kStoryHeaders];
    for (int i = 0; i < 6; ++i) {
        const std::uint64_t at = (6 + std::uint64_t(kPlace[i])) * 4;
        const std::uint32_t start = plc.U32(at);
        const std::uint32_t end = plc.U32(at + 4);
        // A story must lie inside the header text.
        if (end <= start || end > headerLength || end - start <= 2)
            continue;
        // The last two characters of a story are left out: 10 to 25 gives a length of 13. The test
        // above skips stories that hold nothing else.
        word.headerFooterStories[i] = {start, end - start - 2};
    }
}

}  // namespace

void ApplyCharacterSprms(const WordDocument& word, std::uint16_t style, const InputSpan& sprms, WordCharRun& run)
{
    const WordStyle* base = StyleOf(word, style);
    const bool styleHidden = base && (base->charFlags & kWordCharHidden);
    ForEachSprm(sprms, [&](std::uint16_t sprm, std::uint64_t at) {
        switch (sprm) {
        case 0x0800:
        case 0x083C:
            // Once a symbol is set, the hidden properties no longer change the run.
            if (run.flags & kWordCharSymbol)
                break;
            // Either property can hide the text, but only 0x083C can make it visible again; when
            // 0x0800 is off, a hidden flag already set stays.
            if (ToggleOn(sprms.U8(at), styleHidden))
                run.flags |= kWordCharHidden;
            else if (sprm == 0x083C || !(run.flags & kWordCharHidden))
                run.flags &= ~kWordCharHidden;
            break;
        case 0x6A09:
            // The assignment drops all earlier flags, hidden included, and puts the mapped
            // character in the upper 16 bits. The operand's first two bytes are skipped.
            run.flags = kWordCharSymbol | std::uint32_t{MapSymbolCharacter(sprms.U16(at + 2))} << 16;
            break;
        case 0x6A03: run.dataOffset = sprms.U32(at); break;
        default: break;
        }
        return true;
    });
}

void ApplyParagraphSprms(const WordDocument& word, const InputSpan& sprms, WordParagraph& paragraph)
{
    // A fault inside one paragraph's properties ends only that list.
    try {
        // The paragraph is changed in place, so properties applied before a fault remain.
        ApplyParagraphList(word, sprms, paragraph, true);
    } catch (const ConversionFault&) {
    }
}

std::int64_t StreamPositionOfCp(std::uint32_t cp, const WordDocument& word)
{
    // Finds the first piece that ends after cp. With pieces 0 to 10 and 10 to 30, cp 10 belongs to
    // the second.
    auto it = std::upper_bound(word.pieces.begin(), word.pieces.end(), cp,
                               [](std::uint32_t c, const WordPiece& piece) { return c < piece.cpEnd; });
    // Pieces may leave gaps between them, so cp can also lie before the piece that was found.
    if (it == word.pieces.end() || cp < it->cpStart)
        return -1;
    // Character 15 of a piece that starts at character 10 and byte 2048 is at byte 2058 in wide
    // text and at 2053 otherwise.
    return static_cast<std::int64_t>(it->fc + std::uint64_t{cp - it->cpStart} * (it->wide ? 2 : 1));
}

bool WordSetup(ConversionContext& context, WordDocument& word)
{
    word.stream = StreamSpan(context, kStreamWordDocument);
    // Files below the minimum version are refused without setting a flag; encryption is reported
    // through context.flags.
    if (word.stream.U16(kFibNFib) < kMinimumNFib)
        return false;
    const std::uint16_t flags = word.stream.U16(kFibFlags);
    if (flags & kFibEncrypted) {
        context.flags |= kFlagEncrypted;
        return false;
    }
    // One flag bit chooses between the two table streams. This must come before the first
    // TableStructure call, because the FIB's offsets refer to the chosen stream.
    word.table = StreamSpan(context, (flags & kFibWhichTable) ? kStream1Table : kStream0Table);
    word.data = StreamSpan(context, kStreamData);
    word.dop = TableStructure(word, kFibDop);
    ReadPieces(word);
    ReadPieceFlags(word);
    ReadStoryLengths(word);
    ReadLists(word);
    ReadStyles(word);
    ReadRunsOrNone(word.paraRuns, [&] { ReadParagraphRuns(word); });
    ReadRunsOrNone(word.charRuns, [&] { ReadCharacterRuns(word); });
    word.footnoteRefs = ReadNoteReferences(word, kFibFootnoteRefs);
    word.endnoteRefs = ReadNoteReferences(word, kFibEndnoteRefs);
    ReadHeaderStories(word);
    return true;
}
