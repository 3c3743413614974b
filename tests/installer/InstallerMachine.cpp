/*
 * Builds the temporary machine the installer tests run on. The constructor points environment
 * variables at folders below m_dir, and the helpers write and read plain text files there: the
 * related products, the session's properties and the registry. The environment belongs to the
 * whole process, so the destructor restores it and two of these fixtures must not be alive at
 * once. RunCapturing stands apart from this and starts a real program.
 */
#include "tests/installer/InstallerMachine.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace dresline::test {

namespace {

const char* const kVariables[] = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "TMPDIR",
                                  "QORSOFT_SYSTEM_BITS", "QORSOFT_UNINSTALL_PAUSE_MS"};

}  // namespace

void* Library()
{
    // The static variable makes dlopen run once, on the first call. RTLD_NOW resolves the
    // functions the library needs at load time, so a missing one shows here and not in the middle
    // of a test.
    static void* const library = dlopen(DRESLINE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        ADD_FAILURE() << dlerror();
    return library;
}

InstallerMachine::InstallerMachine()
{
    for (const char* variable : kVariables) {
        const char* value = std::getenv(variable);
        // Empty text stands for a variable that was not set; the destructor unsets it again.
        m_savedEnvironment[variable] = value != nullptr ? value : "";
    }
    setenv("XDG_CONFIG_HOME", Path("user").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", Path("machine").c_str(), 1);
    setenv("XDG_DATA_HOME", Path("data").c_str(), 1);
    setenv("TMPDIR", Path("tmp").c_str(), 1);
    setenv("QORSOFT_SYSTEM_BITS", "64", 1);
    setenv("QORSOFT_UNINSTALL_PAUSE_MS", "0", 1);
    m_dir.WriteFile("tmp/.keep", "");
    StartSession("");
}

InstallerMachine::~InstallerMachine()
{
    for (const auto& [variable, value] : m_savedEnvironment) {
        if (value.empty())
            unsetenv(variable.c_str());
        else
            setenv(variable.c_str(), value.c_str(), 1);
    }
}

std::vector<std::string> InstallerMachine::AddRelatedProducts(const char* upgradeCode, int count)
{
    std::vector<std::string> products;
    std::string database = DatabaseText();
    for (int i = 0; i < count; ++i) {
        // A code has 38 characters, 39 bytes with the terminating null. The counter runs on
        // between calls, so two calls for 2 and 1 products give codes ending in 1, 2 and 3.
        char code[40];
        std::snprintf(code, sizeof code, "{00000000-0000-0000-0000-%012d}", m_nextProduct++);
        products.emplace_back(code);
        database += std::string(upgradeCode) + "=" + code + "\n";
    }
    WriteDatabase(database);
    return products;
}

void InstallerMachine::WriteDatabase(const std::string& text) const
{
    m_dir.WriteFile("machine/Qorsoft/related-products.ini", text);
}

std::string InstallerMachine::DatabaseText() const
{
    return olvex::test::ReadFile(Path("machine/Qorsoft/related-products.ini"));
}

void InstallerMachine::StartSession(const std::string& properties) const
{
    m_dir.WriteFile("machine/Qorsoft/installer-" + std::to_string(kSession) + ".properties", properties);
}

std::string InstallerMachine::Property(const char* name) const
{
    std::istringstream lines(
        olvex::test::ReadFile(Path("machine/Qorsoft/installer-" + std::to_string(kSession) + ".properties")));
    const std::string prefix = std::string(name) + "=";
    std::string value = "<none>";
    for (std::string line; std::getline(lines, line);) {
        if (line.compare(0, prefix.size(), prefix) == 0)
            value = line.substr(prefix.size());
    }
    return value;
}

void InstallerMachine::AddMachineKey(const std::string& path, const std::string& values)
{
    // `values` has to end with a line break, or the next key's header would join its last line.
    m_machineRegistry += "[" + path + "]\n" + values;
    m_dir.WriteFile("machine/Qorsoft/registry.ini", m_machineRegistry);
}

std::string InstallerMachine::UserRegistryFile() const
{
    return Path("user/Qorsoft/registry.ini");
}

int RunCapturing(const std::vector<std::string>& argv, std::string& output)
{
    char outputFile[] = "/tmp/olvex-capture-XXXXXX";
    const int fd = ::mkstemp(outputFile);
    if (fd < 0)
        return -1;
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fd, 1);
    posix_spawn_file_actions_adddup2(&actions, fd, 2);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fd);
    int status = 0;
    // waitpid is reached only when the program was started. A program ended by a signal has no
    // exit status and counts as not run.
    const bool ran = error == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status);
    output = olvex::test::ReadFile(outputFile);
    ::unlink(outputFile);
    return ran ? WEXITSTATUS(status) : -1;
}

}  // namespace dresline::test
