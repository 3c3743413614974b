/*
 * Decodes the start of a stream into a string and shows it in a read-only text box. The stream is
 * read and its encoding detected first; SetWindow then creates the box, DoPreview puts the text
 * into it, and Unload destroys the box and drops the text. The steps after SetWindow do nothing to
 * the box when there is none. Registration ties one factory to a list of file extensions and to
 * the plain text content type.
 */
#include "views/TextPreviewProvider.h"

#include <algorithm>
#include <vector>

#include <wx/stream.h>
#include <wx/textctrl.h>

#include "FindWhat/FileEncodingDetection.h"
#include "util/ovConverter/Conversions.h"
#include "util/ovConverter/EncodingTable.h"
#include "util/ovConverter/Utf16Text.h"

namespace {

// The id detection gives content with zero bytes that is no Unicode form:
// not text, so no text preview.
constexpr std::int32_t kBinaryContent = 2;

}  // namespace

TextPreviewProvider::TextPreviewProvider(std::int32_t defaultEncoding) : m_defaultEncoding(defaultEncoding) {}

bool TextPreviewProvider::InitializeWithStream(std::unique_ptr<wxInputStream> stream)
{
    // Read is limited to kShownBytes, so the zeros of the pad stay behind the data even when the
    // stream fills the whole buffer.
    std::vector<char> bytes(kShownBytes + kEncodingSamplePad, '\0');
    stream->Read(bytes.data(), kShownBytes);
    const std::size_t length = stream->LastRead();
    bytes.resize(length + kEncodingSamplePad);
    // Detection gets its own copy of at most kEncodingSampleSize bytes, again followed by zeros,
    // so it judges by the start of the data alone.
    std::vector<char> sample(bytes.begin(), bytes.begin() + std::min(length, kEncodingSampleSize));
    sample.resize(sample.size() + kEncodingSamplePad, '\0');
    std::int32_t encoding = DetectBufferEncoding(sample, m_defaultEncoding);
    if (encoding == kBinaryContent)
        return false;
    if (encoding == 0)
        encoding = m_defaultEncoding;
    std::vector<char16_t> units;
    std::int64_t consumed = 0;
    std::int64_t written = 0;
    // An empty stream skips the conversion: written stays 0 and the preview succeeds with an empty
    // text.
    if (length > 0 && !ConvertBufferToWide(encoding, bytes.data(), length, units, consumed, written, nullptr))
        return false;
    // The byte-order mark is no text, and a text box ends at a zero.
    std::size_t first = written > 0 && units[0] == 0xFEFF ? 1 : 0;
    // For the units FEFF, a, b, 0, c, first is 1 and end stops at 3, so the text is "ab".
    std::size_t end = first;
    while (end < static_cast<std::size_t>(written) && units[end] != 0)
        ++end;
    m_text = FromUtf16(units.data() + first, end - first);
    return true;
}

void TextPreviewProvider::SetWindow(wxWindow* parent, const wxRect& rect)
{
    // The parent window owns the box, as usual in wxWidgets, hence the plain pointer. It starts
    // empty and gets its text in DoPreview.
    m_box = new wxTextCtrl(parent, wxID_ANY, wxString(), rect.GetPosition(), rect.GetSize(),
                           wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP | wxBORDER_NONE);
}

void TextPreviewProvider::SetRect(const wxRect& rect)
{
    if (m_box != nullptr)
        m_box->SetSize(rect);
}

void TextPreviewProvider::DoPreview()
{
    // ChangeValue, unlike SetValue, sends no text-changed event.
    if (m_box != nullptr)
        m_box->ChangeValue(m_text);
}

void TextPreviewProvider::Unload()
{
    if (m_box != nullptr)
        m_box->Destroy();
    // With the pointer cleared, a later SetRect, DoPreview or second Unload does not touch the
    // destroyed window.
    m_box = nullptr;
    m_text.clear();
}

void RegisterTextPreviewProvider(platform::PreviewProviderRegistry& registry)
{
    static const char* const kExtensions[] = {
        ".txt", ".text", ".log", ".ini", ".cfg", ".conf", ".csv", ".tsv", ".md",   ".xml", ".json", ".yml",
        ".yaml", ".c",   ".cc",  ".cpp", ".cxx", ".h",    ".hpp", ".hxx", ".cs",   ".java", ".py",  ".pl",
        ".rb",  ".sh",   ".bat", ".cmd", ".js",  ".css",  ".sql", ".go",  ".rs",   ".pas",  ".diff", ".patch"};
    // Each call makes a new provider. UTF-8 is the default encoding handed to detection, and it is
    // used outright when detection answers 0.
    const auto factory = [] { return std::make_unique<TextPreviewProvider>(kEncodingUtf8); };
    for (const char* extension : kExtensions)
        registry.Register(extension, factory);
    registry.RegisterContentType("text/plain", factory);
}
