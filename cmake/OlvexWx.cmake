# wxWidgets as two imported targets from wx-config:
#   wx::base  the non-GUI library, all that the engines may use
#   wx::gui   the GUI libraries (with base), for windows and dialogs only
find_program(WX_CONFIG wx-config REQUIRED)

function(olvex_wx_target target)
  execute_process(COMMAND ${WX_CONFIG} --cxxflags ${ARGN}
                  OUTPUT_VARIABLE cxxflags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${WX_CONFIG} --libs ${ARGN}
                  OUTPUT_VARIABLE libs OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(cxxflags UNIX_COMMAND "${cxxflags}")
  separate_arguments(libs UNIX_COMMAND "${libs}")
  set(includes "")
  set(defines "")
  set(options "")
  foreach(flag IN LISTS cxxflags)
    if(flag MATCHES "^-I(.*)")
      list(APPEND includes "${CMAKE_MATCH_1}")
    elseif(flag MATCHES "^-D(.*)")
      list(APPEND defines "${CMAKE_MATCH_1}")
    else()
      list(APPEND options "${flag}")
    endif()
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${includes})
  target_compile_definitions(${target} INTERFACE ${defines})
  target_compile_options(${target} INTERFACE ${options})
  target_link_libraries(${target} INTERFACE ${libs})
endfunction()

olvex_wx_target(wx::base base)
olvex_wx_target(wx::gui std aui html xml webview qa)
