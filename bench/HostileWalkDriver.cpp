// A folder walk against a server that makes up folders without end, with
// the default bounds: run it under /usr/bin/time -v for its peak memory.
//   hostile_walk_driver deep   100 folders a level, names of 197 bytes
//   hostile_walk_driver wide   2,000 folders a level, names of 197 bytes
// Prints the walk's result, its message and its time.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include <wx/init.h>

#include "protocols/NetProtocolCurl.h"
#include "protocols/NetStartup.h"
#include "tests/net/HostileFtpServer.h"
#include "tests/support/TempDir.h"

int main(int argc, char** argv)
{
    const bool wide = argc > 1 && std::strcmp(argv[1], "wide") == 0;
    wxInitializer initializer;
    olvex::test::TempDir temp;
    qor::NetInitialize(temp.WxPath());
    const int perLevel = wide ? 2000 : 100;
    const size_t nameLength = 197;
    olvex::test::HostileFtpServer::Script script;
    script.listing = [&](const std::string&) -> std::optional<std::string> {
        std::string text;
        for (int i = 0; i < perLevel; ++i) {
            std::string name = std::to_string(i);
            name.append(nameLength - name.size(), 'n');
            text += "drwxr-xr-x   2 u  g  4096 Mar  5  2021 " + name + "\r\n";
        }
        return text;
    };
    olvex::test::HostileFtpServer server(script);
    wxEvtHandler sink;
    const auto protocol = server.NewProtocol(&sink);
    qor::NetFileItem start;
    start.Name = "top";
    start.Kind = qor::FileItemTypeDirectory;
    olvex::test::TempDir root;
    const auto began = std::chrono::steady_clock::now();
    const bool result = protocol->BuildFolderIndex("/", root.WxPath(), {start}, 0x1 | 0x4, 0, true, {}, {}, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("result %d, %zu items in the result, %.1f s\n%s\n", result ? 1 : 0,
                protocol->GetListingItems().size(), seconds, protocol->GetLastError().utf8_string().c_str());
    return 0;
}
