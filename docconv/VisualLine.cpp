/*
 * Puts a visually ordered line back into reading order with ICU's bidi functions. The line comes
 * back unchanged when it has no right-to-left unit, is too long or ICU fails.
 */
#include "docconv/VisualLine.h"

#include <memory>

#include <unicode/ubidi.h>

namespace {

bool RightToLeft(char16_t unit)
{
    return (unit >= 0x0590 && unit <= 0x08FF) || (unit >= 0xFB1D && unit <= 0xFDFF) || (unit >= 0xFE70 && unit <= 0xFEFF);
}

struct BidiClose {
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

}  // namespace

std::u16string LogicalOrder(const std::u16string& visual)
{
    bool any = false;
    for (const char16_t unit : visual)
        any = any || RightToLeft(unit);
    // ICU takes lengths as signed 32-bit numbers, so very long lines are left alone.
    if (!any || visual.size() > INT32_MAX / 2)
        return visual;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UBiDi, BidiClose> bidi(ubidi_open());
    if (!bidi)
        return visual;
    // The visual text read as if laid out by the usual algorithm, which
    // undoes that layout.
    ubidi_setReorderingMode(bidi.get(), UBIDI_REORDER_INVERSE_LIKE_DIRECT);
    const auto length = static_cast<int32_t>(visual.size());
    // The first strong character sets the paragraph direction, left to right if there is none.
    ubidi_setPara(bidi.get(), visual.data(), length, UBIDI_DEFAULT_LTR, nullptr, &status);
    std::u16string logical(visual.size() * 2 + 8, u'\0');
    const int32_t written = ubidi_writeReordered(bidi.get(), logical.data(), static_cast<int32_t>(logical.size()),
                                                 UBIDI_REMOVE_BIDI_CONTROLS, &status);
    // ICU functions do nothing once status holds a failure, so one test covers both calls.
    if (U_FAILURE(status))
        return visual;
    logical.resize(static_cast<std::size_t>(written));
    return logical;
}
