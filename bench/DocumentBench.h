#pragma once

// Converting documents beside a peer program: each benchmark times one
// document per iteration (wall time) and reports the document's bytes per
// second. The peer is spawned, so its rows include its start-up, as a
// caller of either would see.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

// The committed document fixtures.
inline const std::string kDocumentFixtures = OLVEX_SOURCE_DIR "/tests/data/docconv/";

// Word `index` (modulo 12) of the words the generated documents are made of.
const char* BenchWord(unsigned index);

// Converts `path` with Pelmund's converter, in the process.
void ConvertWithOurs(benchmark::State& state, const std::string& path);

// Runs the peer program `argv` (its first word is looked up on PATH), its
// output going to /dev/null; `path` is the document it reads.
void ConvertWithPeer(benchmark::State& state, const std::vector<std::string>& argv, const std::string& path);
