#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Registry.h"
#include "platform/RegistryDocument.h"

// Registry files are written by hand and by other programs. Whatever they
// hold, a value set in them reads back as set, and a deleted tree is gone.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform::ParseRegistryText(text);

    platform::RegistryDocument document(text);
    if (!document.SetValue("Fuzz\\Key", "Name", "value"))
        __builtin_trap();
    auto keys = platform::ParseRegistryText(document.Text());
    if (keys["fuzz\\key"]["name"] != "value")
        __builtin_trap();

    document.DeleteTree("fuzz");
    keys = platform::ParseRegistryText(document.Text());
    for (const auto& [key, values] : keys) {
        if (key == "fuzz" || key.StartsWith("fuzz\\"))
            __builtin_trap();
    }
    return 0;
}
