# The two commands of the README, and the benchmarks.
#   make run    install what is missing, build, start Olvex
#   make test   install what is missing, build with sanitizers, run every test
#               (the fuzz targets replay their seeds)
#   make fuzz   build the fuzz targets with libFuzzer and fuzz each for a set time
#   make screenshots  a PNG of every window built so far, in build/screenshots
#   make bench  build optimised and compare the engines with the command-line
#               tools (BENCH_ARGS="--files 100000" or "--folder /usr/share")
#   make tsan          the unit tests built with ThreadSanitizer
#   make test-release  every test once more in an optimised build
#   tools/ci-budget.sh [test|run]  the same, with the time of each step

JOBS      ?= $(shell nproc)
RUN_DIR   := build/run
TEST_DIR  := build/test
FUZZ_DIR  := build/fuzz
TSAN_DIR  := build/tsan
RELEASE_DIR := build/release
CMAKE_GEN := -G Ninja
# tools/ci-budget.sh sets PHASE_LOG: each step then runs through it, which
# records the step's wall and processor time there.
PHASE_LOG ?=
phase = $(if $(PHASE_LOG),tools/ci-budget.sh --phase $(1) $(PHASE_LOG))

.PHONY: run run-build test fuzz deps bench screenshots tsan test-release

deps:
	@$(call phase,package-check) tools/install-deps.sh

run: run-build
	exec $(RUN_DIR)/Olvex

# What `make run` builds, without starting the program.
run-build: deps
	$(call phase,configure-run) cmake -S . -B $(RUN_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DOLVEX_BUILD_TESTS=OFF -DOLVEX_BUILD_BENCH=OFF
	$(call phase,build-run) cmake --build $(RUN_DIR) -j $(JOBS)

# The benchmarks are built here too, not run: a program that stops building
# stops the tests.
test: deps
	$(call phase,configure-test) cmake -S . -B $(TEST_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DOLVEX_SANITIZE=ON \
	  -DOLVEX_BUILD_BENCH=ON
	$(call phase,build-test) cmake --build $(TEST_DIR) -j $(JOBS)
	$(call phase,run-tests) ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  xvfb-run -a ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS)

# The fuzz targets built with clang and libFuzzer, each fuzzed for its set time
# from its seeds; `make test` only replays the seeds.
fuzz: deps
	cmake -S . -B $(FUZZ_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOLVEX_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target olvex_fuzz_targets
	ctest --test-dir $(FUZZ_DIR) --output-on-failure -j $(JOBS) --no-tests=ignore

screenshots: deps
	cmake -S . -B $(TEST_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DOLVEX_SANITIZE=ON -DOLVEX_BUILD_BENCH=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	rm -rf build/screenshots
	OLVEX_SCREENSHOT_DIR=$(CURDIR)/build/screenshots GTK_OVERLAY_SCROLLING=0 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  xvfb-run -a ctest --test-dir $(TEST_DIR) --output-on-failure \
	    -R '^(Screenshot.*|AccountManagerWindow|NetPrompts|MainFrame|NetQueueWindow|ThemedScrollBarsTest|Servers/FileDialogLoopback|.*ByHand)$$'
	@ls build/screenshots

bench: deps
	cmake -S . -B build/bench $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DOLVEX_BUILD_TESTS=OFF
	cmake --build build/bench -j $(JOBS) --target olvex_benchmarks
	bench/compare-peers.sh build/bench $(BENCH_ARGS)
	bench/compare-window.sh build/bench
	bench/compare-pdf.sh build/bench
	build/bench/bench/word_package_bench
	bench/folder-index-bench.sh build/bench

# The toolkit's own code is not instrumented: tests/tsan.supp says what that
# hides, entry by entry.
tsan: deps
	cmake -S . -B $(TSAN_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DOLVEX_TSAN=ON -DOLVEX_BUILD_BENCH=OFF
	cmake --build $(TSAN_DIR) -j $(JOBS)
	TSAN_OPTIONS="suppressions=$(CURDIR)/tests/tsan.supp halt_on_error=1" \
	  ctest --test-dir $(TSAN_DIR) -L unit --output-on-failure -j $(JOBS)

test-release: deps
	cmake -S . -B $(RELEASE_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DOLVEX_BUILD_BENCH=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS)
	xvfb-run -a ctest --test-dir $(RELEASE_DIR) --output-on-failure -j $(JOBS)
