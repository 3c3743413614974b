#pragma once

// Reading a file that the user or another program may have put anything in
// place of: a FIFO, a device, a link to /dev/zero, a file of gigabytes.
// Such a path must neither hang the program nor exhaust its memory, so every
// file the program reads whole goes through here: only a regular file is
// read (it is opened without blocking and checked once open), never more
// than the caller's limit for its kind of file, and once.

#include <cstddef>
#include <string>

#include <fcntl.h>

#include <wx/string.h>

namespace platform {

enum class FileReadResult {
    Read,        // the bytes are the file's
    Missing,     // nothing at the path
    NotRegular,  // a FIFO, device, socket or folder: not read
    TooLarge,    // more bytes than the limit: not read
    Failed,      // no permission, or an error of the system
};

// Reads the whole regular file at `path`, following links. `bytes` holds the
// file when the result is Read, else nothing.
FileReadResult ReadRegularFile(const wxString& path, std::size_t maxBytes, std::string& bytes);

// The same for a file open for reading, from its start, its position left
// as it was; a descriptor that is not a regular file is not read.
FileReadResult ReadOpenFile(int fd, std::size_t maxBytes, std::string& bytes);

// Flags for open(2) that keep the open from waiting on a FIFO without a
// writer or making a terminal the controlling one; with them, an open
// descriptor is then checked with IsRegularFile.
constexpr int kGuardedOpenFlags = O_NONBLOCK | O_NOCTTY;
bool IsRegularFile(int fd);

// A sentence for the user naming the file and why it was not read; empty
// for Read and Missing.
wxString RefusedFileText(const wxString& path, FileReadResult result, std::size_t maxBytes);

}  // namespace platform
