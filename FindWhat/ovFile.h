#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include <wx/file.h>
#include <wx/string.h>

class FindParams;
struct FileScanArgs;

// The file through which find in files reads one file's contents: plain byte
// access, and windowed reads that never start inside a character, either as
// raw bytes or decoded to UTF-16 with the byte offset of every unit
// (`offsetData`, relative to the window's first byte). Used by one thread at
// a time; its buffers are kept between windows so that reading a file in
// windows allocates nothing per window.
class ovFile {
public:
    ovFile();
    virtual ~ovFile();
    ovFile(const ovFile&) = delete;
    ovFile& operator=(const ovFile&) = delete;

    virtual bool Create(const wxString& path, bool overwrite = false, int access = wxS_DEFAULT);
    virtual bool Open(const wxString& path, wxFile::OpenMode mode = wxFile::read, int access = wxS_DEFAULT);
    virtual bool Close();
    // Bytes read, or -1 on failure.
    virtual int64_t Read(void* buffer, size_t count);
    // Reads from `position` without moving the file position; bytes read, or
    // -1 on failure.
    int64_t ReadAt(int64_t position, void* buffer, size_t count);
    // The file's first `count` bytes (its whole content or a part), already
    // read by the caller, who keeps them unchanged while the file is read:
    // ReadAt copies from them a range they hold instead of reading again, and
    // HeldBytes shows it in place. Forgotten by anything that may change the
    // file, and by opening or closing it.
    void UseContent(const char* bytes, size_t count);
    // The bytes from `position` on, `count` of them or up to the file's end,
    // when the content given to UseContent holds them all; nothing otherwise.
    std::optional<std::string_view> HeldBytes(int64_t position, size_t count);
    // Bytes written, or -1 on failure.
    virtual int64_t Write(const void* buffer, size_t count);

    // Reads up to `count` bytes from `startPos` (moved forward to a character
    // boundary and written back) and decodes them to UTF-16. `endPos` is where
    // the next window starts: after the last whole character, so a character
    // cut by the window's end is read again whole by the next window (at the
    // end of the file, after the last byte). At the end of the file `endPos`
    // equals `startPos` and `units` is left as it was. A window must be able
    // to hold one whole character (the scanners use tens of kilobytes).
    virtual bool ReadDecoded(std::vector<char16_t>& units, int64_t count, int64_t& startPos, int64_t& endPos,
                             std::vector<int32_t>* offsets);
    // Reads up to `count` bytes from `startPos` (moved forward to a character
    // boundary); the window ends on a character boundary at `endPos`. Raw
    // offsets are the identity, with one entry more than the window's bytes.
    // The file position is left after the bytes read.
    virtual bool ReadRaw(std::vector<char>& bytes, int64_t count, int64_t& startPos, int64_t& endPos,
                         std::vector<int32_t>* offsets);

    // Moves the tail of the file (from `regionEnd` on) so that it starts at
    // `regionStart + newLength`, in chunks of 400000 bytes (`largeChunks`) or
    // 40000, cutting or extending the file; `touched` (when given) is set
    // once the file changes. Works in place: a failure leaves the file partly
    // shifted.
    bool MakeFit(int64_t regionStart, int64_t regionEnd, int64_t newLength, bool largeChunks, bool* touched);
    // Replaces the bytes from `regionStart` to `regionEnd` by the first
    // `newLength` bytes of `buffer` (zeros when it is null). The new content
    // is staged beside the file and renamed over it, so a failure leaves the
    // file as it was; the file is then open for reading and writing at the
    // end of the new region. `touched` (when given) is set first.
    bool WriteBufToFile(const void* buffer, int64_t newLength, int64_t regionStart, int64_t regionEnd, bool* touched);

    // The scanners (see FileTextScanner.h): forward (Down) or backward (Up)
    // over the file's bytes (MB) or its UTF-16 text (Unicode). The
    // dispatchers take the byte scanners in hexadecimal mode and for every
    // encoding but UTF-16 and UTF-32, and set `Unicode` in the options to
    // tell which ran.
    int64_t ScanDown(const FileScanArgs& args, FindParams& params);
    int64_t ScanUp(const FileScanArgs& args, FindParams& params);
    int64_t ScanDownMB(const FileScanArgs& args, FindParams& params);
    int64_t ScanDownUnicode(const FileScanArgs& args, FindParams& params);
    int64_t ScanUpMB(const FileScanArgs& args, FindParams& params);
    int64_t ScanUpUnicode(const FileScanArgs& args, FindParams& params);

    // The file length, cached until an operation that may change it; -1 when
    // it cannot be told.
    int64_t GetLength();
    bool SetLength(int64_t length);

    // The position moved onto a character boundary of the file's encoding:
    // forward (`up` false) to the next character start, or back (`up` true)
    // to the start of the character holding it; written back into `position`.
    // The file position is unchanged.
    int64_t GetPositionCorrectedForEncoding(int64_t& position, bool up);

    // The byte offset of character `charIndex` of a window: its entry in
    // `offsetData`, or for one past the last entry the window's length.
    static int64_t GetOffsetByteLength(const std::vector<int32_t>& offsetData, int charIndex, int64_t windowStart,
                                       int64_t windowEnd);

    // -1 (Eof: true) when the file is not open.
    int64_t Seek(int64_t position, wxSeekMode mode = wxFromStart);
    int64_t Tell() const;
    bool Eof() const;
    bool IsOpened() const { return m_file.IsOpened(); }

    // The encoding the file is read and searched in.
    int32_t GetEncoding() const { return m_encoding; }
    // Also forgets an encoding of the text put off before.
    void SetEncoding(int32_t encoding);
    // The encoding in which `length` bytes of the file's text are decoded: the
    // file's encoding, unless telling it was put off with DeferTextEncoding.
    // Then bytes of printable ASCII, which read the same in every encoding a
    // put-off guess can answer, still take the file's encoding, and other
    // bytes make `resolve` run, once.
    int32_t GetTextEncoding(const char* bytes, size_t length);
    void DeferTextEncoding(std::function<int32_t()> resolve) { m_resolveTextEncoding = std::move(resolve); }
    const wxString& GetPath() const { return m_path; }

    // The status read when the file was opened for reading, for a path that
    // is no link; null otherwise (a link's own status is not its target's).
    const struct statx* OpenStatus() const { return m_statusOfPath ? &m_status : nullptr; }

private:
    void ForgetLength();
    // Reads `count` bytes at `startPos` (corrected forward) into `buffer`,
    // made at least `count` long. Bytes read, or -1.
    int64_t ReadWindow(std::vector<char>& buffer, int64_t count, int64_t& startPos);

    int32_t m_encoding;
    std::function<int32_t()> m_resolveTextEncoding;
    std::optional<int32_t> m_textEncoding;
    wxFile m_file;
    wxString m_path;
    std::vector<char> m_readBuffer;
    bool m_lengthKnown = false;
    struct statx m_status {};
    bool m_statusOfPath = false;
    int64_t m_length = -1;
    std::string_view m_content;
};
