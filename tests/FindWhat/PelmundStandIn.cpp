// A stand-in for the extractor program, built only for the tests. It takes
// the extractor's command line (/d document /o output /m token) and follows
// the instructions in the document, one per line:
//   exit <code>   end with this exit code (default 0)
//   sleep <ms>    wait this long first
//   text <line>   write the line to the output
// Like the real extractor it refuses to run (exit 1) when the output file is
// missing or the launch token is stale, and writes UTF-16LE with a byte-order
// mark and CR LF line ends.

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <wx/strconv.h>
#include <wx/string.h>

#include "platform/TickCount.h"
#include "util/LaunchToken.h"

int main(int argc, char** argv)
{
    std::string document, output, token;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "/d")
            document = argv[i + 1];
        else if (option == "/o")
            output = argv[i + 1];
        else if (option == "/m")
            token = argv[i + 1];
        else
            return 1;
    }
    std::ifstream in(document);
    if (!in || !std::ifstream(output) || !IsLaunchTokenFresh(token, platform::GetTickCountMs()))
        return 1;

    int code = 0;
    wxString text;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("exit ", 0) == 0)
            code = std::atoi(line.c_str() + 5);
        else if (line.rfind("sleep ", 0) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(line.c_str() + 6)));
        else if (line.rfind("text ", 0) == 0)
            text << wxString::FromUTF8(line.substr(5)) << "\r\n";
    }
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write("\xFF\xFE", 2);
    size_t length = 0;
    const wxCharBuffer units = wxMBConvUTF16LE().cWC2MB(text.wc_str(), text.length(), &length);
    out.write(units.data(), static_cast<std::streamsize>(length));
    return code;
}
