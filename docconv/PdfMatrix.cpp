/*
 * Multiplies, applies and parses transformations in fixed point. MatrixTerm does the arithmetic
 * for both the product and the point: it sums in 128 bits, divides the doubled scale out once and
 * clamps, so results can be fed back in.
 */
#include "docconv/PdfMatrix.h"

#include "docconv/PdfLexer.h"

namespace {

// x1 y1 + x2 y2 (+ t), fixed point.
std::int64_t MatrixTerm(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, std::int64_t t = 0)
{
    // 1.5 times 2 is 15,000 x 20,000 = 300,000,000, and dividing by 10,000 gives 30,000, or 3.0;
    // `t` has the single scale already and is added after the division.
    return ClampPdfValue((static_cast<__int128>(x1) * y1 + static_cast<__int128>(x2) * y2) / kPdfFixedOne + t);
}

}  // namespace

PdfMatrix ConcatenatePdfMatrices(const PdfMatrix& m, const PdfMatrix& n)
{
    PdfMatrix product;
    product.a = MatrixTerm(m.a, n.a, m.b, n.c);
    product.b = MatrixTerm(m.a, n.b, m.b, n.d);
    product.c = MatrixTerm(m.c, n.a, m.d, n.c);
    product.d = MatrixTerm(m.c, n.b, m.d, n.d);
    product.e = MatrixTerm(m.e, n.a, m.f, n.c, n.e);
    product.f = MatrixTerm(m.e, n.b, m.f, n.d, n.f);
    return product;
}

PdfPoint TransformPdfPoint(const PdfMatrix& m, const PdfPoint& point)
{
    return {MatrixTerm(point.x, m.a, point.y, m.c, m.e), MatrixTerm(point.x, m.b, point.y, m.d, m.f)};
}

void ParsePdfMatrix(const InputSpan& text, std::uint64_t pos, std::uint64_t end, PdfMatrix& matrix)
{
    end = std::min(end, text.Size());
    std::uint64_t at = SkipPdfSpace(text, pos, end);
    if (at >= end || text.U8(at) != '[')
        return;
    std::int64_t values[6];
    for (std::int64_t& value : values) {
        // `at` stands on the "[" or on the last character of the number before, so one step leads
        // past it.
        at = SkipPdfSpace(text, at + 1, end);
        const bool negative = at < end && text.U8(at) == '-';
        at += negative ? 1 : 0;
        if (at >= end || (!IsPdfDigit(text.U8(at)) && text.U8(at) != '.'))
            return;
        const PdfNumber number = ParseFixedNumber(text, at, end);
        value = ClampPdfValue(negative ? -number.value : number.value);
        at += number.consumed - 1;
    }
    matrix = {values[0], values[1], values[2], values[3], values[4], values[5]};
}
