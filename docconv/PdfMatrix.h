#pragma once

#include <algorithm>
#include <cstdint>

#include "docconv/InputSpan.h"

// Fixed-point coordinates: 1.0 is 10,000.
constexpr std::int64_t kPdfFixedOne = 10000;

// Positions and scales beyond 10^11 units are clamped, so that no product
// or sum of two of them overflows.
constexpr std::int64_t kPdfValueLimit = std::int64_t{1} << 50;

inline std::int64_t ClampPdfValue(__int128 value)
{
    return static_cast<std::int64_t>(std::clamp<__int128>(value, -kPdfValueLimit, kPdfValueLimit));
}

// A transformation [a b c d e f] of PDF, in fixed point: the point (x, y)
// goes to (a x + c y + e, b x + d y + f).
struct PdfMatrix {
    std::int64_t a = kPdfFixedOne, b = 0, c = 0, d = kPdfFixedOne, e = 0, f = 0;
};

struct PdfPoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

// `first` followed by `second` (the product first x second). Values are
// clamped so that no product of them overflows.
PdfMatrix ConcatenatePdfMatrices(const PdfMatrix& first, const PdfMatrix& second);

// Where `matrix` takes `point`.
PdfPoint TransformPdfPoint(const PdfMatrix& matrix, const PdfPoint& point);

// The matrix written as the array at `pos` ("[a b c d e f]"); `matrix` is
// left alone unless the array holds six numbers.
void ParsePdfMatrix(const InputSpan& text, std::uint64_t pos, std::uint64_t end, PdfMatrix& matrix);
