/*
 * Reads the dynamic symbol table straight from the library's ELF file and compares the defined
 * names with a fixed list, so an export that is added, lost or renamed fails the test. The second
 * test works on the loaded library instead: it looks up a versioned symbol and checks that it
 * leads to the same address as the plain name.
 */
#include <elf.h>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tests/installer/InstallerMachine.h"
#include "tests/support/TempDir.h"

namespace {

using namespace dresline::test;

// The names of the functions and data a shared object defines for others.
std::set<std::string> DefinedDynamicSymbols(const std::string& file)
{
    const std::string image = olvex::test::ReadFile(file);
    std::set<std::string> names;
    // A file shorter than an ELF header gives the empty set, so the comparison fails with the
    // expected names missing instead of reading past the buffer.
    if (image.size() < sizeof(Elf64_Ehdr))
        return names;
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(image.data());
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(image.data() + header->e_shoff);
    for (int i = 0; i < header->e_shnum; ++i) {
        if (sections[i].sh_type != SHT_DYNSYM)
            continue;
        // For a dynamic symbol table sh_link is the index of its string table section, and st_name
        // below is an offset into those strings.
        const char* strings = image.data() + sections[sections[i].sh_link].sh_offset;
        const auto* symbols = reinterpret_cast<const Elf64_Sym*>(image.data() + sections[i].sh_offset);
        // Entry 0 is reserved and names nothing. A section of 240 bytes holds 10 entries of 24
        // bytes, so s runs from 1 to 9.
        for (size_t s = 1; s < sections[i].sh_size / sizeof(Elf64_Sym); ++s) {
            const int binding = ELF64_ST_BIND(symbols[s].st_info);
            // Absolute symbols are the names of symbol versions.
            if (symbols[s].st_shndx != SHN_UNDEF && symbols[s].st_shndx != SHN_ABS &&
                (binding == STB_GLOBAL || binding == STB_WEAK))
                names.insert(strings + symbols[s].st_name);
        }
    }
    return names;
}

TEST(DreslineExports, AreExactlyTheInstallerFunctions)
{
    // A symbol's version is stored apart from its name, so the decorated name stands in this list
    // without its "@4".
    const std::set<std::string> expected = {
        "DetectWiseInstallBN", "DetectWiseInstallGM", "DetectWiseInstallCV", "DetectWiseInstallPY",
        "DetectWiseMSIInstallBN", "DetectWiseMSIInstallGM", "DetectWiseMSIInstallCV", "DetectWiseMSIInstallPY",
        "DetectInstallShieldEXEBN", "DetectInstallShieldEXEGM", "DetectInstallShieldEXECV",
        "DetectInstallShieldEXEPY", "DetectInstallShieldEXEOV32", "DetectInstallShieldEXEOV64",
        "DetectInstallShieldMSIBN", "DetectInstallShieldMSIGM", "DetectInstallShieldMSICV",
        "DetectInstallShieldBNInstallMSI", "DetectInstallShieldCVInstallMSI",
        "DetectInstallIndigoRoseMSIBN_32bit", "DetectInstallIndigoRoseMSIBN_64bit",
        "DetectInstallIndigoRoseMSIGM_32bit", "DetectInstallIndigoRoseMSIGM_64bit",
        "DetectInstallIndigoRoseMSICV_32bit", "DetectInstallIndigoRoseMSICV_64bit",
        "DetectInstallIndigoRoseEXEBN_32bit", "DetectInstallIndigoRoseEXEBN_64bit",
        "DetectInstallIndigoRoseEXEGM_32bit", "DetectInstallIndigoRoseEXEGM_64bit",
        "DetectInstallIndigoRoseEXECV_32bit", "DetectInstallIndigoRoseEXECV_64bit",
        "DetectAllInstalls", "DetectAllInstallsGM", "DetectAllInstallsCV", "DetectAllInstallsOV",
        "RemoveWiseInstallBN", "RemoveWiseInstallGM", "RemoveWiseInstallCV", "RemoveWiseInstallBN_ForIndigo",
        "RemoveInstallShieledBNInstallMSI", "RemoveInstallShieledCVInstallMSI",
        "FlagBNUpgradeInstall", "FlagGMUpgradeInstall", "FlagCVUpgradeInstall",
        "DeFlagBNUpgradeInstall", "DeFlagGMUpgradeInstall", "DeFlagCVUpgradeInstall",
        "GetInstallPath", "GetInstallPathGM", "GetInstallPathCV", "GetInstallPathOV",
        "IntegrateWithShell", "RemoveShell", "RunWindowsExplorer",
        // The decorated name of GetInstallPathGM: "_GetInstallPathGM@4".
        "_GetInstallPathGM",
    };
    EXPECT_EQ(DefinedDynamicSymbols(DRESLINE_LIBRARY), expected);
}

TEST(DreslineExports, TheDecoratedNameIsGetInstallPathGM)
{
    // The part after the "@" is asked for as a version. The null check comes first because two
    // failed lookups would compare equal.
    void* decorated = dlvsym(Library(), "_GetInstallPathGM", "4");
    ASSERT_NE(decorated, nullptr);
    EXPECT_EQ(decorated, dlsym(Library(), "GetInstallPathGM"));
}

}  // namespace
