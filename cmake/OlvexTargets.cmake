# How a subsystem declares its library, its tests, its benchmarks and its fuzz targets.

# A static library of the source tree, linked with `toolkit` (wx::base or wx::gui).
function(olvex_library name toolkit)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${toolkit} ${ARG_DEPENDS})
  if(OLVEX_FUZZ)
    # Coverage of the libraries guides libFuzzer; without it only the harness counts.
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# olvex_engine_library(<name> SOURCES ... [DEPENDS ...])
#   A static library of a headless engine: links wxBase only, never the GUI library.
function(olvex_engine_library name)
  olvex_library(${name} wx::base ${ARGN})
endfunction()

# olvex_gui_library(<name> SOURCES ... [DEPENDS ...])
#   A static library of windows, dialogs and controls: links the GUI library.
function(olvex_gui_library name)
  olvex_library(${name} wx::gui ${ARGN})
endfunction()

# The run folder of the loopback servers of the `net` tests (tests/net).
set(OLVEX_NET_SERVER_DIR ${PROJECT_BINARY_DIR}/tests/net/servers)

# olvex_test(<name> LABEL unit|gui|net SOURCES ... [DEPENDS ...])
#   A GoogleTest program registered with CTest under its label. `unit` and `net`
#   tests run with wxBase initialised (tests/support/BaseTestMain.cpp);
#   `gui` tests run under Xvfb with a toolkit application, the program's
#   pictures and the screenshot helpers (tests/support/GuiTestMain.cpp).
function(olvex_test name)
  if(NOT OLVEX_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "LABEL;TIMEOUT" "SOURCES;DEPENDS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  if(OLVEX_TSAN)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/TsanClockLock.cpp)
  endif()
  if(ARG_LABEL MATCHES "gui")
    # The shared helpers carry wxBase's settings, which switch the GUI off:
    # GUI suites link them without their compile settings.
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} olvex_gui_test_main $<LINK_ONLY:olvex_test_support>
                                          GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} olvex_test_support GTest::gtest GTest::gmock
                                          olvex_test_main_base)
  endif()
  set(net_properties)
  if(ARG_LABEL MATCHES "net")
    # Against the loopback servers that the olvex_net_servers fixture runs.
    set(net_properties FIXTURES_REQUIRED olvex_net_servers ENVIRONMENT OLVEX_NET_SERVERS=${OLVEX_NET_SERVER_DIR})
  endif()
  gtest_discover_tests(${name}
    PROPERTIES LABELS ${ARG_LABEL} TIMEOUT ${ARG_TIMEOUT} ${net_properties}
    DISCOVERY_TIMEOUT 60)
endfunction()

# olvex_fuzz_target(<name> SOURCES ... [DEPENDS ...] [SECONDS n])
#   A libFuzzer target (entry point LLVMFuzzerTestOneInput). Built only in the
#   fuzz configuration (clang, OLVEX_FUZZ=ON), where CTest runs it for a bounded
#   time under the label `fuzz`. Its seed inputs, when it has any, are the files
#   of tests/data/fuzz/<name>/; what it finds goes to a corpus in the build tree.
function(olvex_fuzz_target name)
  if(NOT OLVEX_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "SECONDS" "SOURCES;DEPENDS" ${ARGN})
  if(NOT ARG_SECONDS)
    set(ARG_SECONDS 30)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} -fsanitize=fuzzer)
  add_dependencies(olvex_fuzz_targets ${name})
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  file(MAKE_DIRECTORY ${corpus})
  set(seeds ${PROJECT_SOURCE_DIR}/tests/data/fuzz/${name})
  if(NOT IS_DIRECTORY ${seeds})
    set(seeds "")
  endif()
  add_test(NAME ${name}
           COMMAND ${name} -max_total_time=${ARG_SECONDS} -rss_limit_mb=2048 -timeout=10 ${corpus} ${seeds})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT ${ARG_SECONDS}0)
endfunction()

# olvex_benchmark(<name> SOURCES ... [DEPENDS ...])
#   A benchmark program under bench/; never run by the tests.
function(olvex_benchmark name)
  if(NOT OLVEX_BUILD_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark)
  add_dependencies(olvex_benchmarks ${name})
endfunction()
