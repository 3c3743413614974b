// The main of the benchmarks: wxBase initialised, no display.
#include <benchmark/benchmark.h>
#include <wx/init.h>

#include "platform/FileNameConversion.h"

int main(int argc, char** argv)
{
    wxInitializer initializer;
    platform::UseLosslessFileNames();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
