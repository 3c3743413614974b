# Readers of what servers and key files hand us: the FTP listing parsers and
# their conversion to remote entries. Headless (wxBase only).
olvex_engine_library(ov_protocol_readers
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DosListParser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HostListParsers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ListFields.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ListLineParser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MlsdListParser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ToNetFileItem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UnixListParsers.cpp)
