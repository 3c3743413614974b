// The main of a fuzz target in the test build: runs the target's entry point
// once on the empty input and once on each file it is given (a folder stands
// for every file below it), under the sanitizers of the test build, so that
// every test run replays the seeds and the inputs that once made a target
// fail without libFuzzer.
//   <target> [file or folder]...
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

// Every file an argument names, in name order; false when one names nothing
// that can be read.
bool CollectInputs(const char* argument, std::vector<fs::path>& inputs)
{
    const fs::path path(argument);
    std::error_code error;
    if (fs::is_regular_file(path, error)) {
        inputs.push_back(path);
        return true;
    }
    if (!fs::is_directory(path, error))
        return false;
    std::vector<fs::path> found;
    for (fs::recursive_directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error))
            found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());
    inputs.insert(inputs.end(), found.begin(), found.end());
    return !error;
}

// The input goes to the entry point in a buffer of exactly its size, so that
// a read past its end is an overflow the address sanitizer reports.
bool Replay(const fs::path& file)
{
    std::fprintf(stderr, "Running: %s\n", file.c_str());
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (error || !in)
        return false;
    const auto data = std::make_unique<std::uint8_t[]>(size);
    if (!in.read(reinterpret_cast<char*>(data.get()), static_cast<std::streamsize>(size)))
        return false;
    LLVMFuzzerTestOneInput(data.get(), size);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        if (!CollectInputs(argv[i], inputs)) {
            std::fprintf(stderr, "%s: cannot read the inputs in %s\n", argv[0], argv[i]);
            return 2;
        }
    }
    const auto empty = std::make_unique<std::uint8_t[]>(0);
    LLVMFuzzerTestOneInput(empty.get(), 0);
    for (const fs::path& input : inputs) {
        if (!Replay(input)) {
            std::fprintf(stderr, "%s: cannot read %s\n", argv[0], input.c_str());
            return 2;
        }
    }
    std::printf("%zu inputs and the empty one replayed\n", inputs.size());
    return 0;
}
