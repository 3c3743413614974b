// Compound files are outside input: the container reader must end every
// walk and stay inside the document, and so must reading any stream it
// found.

#include <cstddef>
#include <cstdint>

#include "docconv/CompoundFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    WorkArea area;
    if (!area.Commit(WorkAreaSize(data, size)))
        return 0;
    ConversionContext context(InputSpan(data, size), area);
    try {
        if (!OpenCompoundFile(context))
            return 0;
        for (int slot = 0; slot < kStreamSlots; ++slot)
            if (context.compound.streams[slot].size != 0)
                ReadWholeStream(context, static_cast<CompoundStreamSlot>(slot));
    } catch (const ConversionFault&) {
    }
    return 0;
}
