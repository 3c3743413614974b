# Fails when a folder below the application includes one of its headers: the
# application is the top floor, and everything under it must build without it.
# An include counts by the file it reaches, whatever its spelling ("app/x.h",
# "../../app/x.h", "./../app//x.h"): it is resolved as the compiler does, a
# quoted one first against the including file's folder, then against the
# source folder, the one include root of the project's targets.
# Run as a test: cmake -DROOT=<source folder> -P CheckFloors.cmake
cmake_path(ABSOLUTE_PATH ROOT NORMALIZE OUTPUT_VARIABLE root)
cmake_path(APPEND root app OUTPUT_VARIABLE application)
set(lower_floors
    dialogs views netui MDI QORThemes commands accounts protocols Net FindWhat search config util platform
    docconv extractor installer)
set(include_line "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]+)[\">]")

# Sets <out> to the file that `#include <quote><name>` in a file of `folder`
# reaches: the first that exists, else the one the root would hold.
function(resolve_include folder quote name out)
  set(candidates "")
  if(quote STREQUAL "\"")
    list(APPEND candidates "${folder}")
  endif()
  list(APPEND candidates "${root}")
  foreach(base IN LISTS candidates)
    cmake_path(ABSOLUTE_PATH name BASE_DIRECTORY "${base}" NORMALIZE OUTPUT_VARIABLE reached)
    if(EXISTS "${reached}")
      break()
    endif()
  endforeach()
  set(${out} "${reached}" PARENT_SCOPE)
endfunction()

set(offenders "")
foreach(floor IN LISTS lower_floors)
  file(GLOB_RECURSE sources "${root}/${floor}/*.h" "${root}/${floor}/*.hpp" "${root}/${floor}/*.cpp"
       "${root}/${floor}/*.inc")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "${include_line}")
    cmake_path(GET source PARENT_PATH folder)
    foreach(line IN LISTS lines)
      string(REGEX MATCH "${include_line}" matched "${line}")
      resolve_include("${folder}" "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}" reached)
      cmake_path(IS_PREFIX application "${reached}" NORMALIZE into_application)
      if(into_application)
        file(RELATIVE_PATH shown "${root}" "${source}")
        list(APPEND offenders "${shown}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " text)
  message(FATAL_ERROR "headers of app/ included below it:\n  ${text}")
endif()
message(STATUS "no folder below app/ includes it")
