#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class ovFile;

// The size of the text file the content-scan benchmarks search.
constexpr std::size_t kScanTextFileSize = 100u << 20;

// A 100 MB file of text lines (with a few accented letters) in `encoding`
// (UTF-8 or UTF-16LE with its byte-order mark), in which every 300th line
// holds the word "Needle"; made once per run in the private temporary folder
// and removed when the program ends. Its path is printed when it is made.
const std::string& ScanTextFile(std::int32_t encoding);

// Opens that file for a scan in `encoding`.
void OpenScanTextFile(ovFile& file, std::int32_t encoding);
