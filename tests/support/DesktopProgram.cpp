#include "tests/support/DesktopProgram.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/support/TempDir.h"

namespace olvex::test {

void WriteTextFile(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void InstallDesktopProgram(const std::string& home, const std::string& name, const std::string& script,
                           const std::string& mimeType)
{
    const std::string program = home + "/bin/" + name;
    WriteTextFile(program, "#!/bin/sh\n" + script);
    chmod(program.c_str(), 0755);
    WriteTextFile(home + "/.local/share/applications/" + name + ".desktop",
                  "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + program + " %f\nMimeType=" +
                      mimeType + ";\n");
    // One list of defaults for every program installed.
    const std::string defaults = home + "/.config/mimeapps.list";
    std::string list = ReadFile(defaults);
    if (list.empty())
        list = "[Default Applications]\n";
    WriteTextFile(defaults, list + mimeType + "=" + name + ".desktop\n");
}

}  // namespace olvex::test
