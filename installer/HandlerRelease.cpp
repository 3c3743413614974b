/*
 * Replaces program files that may be running with fresh copies of themselves. A running process
 * keeps the file it was started from, which moves to a temporary name, while the old path gets a
 * new file that nothing is executing and that can be overwritten. A kind is first turned into two
 * program names; each then gets an unused temporary name, is moved there and is copied back, in
 * that order, because the moved file is the source of the copy.
 */
#include "installer/HandlerRelease.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>

#include "installer/FolderPath.h"
#include "installer/ShellIntegration.h"
#include "platform/PrivateTempFolder.h"
#include "platform/FileNameConversion.h"

namespace dresline {

namespace {

namespace fs = std::filesystem;

constexpr int kTemporarySuffixes = 1000;

// The 64-bit and 32-bit programs of a kind.
std::optional<std::array<const char*, 2>> ProgramsOfKind(int kind)
{
    // Kinds 6 and 7 share one pair of programs and are not in the shell handler table, so they are
    // settled before the lookup.
    if (kind == 6 || kind == 7)
        return std::array<const char*, 2>{kDragDropProgram64, kDragDropProgram32};
    if (const ShellHandler* handler = FindShellHandler(kind))
        return std::array<const char*, 2>{handler->program64, handler->program32};
    return std::nullopt;
}

// The first of "<folder>/<name>.000" ... ".999" that does not exist.
std::optional<fs::path> FreeTemporaryName(const fs::path& folder, const std::string& name)
{
    for (int suffix = 0; suffix < kTemporarySuffixes; ++suffix) {
        char extension[8];
        std::snprintf(extension, sizeof extension, ".%03d", suffix);
        const fs::path candidate = folder / (name + extension);
        struct stat info {};
        // lstat does not follow links, so a dangling link counts as taken. Errors other than
        // ENOENT, such as a denied folder, also count as taken instead of passing for a free name.
        if (::lstat(candidate.c_str(), &info) != 0 && errno == ENOENT)
            return candidate;
    }
    return std::nullopt;
}

// Moves a file, copying it where a rename cannot cross file systems.
void MoveFile(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    fs::rename(from, to, error);
    // The source is removed only after a complete copy, so a failed copy does not lose the
    // program.
    if (error && fs::copy_file(from, to, fs::copy_options::overwrite_existing, error))
        fs::remove(from, error);
}

}  // namespace

int ReleaseHandlerPrograms(int kind, const char* installFolder)
{
    const auto programs = ProgramsOfKind(kind);
    const wxString temporaryBase = platform::GetPrivateTempBase();
    if (!programs || installFolder == nullptr || temporaryBase.empty())
        return 0;
    for (const char* name : *programs) {
        const fs::path program = JoinFolder(installFolder, name);
        const auto aside = FreeTemporaryName(platform::NativeName(temporaryBase).data(), name);
        // When this happens for the second program, the first has already been replaced.
        if (!aside)
            return 0;
        MoveFile(program, *aside);
        std::error_code ignored;
        // With copy_options::none an existing file is not overwritten, so a program that could not
        // be moved away stays as it is. The error argument keeps a failure from throwing.
        fs::copy_file(*aside, program, fs::copy_options::none, ignored);
    }
    return 1;
}

}  // namespace dresline
