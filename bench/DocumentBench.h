#pragma once

// Converting documents beside a peer program: each benchmark times one
// document per iteration (wall time) and reports the document's bytes per
// second. The peer is spawned, so its rows include its start-up, as a
// caller of either would see.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

// Converts `path` with Pelmund's converter, in the process.
void ConvertWithOurs(benchmark::State& state, const std::string& path);

// Runs the peer program `argv` (its first word is looked up on PATH), its
// output going to /dev/null; `path` is the document it reads.
void ConvertWithPeer(benchmark::State& state, const std::vector<std::string>& argv, const std::string& path);
