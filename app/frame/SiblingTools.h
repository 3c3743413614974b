#pragma once

// What the program hands its sibling tools: the compare tool's arguments,
// the shredder's file list (in named shared memory) and arguments, and the
// state of the shredder's queue. Every start is an argument vector, never a
// command line for a shell.

#include <cstdint>
#include <string>
#include <vector>

#include <wx/string.h>

struct CompareRequest {
    wxString first;
    wxString second;
    wxString third;
    bool folders = false;
    bool threeWay = false;
};

// Whether a request has anything to compare.
bool HasSomethingToCompare(const CompareRequest& request);
// The compare tool's arguments: "-d" for folders, else "-3" for three files,
// else "-t"; then the paths given.
std::vector<wxString> CompareToolArguments(const CompareRequest& request);

enum ShredderListType { ShredQueue = 0, ShredLocker = 2, ShredRunQueue = 3, ShredOpenLocker = 4 };

// The file list handed to the shredder: a 32-bit window handle, a zero byte,
// then each path in UTF-16LE followed by a 16-bit zero. `listSize` counts
// those bytes; `bytes` holds them and 100 zero bytes more.
struct ShredderFileList {
    std::uint32_t listSize = 0;
    std::vector<unsigned char> bytes;
};
ShredderFileList BuildShredderFileList(std::uint32_t windowHandle, const std::vector<wxString>& paths);

// The arguments that point the shredder at a list in section `uuid` (its
// name without the leading "/").
std::vector<wxString> ShredderListArguments(const std::string& uuid, std::uint32_t listSize, ShredderListType type,
                                            bool newerShredder);
// The arguments that start the shredder on its queue or its locker; empty
// for a queue with nothing in it.
std::vector<wxString> ShredderRunArguments(ShredderListType type, bool queueNotEmpty);

// The shredder's data folder ("Qorsoft/Pyrrow/" in the user's application
// data), made when missing, with a trailing separator; empty when it cannot
// be made.
wxString ShredderDataFolder();
// Whether the queue file counts items: its 32-bit value at offset 4 is above 0.
bool IsShredQueueNotEmpty(const wxString& queueFile);
