#pragma once

// Converting a document with the built Pelmund, as find in files runs it:
// in a process of its own, the running mark held and a fresh launch token
// given. Its figures come from time(1), so each document's peak memory is
// Pelmund's own, not the benchmark's.

#include <string>

#include <benchmark/benchmark.h>

// Runs Pelmund on `path` once per iteration and reports its processor time
// ("cpu_s"), its peak resident memory ("peak_MB") and the size of the text
// it wrote ("text_MB"); an exit code other than `code` (a DocResult) is an
// error of the benchmark.
void ConvertWithPelmund(benchmark::State& state, const std::string& path, int code);
