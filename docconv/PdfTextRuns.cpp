/*
 * Works on runs of positioned text: measures them, sorts them, joins neighbours, and puts the
 * pieces of a run drawn from right to left back in line order. AppendRunToPrevious carries such
 * pieces along when runs are joined; PutPiecesInLineOrder uses them up and leaves an ordinary run
 * of one piece.
 */
#include "docconv/PdfTextRuns.h"

#include <algorithm>
#include <cstdlib>

#include "docconv/PdfMatrix.h"

// With height 12, an advance of 500 is 500 * 12 / 1000 = 6 wide; scaling 500,000 halves it to 3,
// and 0 means unscaled. The wide type keeps the products from overflowing.
__int128 TextRunWidth(const TextRun& run, std::int64_t advance)
{
    __int128 w = static_cast<__int128>(advance) * std::abs(run.height) / 1000;
    if (run.scaling != 0)
        w = w * run.scaling / 1000000;
    return w;
}

void PutPiecesInLineOrder(TextRun& run)
{
    std::vector<TextPiece>& pieces = run.pieces;
    std::vector<std::u16string> texts(pieces.size());
    // The text is cut up before the sorting, since a piece ends where the next one drawn begins.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::size_t begin = std::min(pieces[i].offset, run.text.size());
        const std::size_t end = i + 1 < pieces.size() ? std::min(pieces[i + 1].offset, run.text.size()) : run.text.size();
        texts[i] = run.text.substr(begin, end > begin ? end - begin : 0);
        // The pen's moves give way to the gaps between the pieces.
        if (pieces[i].gapSpace && !texts[i].empty())
            texts[i].pop_back();
    }
    std::vector<std::size_t> order(pieces.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return pieces[a].start < pieces[b].start; });
    std::u16string text;
    std::int64_t left = 0, right = 0, previousEnd = 0;
    bool any = false;
    for (const std::size_t i : order) {
        if (texts[i].empty())
            continue;
        const TextPiece& piece = pieces[i];
        if (any && piece.start - previousEnd >= kPdfWordGap && text.back() != u' ' && texts[i].front() != u' ')
            text += u' ';
        text += texts[i];
        left = any ? std::min(left, piece.start) : piece.start;
        right = any ? std::max(right, piece.end) : piece.end;
        previousEnd = piece.end;
        any = true;
    }
    run.text = std::move(text);
    run.x = ClampPdfValue(run.x + TextRunWidth(run, left));
    run.advance = right - left;
    pieces.clear();
    run.drawnBack = false;
}

void SortTextRuns(std::vector<TextRun>& runs)
{
    // std::sort is not stable, so the order made settles ties.
    std::sort(runs.begin(), runs.end(), [](const TextRun& a, const TextRun& b) {
        if (a.y != b.y)
            return a.y < b.y;
        if (a.x != b.x)
            return a.x < b.x;
        return a.order < b.order;
    });
}

void AppendRunToPrevious(TextRun& previous, TextRun& run)
{
    if (previous.drawnBack || run.drawnBack) {
        // The pieces of both, those of `run` moved to where it went on.
        if (previous.pieces.empty())
            previous.pieces.push_back({0, 0, previous.advance});
        if (run.pieces.empty())
            run.pieces.push_back({0, 0, run.advance});
        // Offsets and positions are shifted by the text and advance that `previous` had so far, so
        // both may grow only after this loop. A piece at 0 joined after an advance of 700 starts
        // at 700.
        for (TextPiece piece : run.pieces) {
            piece.offset += previous.text.size();
            piece.start += previous.advance;
            piece.end += previous.advance;
            previous.pieces.push_back(piece);
        }
        previous.drawnBack = true;
    } else {
        // Left to right: the text so far is one piece.
        previous.pieces.clear();
    }
    previous.text += run.text;
    previous.advance += run.advance;
}
