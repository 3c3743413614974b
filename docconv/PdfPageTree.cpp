/*
 * Turns a PDF page tree into decoded page content, in two passes. WalkPageTree descends from the
 * root through the kids, records leaf pages in a list held in the context's area, and loads the
 * resources it meets on the way. ProcessPdfPages then goes through that list and has ProcessPage
 * read each page's attributes, decode its content streams into one shared buffer and call the
 * sink. The walk must be finished first, because it sets the page count and the list. Both passes
 * communicate through fields of the PdfDocument, such as the media box and the record of what the
 * buffer holds.
 */
#include "docconv/PdfPageTree.h"

#include <algorithm>
#include <vector>

#include "docconv/NameHash.h"
#include "docconv/PdfFonts.h"
#include "docconv/PdfLexer.h"
#include "docconv/PdfObjects.h"
#include "docconv/PdfStreamFilters.h"

namespace {

constexpr std::uint32_t kHashType = HashName("Type");
constexpr std::uint32_t kHashPage = HashName("Page");
constexpr std::uint32_t kHashCount = HashName("Count");
constexpr std::uint32_t kHashMediaBox = HashName("MediaBox");
constexpr std::uint32_t kHashKids = HashName("Kids");
constexpr std::uint32_t kHashContents = HashName("Contents");
constexpr std::uint32_t kHashRotate = HashName("Rotate");
constexpr std::uint32_t kHashResources = HashName("Resources");
constexpr std::uint32_t kHashFont = HashName("Font");

// True when the value at `pos` is a name with this hash. Hashing over the text cut at `end` keeps
// a name from running into whatever follows the object, and as the cut starts at 0, positions stay
// valid.
bool NameFollows(const InputSpan& text, std::uint64_t pos, std::uint64_t end, std::uint32_t hash)
{
    pos = SkipPdfSpace(text, pos, end);
    if (pos >= end || text.U8(pos) != '/')
        return false;
    std::uint64_t length = 0;
    return HashPdfName(text.Sub(0, end), pos + 1, length) == hash;
}

// The media box at `pos`: a direct array or a reference to one.
void ReadMediaBox(const PdfDocument& doc, const InputSpan& text, std::uint64_t pos, std::uint64_t end,
                  std::uint16_t box[4])
{
    // The reference is tried first and followed one step only. If its target is not an array,
    // `box` keeps the values the caller put there.
    const std::uint32_t reference = ParsePdfReference(text, pos, end, nullptr);
    if (reference != 0) {
        const PdfObjectText body = PdfObjectBody(doc, reference & kPdfIndexMask);
        if (body.Exists() && body.text.U8(body.begin) == '[')
            ParseNumberArray16(body.text, body.begin, body.end, box, 4);
        return;
    }
    pos = SkipPdfSpace(text, pos, end);
    if (pos < end && text.U8(pos) == '[')
        ParseNumberArray16(text, pos, end, box, 4);
}

// Calls `visit(key)` for each reference of the array whose "[" is at
// `pos`, up to "]" or a name.
template <class Visit>
void ForEachReference(const InputSpan& text, std::uint64_t pos, std::uint64_t end, Visit visit)
{
    // Starts one past the "[". The first element that is not a reference ends the walk: "[3 0 R
    // null 5 0 R]" visits object 3 and stops at "null".
    for (++pos; pos < end;) {
        pos = SkipPdfSpace(text, pos, end);
        if (pos >= end || text.U8(pos) == ']' || text.U8(pos) == '/' || !IsPdfDigit(text.U8(pos)))
            return;
        std::uint64_t after = pos;
        const std::uint32_t key = ParsePdfReference(text, pos, end, &after);
        if (key == 0)
            return;
        visit(key);
        pos = after;
    }
}

// Decodes one stream behind the `used` bytes already in the buffer and returns what the caller
// adds to its running length.
std::uint64_t AppendContent(PdfDocument& doc, std::uint32_t key, std::uint8_t* buffer, std::uint64_t used)
{
    // One byte stays free so that a stream running past the buffer shows.
    return LoadContentStream(doc, key, buffer + used, kPdfPageBufferSize - 1 - used);
}

// Collects the page's attributes in one scan and decodes only afterwards, so the order of the
// entries in the page object does not matter. A page without contents, or with empty ones, never
// reaches the sink.
void ProcessPage(PdfDocument& doc, std::uint32_t page, std::uint8_t* buffer, const PdfPageSink& sink)
{
    const PdfObjectText body = PdfObjectBody(doc, page);
    if (!body.Exists())
        return;
    std::uint64_t contents = kPdfNotFound;
    std::int64_t rotate = 0;
    // A local copy of the document's box, so that a page's own /MediaBox does not carry over to
    // the next page.
    std::uint16_t box[4] = {doc.mediaBox[0], doc.mediaBox[1], doc.mediaBox[2], doc.mediaBox[3]};
    ScanPdfNames(body.text, body.begin, body.end, [&](const PdfName& name) {
        // Names nested deeper belong to inner dictionaries; a /Rotate in there is not the page's.
        if (name.depth != 1)
            return true;
        if (name.hash == kHashContents)
            contents = name.after;
        else if (name.hash == kHashRotate)
            rotate = ParsePdfInteger(body.text, name.after, body.end).value;
        else if (name.hash == kHashMediaBox)
            ReadMediaBox(doc, body.text, name.after, body.end, box);
        else if (name.hash == kHashResources)
            LoadResources(doc, body.text, name.after, body.end);
        else if (name.hash == kHashFont)
            LoadFontDictionary(doc, body.text, name.after, body.end);
        return true;
    });
    if (contents == kPdfNotFound)
        return;
    // Contents may be a single stream, an array of streams, or a reference to either; all of them
    // end up as one list of keys in drawing order.
    std::vector<std::uint32_t> keys;
    const std::uint64_t start = SkipPdfSpace(body.text, contents, body.end);
    if (start < body.end && body.text.U8(start) == '[') {
        ForEachReference(body.text, start, body.end, [&](std::uint32_t key) { keys.push_back(key); });
    } else if (const std::uint32_t key = ParsePdfReference(body.text, start, body.end, nullptr)) {
        // A reference to an array of content streams is read as the array.
        const PdfObjectText target = PdfObjectBody(doc, key & kPdfIndexMask);
        if (target.Exists() && target.text.U8(target.begin) == '[')
            ForEachReference(target.text, target.begin, target.end, [&](std::uint32_t part) { keys.push_back(part); });
        else
            keys.push_back(key);
    }
    // Consecutive pages that name the same streams reuse the bytes still in the buffer. The record
    // is cleared before decoding and set after it, so a fault halfway cannot leave a key list that
    // claims a half-written buffer.
    if (keys != doc.bufferedContent) {
        doc.bufferedContent.clear();
        doc.bufferedLength = 0;
        std::uint64_t decoded = 0;
        // Streams are laid end to end: after parts of 100 and 50 bytes the third starts at offset
        // 150.
        for (const std::uint32_t key : keys)
            decoded += AppendContent(doc, key, buffer, decoded);
        doc.bufferedContent = std::move(keys);
        doc.bufferedLength = decoded;
    }
    const std::uint64_t used = doc.bufferedLength;
    if (used != 0)
        sink(doc, InputSpan(buffer, used), rotate, box);
}

}  // namespace

