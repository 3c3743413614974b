/*
 * Keeps installer data in text files beside the machine registry file: one list of
 * "upgrade=product" codes, and one property file for each handle, with "name=value" lines. The
 * calls check their arguments first, then read the file afresh each time, so no state is held in
 * memory between calls. A handle counts as valid only while its property file can be read; setting
 * a property rewrites that file through ChangeFileLocked.
 */
#include "platform/InstallerDatabase.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/LockedFile.h"
#include "platform/Registry.h"

namespace platform {

namespace {

wxString InstallerFolder()
{
    return GetRegistryFile(RegistryRoot::LocalMachine).BeforeLast('/');
}

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" with hexadecimal digits.
bool IsCode(std::string_view text)
{
    if (text.size() != kProductCodeLength || text.front() != '{' || text.back() != '}')
        return false;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        // The brace is at 0 and eight digits fill 1 to 8, so the first dash is at 9; groups of
        // four put the others at 14, 19 and 24.
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

bool SameCode(std::string_view a, std::string_view b)
{
    // Given both ends, std::equal also finds codes of different length unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::string_view WithoutBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Calls `line` for every line of `text` without its line break.
template <typename Visit>
void ForEachLine(std::string_view text, Visit line)
{
    while (!text.empty()) {
        // A last line without a break ends at the end of the text; the same bound below keeps
        // remove_prefix within it.
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view current = text.substr(0, end);
        if (!current.empty() && current.back() == '\r')
            current.remove_suffix(1);
        line(current);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

// A line break inside a name or value would split its entry into two lines of the file.
bool Storable(std::string_view text)
{
    return text.find_first_of("\r\n") == std::string_view::npos;
}

bool IsValidHandle(MSIHANDLE handle)
{
    std::string ignored;
    return handle != 0 && ReadFileText(GetInstallerPropertyFile(handle), ignored) == FileRead::Read;
}

}  // namespace

wxString GetRelatedProductsFile()
{
    return InstallerFolder() + "/related-products.ini";
}

wxString GetInstallerPropertyFile(MSIHANDLE handle)
{
    return InstallerFolder() + wxString::Format("/installer-%u.properties", static_cast<unsigned>(handle));
}

std::uint32_t MsiEnumRelatedProductsA(const char* upgradeCode, std::uint32_t reserved, std::uint32_t index,
                                      char* productCode)
{
    // The null tests come first, because IsCode makes a string_view of the pointer, which reads
    // it.
    if (upgradeCode == nullptr || productCode == nullptr || reserved != 0 || !IsCode(upgradeCode))
        return kMsiInvalidParameter;
    std::string text;
    const FileRead read = ReadFileText(GetRelatedProductsFile(), text);
    if (read == FileRead::Missing)
        return kMsiNoMoreItems;
    if (read == FileRead::Failed)
        return kMsiBadConfiguration;

    bool malformed = false;
    std::uint32_t seen = 0;
    std::string found;
    ForEachLine(text, [&](std::string_view line) {
        line = WithoutBlanks(line);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            return;
        const size_t equals = line.find('=');
        const std::string_view upgrade = WithoutBlanks(line.substr(0, std::min(equals, line.size())));
        const std::string_view product =
            equals == std::string_view::npos ? std::string_view() : WithoutBlanks(line.substr(equals + 1));
        // One bad line fails the whole call, even when the wanted product was already found.
        if (!IsCode(upgrade) || !IsCode(product)) {
            malformed = true;
            return;
        }
        // Only matching lines advance the count: index 1 picks the second product listed for this
        // upgrade code.
        if (SameCode(upgrade, upgradeCode) && seen++ == index)
            found = product;
    });
    if (malformed)
        return kMsiBadConfiguration;
    if (found.empty())
        return kMsiNoMoreItems;
    // The caller's buffer must have room for kProductCodeBufferSize bytes; nothing here can check
    // it.
    std::memcpy(productCode, found.c_str(), kProductCodeBufferSize);
    return kMsiSuccess;
}

std::uint32_t MsiSetPropertyA(MSIHANDLE handle, const char* name, const char* value)
{
    // An "=" in the name would move the point where the line splits into name and value.
    if (name == nullptr || name[0] == '\0' || std::strchr(name, '=') != nullptr || !Storable(name) ||
        (value != nullptr && !Storable(value)))
        return kMsiInvalidParameter;
    if (!IsValidHandle(handle))
        return kMsiInvalidHandle;
    const std::string prefix = std::string(name) + "=";
    const bool changed = ChangeFileLocked(GetInstallerPropertyFile(handle), [&](std::string& text) {
        std::string edited;
        ForEachLine(text, [&](std::string_view line) {
            // The prefix includes the "=", so setting "A" leaves a line "AB=1" alone. Every
            // earlier line of the name goes, duplicates too.
            if (line.substr(0, prefix.size()) != prefix)
                edited.append(line).append("\n");
        });
        // A null or empty value adds no line, which removes the property.
        if (value != nullptr && value[0] != '\0')
            edited += prefix + value + "\n";
        // Replaced only after the loop, as the visited lines are views into the old text.
        text = std::move(edited);
        return true;
    });
    return changed ? kMsiSuccess : kMsiBadConfiguration;
}

std::uint32_t MsiGetPropertyA(MSIHANDLE handle, const char* name, char* value, std::uint32_t* length)
{
    if (name == nullptr || length == nullptr)
        return kMsiInvalidParameter;
    std::string text;
    if (handle == 0 || ReadFileText(GetInstallerPropertyFile(handle), text) != FileRead::Read)
        return kMsiInvalidHandle;
    const std::string prefix = std::string(name) + "=";
    std::string property;
    ForEachLine(text, [&](std::string_view line) {
        // With duplicate lines the last one wins; a name that has no line reads as an empty value.
        if (line.substr(0, prefix.size()) == prefix)
            property = line.substr(prefix.size());
    });
    // On entry the length counts the buffer with its terminator, on return the value without it.
    // For "hello" and a size of 4, "hel" is copied, the length becomes 5 and the result is
    // kMsiMoreData; a retry needs 6.
    const std::uint32_t size = *length;
    *length = static_cast<std::uint32_t>(property.size());
    if (value == nullptr)
        return kMsiSuccess;
    // Without room for a terminator nothing is written; size - 1 would wrap around below.
    if (size == 0)
        return kMsiMoreData;
    const size_t copied = std::min<size_t>(property.size(), size - 1);
    std::memcpy(value, property.data(), copied);
    value[copied] = '\0';
    return copied == property.size() ? kMsiSuccess : kMsiMoreData;
}

}  // namespace platform
