# The floors check run over a small tree (tests/data/floors) whose lower
# floors reach app/ in every spelling a compiler accepts: it must fail and
# name exactly those files, and leave alone the includes that reach elsewhere
# (a folder of its own named app, a sibling floor, a system header, a comment).
# Run as a test: cmake -DROOT=<source folder> -P FloorsCheckTest.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${ROOT}/tests/data/floors -P ${ROOT}/cmake/CheckFloors.cmake
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree whose lower floors include app/:\n${output}")
endif()
set(offenders dialogs/search/Climbs.cpp dialogs/Dotted.h views/Angled.h views/Wanders.cpp netui/Missing.cpp)
set(faults "")
foreach(offender IN LISTS offenders)
  string(FIND "${output}" "${offender}:" at)
  if(at EQUAL -1)
    string(APPEND faults "\n  not named: ${offender}")
  endif()
endforeach()
string(FIND "${output}" "util/Fine.h" at)
if(NOT at EQUAL -1)
  string(APPEND faults "\n  named, though it reaches no header of app/: util/Fine.h")
endif()
if(faults)
  message(FATAL_ERROR "the floors check over tests/data/floors:${faults}\nIt said:\n${output}")
endif()