void WalkPageTree(PdfDocument& doc, std::uint32_t number, int depth)
{
    std::uint32_t location = 0, info = 0;
    // Nodes at depth 0 to 64 are read. The depth limit bounds the recursion, while the walked flag
    // stops a node reached twice.
    if (depth > kPdfMaxTreeDepth || !GetPdfObjectEntry(doc, number, location, info) || (info & kPdfWalked))
        return;
    // Marked before the kids are visited; a kid that points back to this node would otherwise
    // recurse until the depth limit.
    SetPdfObjectEntry(doc, number, location, info | kPdfWalked);
    const PdfObjectText body = PdfObjectBody(doc, number);
    if (!body.Exists())
        return;
    std::uint64_t kids = kPdfNotFound;
    // A node may itself be a bare array, which is then taken as the list of kids.
    if (body.text.U8(body.begin) == '[') {
        kids = body.begin;
    } else {
        ScanPdfNames(body.text, body.begin, body.end, [&](const PdfName& name) {
            if (name.depth != 1)
                return true;
            if (name.hash == kHashType && NameFollows(body.text, name.after, body.end, kHashPage)) {
                // Pages beyond the root's /Count are ignored, since the list has no room for them:
                // with a count of 2, a third page is not recorded.
                if (doc.pageListUsed < doc.pageCount)
                    doc.context.area.PutU32(doc.pageList + std::uint64_t{doc.pageListUsed++} * 4, number);
            } else if (name.hash == kHashCount && depth == 0) {
                // Only the root's count sizes the list; those of inner nodes are passed over. With
                // 40 objects, a /Count of 5000 becomes 40 and a negative one 0, which bounds the
                // allocation.
                const std::int64_t count = ReadPdfIntegerValue(doc, body.text, name.after, body.end);
                doc.pageCount = static_cast<std::uint32_t>(std::clamp<std::int64_t>(count, 0, doc.objectCount));
                doc.pageList = doc.context.area.Allocate(std::uint64_t{doc.pageCount} * 4, 4);
                doc.pageListUsed = 0;
            } else if (name.hash == kHashMediaBox) {
                ReadMediaBox(doc, body.text, name.after, body.end, doc.mediaBox);
            } else if (name.hash == kHashResources) {
                LoadResources(doc, body.text, name.after, body.end);
            } else if (name.hash == kHashKids) {
                // Only the position is kept here. The kids are walked after the scan, when the
                // list has been allocated and this node's resources are loaded, wherever /Kids
                // stands among the entries.
                kids = SkipPdfSpace(body.text, name.after, body.end);
            }
            return true;
        });
    }
    if (kids == kPdfNotFound || kids >= body.end || body.text.U8(kids) != '[')
        return;
    ForEachReference(body.text, kids, body.end,
                     [&](std::uint32_t key) { WalkPageTree(doc, key & kPdfIndexMask, depth + 1); });
}

void ProcessPdfPages(PdfDocument& doc, const PdfPageSink& sink)
{
    if (doc.pageCount == 0)
        return;
    // One buffer serves all pages, so the content given to the sink is valid only until a later
    // page is decoded.
    std::uint8_t* buffer = doc.pageBuffer.Reserve(kPdfPageBufferSize);
    for (doc.pageIndex = 0; doc.pageIndex < doc.pageCount; ++doc.pageIndex) {
        const std::uint32_t page = doc.context.area.View().U32(doc.pageList + std::uint64_t{doc.pageIndex} * 4);
        // Zero stands for no page; the index still advances, so later pages keep their numbers.
        if (page == 0)
            continue;
        // The sink runs inside this block too, so a ConversionFault raised while it interprets the
        // content also ends this page alone.
        try {
            ProcessPage(doc, page, buffer, sink);
        } catch (const ConversionFault&) {
            // The page is dropped; the others are read.
        }
        // Tested outside the try block, so that an oversized page fails the whole conversion
        // instead of being dropped like other faulty pages.
        if (doc.pageTooLarge)
            RaiseConversionFault();
    }
}
