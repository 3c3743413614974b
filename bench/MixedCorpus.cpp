/*
 * Writes numbered files one by one from a single random stream, drawing an extension for each and
 * then its text, unless the file is a copy, which takes its text from a ring of recent contents.
 * The order of the draws is part of the result: adding, removing or moving one changes the files
 * after it. A failed write throws and leaves the files already written in place.
 */
#include "bench/MixedCorpus.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <vector>

namespace olvex::bench {

namespace {

constexpr std::array<const char*, 32> kWords = {
    "alpha",  "bravo",   "charlie", "delta",  "echo",    "foxtrot", "golf",   "hotel",
    "india",  "juliett", "kilo",    "lima",   "mike",    "november", "oscar", "papa",
    "quebec", "romeo",   "sierra",  "tango",  "uniform", "victor",  "whiskey", "xray",
    "yankee", "zulu",    "Error",   "warning", "value=42", "TODO",  "return;", "x_1"};
constexpr std::array<const char*, 5> kExtensions = {"txt", "log", "c", "md", "csv"};
constexpr std::uint64_t kFilesPerFolder = 100;
constexpr std::uint64_t kCopyEvery = 40;
// Must not be a multiple of kCopyEvery, or a copy would repeat another copy and groups would grow
// past two files.
constexpr std::uint64_t kCopyDistance = 20;

// Only the engine's raw output is used: the standard distributions differ
// between library versions, and the tree must not.
std::string Text(std::mt19937& random)
{
    // The target is 2048 to 18431 bytes; whole lines are added until it is reached, so the text
    // can end slightly past it.
    const std::size_t size = 2048 + random() % 16384;
    std::string text;
    text.reserve(size + 64);
    // A line number keeps every file's contents apart from every other's.
    std::uint64_t line = random();
    while (text.size() < size) {
        text += std::to_string(line++);
        for (std::uint32_t words = 4 + random() % 10; words > 0; --words) {
            text += ' ';
            text += kWords[random() % kWords.size()];
        }
        text += '\n';
    }
    return text;
}

// File 12345 with "log" becomes d012/s03/f0012345.log under the root.
std::filesystem::path FilePath(const std::string& root, std::uint64_t n, const char* extension)
{
    char relative[64];
    const std::uint64_t folder = n / kFilesPerFolder;
    std::snprintf(relative, sizeof relative, "d%03llu/s%02llu/f%07llu.%s",
                  static_cast<unsigned long long>(folder / 10), static_cast<unsigned long long>(folder % 10),
                  static_cast<unsigned long long>(n), extension);
    return std::filesystem::path(root) / relative;
}

}  // namespace

MixedCorpusCounts FillMixedCorpus(const std::string& root, std::uint64_t files, std::uint32_t seed)
{
    std::mt19937 random(seed);
    MixedCorpusCounts counts;
    // The contents a later copy repeats, kept until it is written.
    std::vector<std::string> recent(kCopyDistance);
    for (std::uint64_t n = 0; n < files; ++n) {
        const char* extension = kExtensions[random() % kExtensions.size()];
        std::string text;
        if (n % kCopyEvery == kCopyEvery - 1) {
            // The slot still holds the file 20 back because it is overwritten only below: file 39
            // reads slot 19, last filled by file 19.
            text = recent[n % kCopyDistance];
            ++counts.DuplicateGroups;
        } else {
            text = Text(random);
        }
        recent[n % kCopyDistance] = text;
        const std::filesystem::path path = FilePath(root, n, extension);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Flushing here brings out errors that the destructor would swallow.
        if (!out.flush())
            throw std::runtime_error("cannot write " + path.string());
        ++counts.Files;
        counts.Bytes += text.size();
        // Comparing pointers is enough, since the extension was taken from this same array; "txt"
        // must stay first.
        if (extension == kExtensions[0])
            ++counts.TextFiles;
    }
    return counts;
}

}  // namespace olvex::bench
