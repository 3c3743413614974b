/*
 * Turns the XObjects named by a resource dictionary into records in doc.forms, with the text of
 * each form already extracted. Each entry that is a reference goes to LoadFormObject, which reads
 * the stream's dictionary, loads its resources and then decodes the content. Loading resources can
 * lead back here through nested XObject dictionaries, so doc.formsInProgress acts as a stack of
 * the objects being loaded.
 */
#include "docconv/PdfForms.h"

#include <algorithm>
#include <vector>

#include "docconv/NameHash.h"
#include "docconv/PdfFonts.h"
#include "docconv/PdfLexer.h"
#include "docconv/PdfObjects.h"
#include "docconv/PdfPageText.h"
#include "docconv/PdfStreamFilters.h"

namespace {

constexpr std::uint32_t kHashSubtype = HashName("Subtype");
constexpr std::uint32_t kHashForm = HashName("Form");
constexpr std::uint32_t kHashBBox = HashName("BBox");
constexpr std::uint32_t kHashResources = HashName("Resources");
constexpr std::uint32_t kHashMatrix = HashName("Matrix");
// Bounds the recursion through nested resources: with eight forms in progress, a ninth is left out
// and gets no record.
constexpr std::size_t kMaxFormDepth = 8;

}  // namespace

void LoadXObjectDictionary(PdfDocument& doc, const InputSpan& text, std::uint64_t pos, std::uint64_t end)
{
    PdfObjectText dict;
    // The mask removes the generation number that ParsePdfReference packs into the top byte. Zero
    // means the value is no reference, and it is then tried as an inline dictionary.
    if (const std::uint32_t reference = ParsePdfReference(text, pos, end, nullptr) & kPdfIndexMask) {
        dict = PdfObjectBody(doc, reference);
    } else {
        const std::uint64_t at = SkipPdfSpace(text, pos, end);
        const std::uint64_t close = PdfBytesAt(text, at, end, "<<") ? FindPdfDictionaryEnd(text, at, end) : kPdfNotFound;
        if (close != kPdfNotFound)
            dict = PdfObjectText{text, at, close};
    }
    if (!dict.Exists())
        return;
    ScanPdfNames(dict.text, dict.begin, dict.end, [&](const PdfName& name) {
        if (name.depth == 1) {
            if (const std::uint32_t object = ParsePdfReference(dict.text, name.after, dict.end, nullptr) & kPdfIndexMask)
                LoadFormObject(doc, name.hash, object);
        }
        return true;
    });
}

void LoadFormObject(PdfDocument& doc, std::uint32_t nameHash, std::uint32_t object)
{
    // An object already on the stack has been reached through its own resources; going on would
    // recurse until the depth limit.
    if (doc.formsInProgress.size() >= kMaxFormDepth ||
        std::find(doc.formsInProgress.begin(), doc.formsInProgress.end(), object) != doc.formsInProgress.end())
        return;
    // A form met before keeps the text it gave.
    for (std::size_t i = doc.forms.size(); i-- > 0;) {
        if (doc.forms[i].object == object) {
            // Works on a local copy, so the earlier record keeps its own name and each name of a
            // shared object gets a separate record.
            PdfFormObject copy = doc.forms[i];
            copy.nameHash = nameHash;
            doc.forms.push_back(std::move(copy));
            return;
        }
    }
    const PdfStream stream = LocatePdfStream(doc, object);
    if (!stream.found)
        return;
    bool form = false;
    PdfFormObject record;
    record.nameHash = nameHash;
    record.object = object;
    // The document's media box is the fallback for a missing /BBox; an array with fewer than four
    // numbers replaces only the leading values.
    std::uint16_t box[4] = {doc.mediaBox[0], doc.mediaBox[1], doc.mediaBox[2], doc.mediaBox[3]};
    // Pushed before the scan because LoadResources can re-enter this function. No return of this
    // function follows until the matching pop.
    doc.formsInProgress.push_back(object);
    ScanPdfNames(stream.text, stream.dictBegin, stream.dictEnd, [&](const PdfName& name) {
        if (name.depth != 1)
            return true;
        if (name.hash == kHashSubtype) {
            const std::uint64_t at = SkipPdfSpace(stream.text, name.after, stream.dictEnd);
            std::uint64_t length = 0;
            form = at < stream.dictEnd && stream.text.U8(at) == '/' &&
                   HashPdfName(stream.text.Sub(0, stream.dictEnd), at + 1, length) == kHashForm;
        } else if (name.hash == kHashBBox) {
            const std::uint64_t at = SkipPdfSpace(stream.text, name.after, stream.dictEnd);
            if (at < stream.dictEnd && stream.text.U8(at) == '[')
                ParseNumberArray16(stream.text, at, stream.dictEnd, box, 4);
        } else if (name.hash == kHashMatrix) {
            ParsePdfMatrix(stream.text, name.after, stream.dictEnd, record.matrix);
        } else if (name.hash == kHashResources) {
            // Runs during the scan, so the form's fonts and nested forms are loaded before
            // ExtractPageText reads the content.
            LoadResources(doc, stream.text, name.after, stream.dictEnd);
        }
        return true;
    });
    if (form) {
        // The limit grows with the stored size: 1,000 bytes allow 64,000 when a filter applies and
        // 16,000 otherwise.
        const std::uint64_t capacity = stream.filters.count ? 64 * stream.length : 16 * stream.length;
        const InputSpan data = DecodePdfStream(doc, stream, object, true, capacity);
        // The content is copied out: its fonts may decode streams of their own.
        const std::vector<std::uint8_t> content(data.At(0, data.Size()), data.At(0, data.Size()) + data.Size());
        ExtractPageText(doc, InputSpan(content.data(), content.size()), 0, box, record.text, &record.firstLine);
    }
    doc.formsInProgress.pop_back();
    // Streams that are not forms are recorded too, without extracted text, so another name for the
    // same object is answered from doc.forms.
    doc.forms.push_back(std::move(record));
}
