// The main of the window benchmarks: a toolkit application without a main
// window (run under xvfb-run), settings in a private folder, scale 100 %.
#include <cstdio>
#include <cstdlib>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include "QORThemes/dpiscale.h"
#include "config/ovConfig.h"
#include "platform/PrivateTempFolder.h"

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!std::getenv("DISPLAY")) {
        std::printf("skipped: no display (run under xvfb-run)\n");
        return 0;
    }
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "the toolkit could not be initialised\n");
        return 1;
    }
    const wxString home = platform::GetPrivateTempBase() + "/gui-bench-home";
    wxMkdir(home);
    setenv("XDG_CONFIG_HOME", home.utf8_str(), 1);
    SetupConfigPaths("", "");
    qorThemes::SetDpiScalePercentOverride(100);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ovConfig::Release();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
