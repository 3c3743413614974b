#pragma once

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace olvex::bench {

// A folder that a benchmark fills once, "<prefix>-<process id>" under the
// temporary folder; removed with its contents when the program ends.
class GeneratedTree {
public:
    GeneratedTree(const std::string& prefix, const std::function<void(const std::string& root)>& fill)
        : m_root((std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()))).string())
    {
        fill(m_root);
    }
    ~GeneratedTree()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    GeneratedTree(const GeneratedTree&) = delete;
    GeneratedTree& operator=(const GeneratedTree&) = delete;

    const std::string& Root() const { return m_root; }

private:
    std::string m_root;
};

}  // namespace olvex::bench
