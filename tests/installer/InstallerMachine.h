#pragma once

#include <cstdint>
#include <dlfcn.h>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace dresline::test {

// The library under test, loaded once with dlopen and kept for the life of
// the program.
void* Library();

// An export of the library; fails the test when there is none.
template <typename Function>
Function* Export(const char* name)
{
    void* symbol = dlsym(Library(), name);
    EXPECT_NE(symbol, nullptr) << name;
    return reinterpret_cast<Function*>(symbol);
}

using CustomAction = std::uint32_t(std::uint32_t);
using PlainFunction = int();

constexpr std::uint32_t kFailed = 1627;

// A machine of its own for each test, in a temporary folder: the registry
// files, the installer database and one installer session, the user's data
// and temporary folders, a 64-bit system and no pause after uninstalls.
class InstallerMachine : public ::testing::Test {
protected:
    static constexpr std::uint32_t kSession = 5;

    InstallerMachine();
    ~InstallerMachine() override;

    std::string Path(const std::string& relative) const { return m_dir / relative; }
    std::string WriteFile(const std::string& relative, const std::string& text) const
    {
        return m_dir.WriteFile(relative, text);
    }

    // Registers `count` new products under `upgradeCode`; returns their codes.
    std::vector<std::string> AddRelatedProducts(const char* upgradeCode, int count);
    // Replaces the installer database with `text`.
    void WriteDatabase(const std::string& text) const;
    std::string DatabaseText() const;

    // Starts the session anew with these properties ("Name=Value" lines).
    void StartSession(const std::string& properties) const;
    // A property of the session; "<none>" when it is not set.
    std::string Property(const char* name) const;

    // Adds a key of the machine's registry with "Name=Value" lines.
    void AddMachineKey(const std::string& path, const std::string& values = "");
    std::string UserRegistryFile() const;

private:
    olvex::test::TempDir m_dir;
    std::map<std::string, std::string> m_savedEnvironment;
    std::string m_machineRegistry;
    int m_nextProduct = 1;
};

// Runs a program and collects what it writes to its output and error
// streams; answers its exit status, or -1 when it could not run.
int RunCapturing(const std::vector<std::string>& argv, std::string& output);

}  // namespace dresline::test
