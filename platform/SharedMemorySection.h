#pragma once

// Named shared memory that another program opens by name: a POSIX section
// made afresh (never an existing one), readable and writable by this user
// only. Sections stay until the program ends, so that the reader finds them
// whenever it starts; they are unlinked at exit.

#include <cstddef>
#include <string>

namespace platform {

// Creates section `name` ("/" followed by letters, digits and '-') of
// `size` bytes holding `bytes` (the rest zero). False, with nothing left
// behind, when the name exists or any step fails.
bool CreateSharedMemorySection(const std::string& name, const void* bytes, std::size_t size);

// Unlinks every section this program created; runs at exit by itself.
void RemoveSharedMemorySections();

// A new random section name: "/" and a version-4 UUID in lower case.
std::string NewSharedMemoryName();

}  // namespace platform
