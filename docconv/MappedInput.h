#pragma once

#include <cstdint>
#include <string>

#include "docconv/InputSpan.h"

// A document file mapped read-only; unmapped and closed when the object goes.
class MappedInput {
public:
    MappedInput() = default;
    ~MappedInput();
    MappedInput(const MappedInput&) = delete;
    MappedInput& operator=(const MappedInput&) = delete;

    InputSpan View() const { return InputSpan(m_data, m_size); }

private:
    friend bool MapInputFile(const std::string& path, MappedInput& mapped);

    const std::uint8_t* m_data = nullptr;
    std::uint64_t m_size = 0;
    int m_fd = -1;
};

// Maps the whole regular file at `path` (a native path) into `mapped`. False
// when it does not open, is no regular file, is empty (an empty file cannot be
// mapped) or cannot be mapped.
bool MapInputFile(const std::string& path, MappedInput& mapped);
