#include "app/frame/SiblingTools.h"

#include <wx/filename.h>
#include <wx/wfstream.h>

#include "platform/AppDataFolder.h"
#include "util/ovConverter/Utf16Text.h"

bool HasSomethingToCompare(const CompareRequest& request)
{
    return !request.first.empty() || (request.third.empty() && request.threeWay) ||
           (!request.third.empty() && !request.threeWay);
}

std::vector<wxString> CompareToolArguments(const CompareRequest& request)
{
    std::vector<wxString> arguments{request.folders ? "-d" : request.threeWay ? "-3" : "-t", request.first};
    if (!request.second.empty())
        arguments.push_back(request.second);
    if (request.threeWay && !request.third.empty())
        arguments.push_back(request.third);
    return arguments;
}

ShredderFileList BuildShredderFileList(std::uint32_t windowHandle, const std::vector<wxString>& paths)
{
    std::vector<std::u16string> units;
    std::uint64_t size = 5;
    for (const wxString& path : paths) {
        units.push_back(ToUtf16(path));
        size += 2 * units.back().size() + 2;
    }
    ShredderFileList list;
    if (size > UINT32_MAX - 100)
        return list;
    list.listSize = static_cast<std::uint32_t>(size);
    list.bytes.assign(size + 100, 0);
    for (int i = 0; i < 4; ++i)
        list.bytes[i] = static_cast<unsigned char>(windowHandle >> (8 * i));
    std::size_t at = 5;
    for (const std::u16string& path : units) {
        for (char16_t unit : path) {
            list.bytes[at++] = static_cast<unsigned char>(unit & 0xFF);
            list.bytes[at++] = static_cast<unsigned char>(unit >> 8);
        }
        at += 2;
    }
    return list;
}

std::vector<wxString> ShredderListArguments(const std::string& uuid, std::uint32_t listSize, ShredderListType type,
                                            bool newerShredder)
{
    std::vector<wxString> arguments{"-GUID", wxString::FromUTF8(uuid), "-SIZE", wxString::Format("%u", listSize)};
    if (type == ShredLocker) {
        arguments.push_back("-LUTYPE");
        arguments.push_back("B51A6BA5");
    }
    if (newerShredder)
        arguments.push_back("-OVX");
    return arguments;
}

std::vector<wxString> ShredderRunArguments(ShredderListType type, bool queueNotEmpty)
{
    if (type == ShredRunQueue && queueNotEmpty)
        return {"-GMX", "-RFS"};
    if (type == ShredOpenLocker)
        return {"-GMX", "-ODL"};
    return {};
}

wxString ShredderDataFolder()
{
    const wxString base = platform::GetUserAppDataDir();
    if (base.empty())
        return wxString();
    const wxString folder = base + "/Qorsoft/Pyrrow";
    if (!wxFileName::DirExists(folder) && !wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL))
        return wxString();
    return folder + "/";
}

bool IsShredQueueNotEmpty(const wxString& queueFile)
{
    if (queueFile.empty() || !wxFileName::FileExists(queueFile))
        return false;
    wxFileInputStream stream(queueFile);
    unsigned char head[8];
    if (!stream.IsOk() || stream.Read(head, sizeof head).LastRead() != sizeof head)
        return false;
    const std::uint32_t count = head[4] | (head[5] << 8) | (head[6] << 16) | (static_cast<std::uint32_t>(head[7]) << 24);
    return count > 0;
}
