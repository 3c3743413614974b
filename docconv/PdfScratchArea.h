#pragma once

#include <cstdint>

// A large temporary area of the PDF reader (decoded streams, the page
// content), taken from the system once per conversion and reused: a request
// that fits keeps the area, a larger one replaces it. Pages are reserved
// lazily, so the size costs only what is written. Contents are not cleared
// between uses.
class PdfScratchArea {
public:
    PdfScratchArea() = default;
    ~PdfScratchArea();
    PdfScratchArea(const PdfScratchArea&) = delete;
    PdfScratchArea& operator=(const PdfScratchArea&) = delete;

    // At least `size` bytes; raises a ConversionFault when the system
    // refuses them.
    std::uint8_t* Reserve(std::uint64_t size);

private:
    std::uint8_t* m_base = nullptr;
    std::uint64_t m_size = 0;
};
