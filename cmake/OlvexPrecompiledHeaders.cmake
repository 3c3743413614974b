# Precompiled headers: the standard library and toolkit headers that nearly
# every source includes are compiled once per set of compile settings and
# reused by every library and test program with those settings.
#   engine  wxBase settings (wxUSE_GUI=0): headless libraries, `unit` and `net` tests
#   gui     the GUI toolkit: window libraries and `gui` tests
# Test programs add GoogleTest to their set. Position-independent libraries
# get a set of their own: the flag changes what a precompiled header records.
# The fuzz build (clang, its own flags per target) precompiles nothing.
# Off unless asked for: with GCC 12, debug information and the sanitizers the
# headers come to 150-250 MB, and loading them into every compilation cost
# about what parsing them saved (bench/RESULTS.md, "Cold build").
option(OLVEX_PCH "Precompile the headers that nearly every source includes" OFF)

set(OLVEX_PCH_ENGINE_HEADERS
  <algorithm> <array> <atomic> <chrono> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
  <fstream> <functional> <map> <memory> <mutex> <optional> <set> <sstream> <string> <string_view> <thread>
  <utility> <vector>
  <wx/arrstr.h> <wx/datetime.h> <wx/event.h> <wx/filefn.h> <wx/filename.h> <wx/intl.h> <wx/log.h>
  <wx/string.h> <wx/utils.h>)
set(OLVEX_PCH_GUI_HEADERS ${OLVEX_PCH_ENGINE_HEADERS} <wx/wx.h> <wx/listctrl.h>)
set(OLVEX_PCH_TEST_HEADERS <gtest/gtest.h>)

# olvex_precompile(<target> engine|gui [TEST])
#   Gives <target> the shared precompiled headers of its kind. Applied once the
#   whole project is read, when the target's final settings are known.
function(olvex_precompile target kind)
  if(NOT OLVEX_PCH OR OLVEX_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "TEST" "" "" ${ARGN})
  if(ARG_TEST)
    set(kind ${kind}_test)
  endif()
  set_property(GLOBAL APPEND PROPERTY OLVEX_PCH_USERS ${target})
  set_property(TARGET ${target} PROPERTY OLVEX_PCH_KIND ${kind})
endfunction()

# The target that compiles the headers of one kind, made on first use.
function(_olvex_pch_owner kind out)
  set(owner olvex_pch_${kind})
  set(${out} ${owner} PARENT_SCOPE)
  if(TARGET ${owner})
    return()
  endif()
  set(source ${PROJECT_BINARY_DIR}/olvex_pch_${kind}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// The translation unit that builds one set of precompiled headers.\n")
  endif()
  add_library(${owner} OBJECT ${source})
  if(kind MATCHES "^gui")
    set(headers ${OLVEX_PCH_GUI_HEADERS})
    target_link_libraries(${owner} PRIVATE wx::gui)
  else()
    set(headers ${OLVEX_PCH_ENGINE_HEADERS})
    target_link_libraries(${owner} PRIVATE wx::base)
  endif()
  if(kind MATCHES "_test")
    list(APPEND headers ${OLVEX_PCH_TEST_HEADERS})
    target_link_libraries(${owner} PRIVATE GTest::gtest)
  endif()
  if(kind MATCHES "_pic")
    set_target_properties(${owner} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
  target_precompile_headers(${owner} PRIVATE ${headers})
endfunction()

function(_olvex_apply_precompiled_headers)
  get_property(users GLOBAL PROPERTY OLVEX_PCH_USERS)
  foreach(target IN LISTS users)
    get_target_property(kind ${target} OLVEX_PCH_KIND)
    get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
    if(pic)
      set(kind ${kind}_pic)
    endif()
    _olvex_pch_owner(${kind} owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endforeach()
endfunction()

if(OLVEX_PCH AND NOT OLVEX_FUZZ)
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _olvex_apply_precompiled_headers)
endif()
