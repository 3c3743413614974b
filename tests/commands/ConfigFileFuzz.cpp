// Feeds arbitrary bytes to the menu and toolbar configuration readers of both
// forms, through the factories, and to the parsers of the built-in syntax.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <wx/init.h>
#include <wx/log.h>

#include "commands/MenuBarConfig.h"
#include "commands/MenubarCfgFile.h"
#include "commands/MenubarCfgTXTFile.h"
#include "commands/MenubarCfgXMLFile.h"
#include "commands/ToolbarCfgFile.h"
#include "commands/ToolbarCfgTXTFile.h"
#include "commands/ToolbarCfgXMLFile.h"
#include "commands/ToolbarConfig.h"

namespace {

// The file each input is written to, removed when the run ends.
struct ScratchPath {
    wxString Path;
    ~ScratchPath() { std::remove(Path.utf8_str()); }
};

const wxString& ScratchFile()
{
    static const ScratchPath scratch = [] {
        char name[] = "/tmp/olvex-config-file-fuzz-XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0)
            std::abort();
        close(fd);
        return ScratchPath{wxString(name)};
    }();
    return scratch.Path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxInitializer initializer;
    static wxLogNull quiet;
    const std::string content(reinterpret_cast<const char*>(data), size);

    FILE* out = std::fopen(ScratchFile().utf8_str(), "wb");
    if (out == nullptr)
        std::abort();
    std::fwrite(content.data(), 1, content.size(), out);
    std::fclose(out);

    CreateMenubarCfgFile(ScratchFile(), false);
    MenubarCfgTXTFile(ScratchFile()).Load();
    MenubarCfgXMLFile(ScratchFile()).Load();
    CreateToolbarCfgFile(ScratchFile(), false);
    ToolbarCfgTXTFile(ScratchFile()).Load();
    ToolbarCfgXMLFile(ScratchFile()).Load();

    const wxString text = wxString::From8BitData(content.data(), content.size());
    MenuBarConfig().ParseMenuText(text);
    ToolbarConfig().ParseToolbarText(text);
    return 0;
}
