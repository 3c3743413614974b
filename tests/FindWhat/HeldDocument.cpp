/*
 * Pairs a document holding the text "held" with a FIFO beside it, named after the document plus
 * ".hold". Whoever reads that FIFO blocks until Release writes a line or the destructor opens and
 * closes it.
 */
#include "tests/FindWhat/HeldDocument.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace olvex::test {

HeldDocument::HeldDocument(const TempDir& dir, const std::string& relative)
    : m_path(dir.WriteFile(relative, "held")), m_hold(m_path + ".hold")
{
    if (::mkfifo(m_hold.c_str(), 0600) != 0)
        throw std::runtime_error("no FIFO beside " + m_path);
}

HeldDocument::~HeldDocument()
{
    // Opens only while an extraction listens; closing ends its wait.
    const int fd = ::open(m_hold.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    // With O_NONBLOCK the open fails at once when nobody reads the FIFO, so destruction never
    // hangs.
    if (fd >= 0)
        ::close(fd);
}

void HeldDocument::Release(const std::string& text)
{
    // Without O_NONBLOCK this blocks until a reader has opened the FIFO, so the text is never sent
    // before someone listens.
    const int fd = ::open(m_hold.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot release " + m_path);
    const std::string line = text + "\n";
    // A short write counts as a failure. The result is kept so that the descriptor is closed
    // before the throw.
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ::close(fd);
    if (!written)
        throw std::runtime_error("cannot release " + m_path);
}

}  // namespace olvex::test
