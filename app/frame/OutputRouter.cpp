#include "app/frame/OutputRouter.h"

#include <wx/intl.h>

#include "app/frame/RemoteLineRewriter.h"

namespace {

// Notice codes and the texts their path follows.
struct NoticeRow {
    int64_t code;
    const char* text;
};

const NoticeRow kNotices[] = {
    {NOTICE_INDEXING_UNAVAILABLE, "Find Warning: Indexing is not available for "},
    {NOTICE_READ_ERROR, "Error reading file '"},
    {0x4, "Could not open file for write: "},
    {0x8, "Successfully parsed "},
    {NOTICE_DOCUMENT_INVALID, "This file may be invalid. Cannot parse "},
    {NOTICE_DOCUMENT_UNSUPPORTED, "This file format is not supported. Cannot parse "},
    {NOTICE_DOCUMENT_ENCRYPTED, "This file is encrypted. Cannot parse "},
    {NOTICE_DOCUMENT_PASSWORD, "This file is password protected. Cannot parse "},
    {NOTICE_DOCUMENT_NO_TEXT, "Unable to extract text from "},
    {NOTICE_DOCUMENT_UNDETERMINED, "There was an undetermined error opening "},
    {NOTICE_MATCH_RESULT_TOO_LARGE, "Match result too large!"},
    {NOTICE_INVALID_EXPRESSION, "You have entered an invalid regular expression!"},
    {NOTICE_MATCHING_TOO_COMPLEX,
     "The complexity of matching the expression has exceeded available resources."},
    {NOTICE_EXTRACTING_WORD, "Extracting MS Word file "},
};

}  // namespace

wxString ExtractionResultText(int64_t code, const wxString& path, bool* toStatusBar)
{
    if (toStatusBar != nullptr)
        *toStatusBar = code == NOTICE_EXTRACTING_WORD;
    for (const NoticeRow& row : kNotices)
        if (row.code == code) {
            wxString text = wxGetTranslation(row.text) + path;
            if (code == NOTICE_READ_ERROR)
                text += "'!!!";
            return text;
        }
    return wxString();
}

wxString SearchStatusText(int64_t code, const wxString& path)
{
    if (code == STATUS_SEARCHING)
        return _("Searching...");
    if (code == STATUS_SEARCHING_PATH)
        return _("Searching: ") + path;
    return wxString();
}

void OutputRouter::Route(std::unique_ptr<OutputWindowMessage> message)
{
    if (!message)
        return;
    const int flags = message->Flags;
    if ((flags & OUTPUT_NOTICE) != 0) {
        ReportExtractionResult(message->Value, message->Text);
        return;
    }
    if ((flags & OUTPUT_STATUS) != 0) {
        ShowSearchStatusText(message->Value, message->Text);
        return;
    }
    if ((flags & OUTPUT_KIND_FIND) != 0) {
        if ((flags & OUTPUT_CLEAR) != 0) {
            m_sink.ClearOutput();
        } else {
            for (OUTWINSTRUCT& line : message->Lines) {
                if (m_rewriter != nullptr)
                    m_rewriter->Rewrite(line);
                m_sink.AddOutputLine(line.text, line);
            }
        }
    }
    if ((flags & OUTPUT_READY) != 0)
        m_sink.UpdateStatusText(_("Ready"), 0);
}

void OutputRouter::ReportExtractionResult(int64_t code, const wxString& path)
{
    bool toStatusBar = false;
    const wxString text = ExtractionResultText(code, path, &toStatusBar);
    if (text.empty())
        return;
    if (toStatusBar)
        m_sink.UpdateStatusText(text, 0);
    else
        m_sink.AddOutputText(text);
}

void OutputRouter::ShowSearchStatusText(int64_t code, const wxString& path)
{
    const wxString text = SearchStatusText(code, path);
    if (!text.empty())
        m_sink.UpdateSearchStatusText(text);
}
