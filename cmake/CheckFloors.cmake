# Fails when a folder below the application includes one of its headers: the
# application is the top floor, and everything under it must build without it.
# Run as a test: cmake -DROOT=<source folder> -P CheckFloors.cmake
set(lower_floors
    dialogs views netui MDI QORThemes commands accounts protocols Net FindWhat search config util platform
    docconv extractor installer)
set(offenders "")
foreach(floor IN LISTS lower_floors)
  file(GLOB_RECURSE sources "${ROOT}/${floor}/*.h" "${ROOT}/${floor}/*.hpp" "${ROOT}/${floor}/*.cpp"
       "${ROOT}/${floor}/*.inc")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]app/")
    if(lines)
      file(RELATIVE_PATH shown "${ROOT}" "${source}")
      list(APPEND offenders "${shown}: ${lines}")
    endif()
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " text)
  message(FATAL_ERROR "headers of app/ included below it:\n  ${text}")
endif()
message(STATUS "no folder below app/ includes it")
